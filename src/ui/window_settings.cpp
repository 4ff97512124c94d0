#include "ui/window_settings.h"
#include "version.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace zw {

namespace {

// The project has no postal address, telephone or mail service of its own; the
// values say so rather than invent any.
const char* const kPostalAddress = "Zeichenwerk-Projekt (keine Postanschrift)";
const char* const kTelephone = "Telefon: keines";
const char* const kWebAddress = "Web: siehe README.md des Projekts";
const char* const kEmailAddress = "E-Mail: keine";
const char* const kSupportAddress = "(keine Support-Adresse hinterlegt, siehe README.md)";

} // namespace

QString WindowTitle() {
    return QStringLiteral("Zeichenwerk für BASCOM AVR — Stand %1 — Version %2")
        .arg(QStringLiteral(ZW_RELEASE_DATE), QStringLiteral(ZW_VERSION));
}

bool InstallQtGerman(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString OperatingManualNotice() {
    return QStringList{QStringLiteral("Betriebsanleitung als pdf-File"),
                       QStringLiteral("wurde via Email gesendet."),
                       QString(),
                       QStringLiteral("Wenn Sie eine neue Anleitung wünschen,"),
                       QStringLiteral("erhalten Sie die auf Anfrage via Email unter:"),
                       QString(),
                       QString::fromUtf8(kSupportAddress)}
        .join(QLatin1Char('\n'));
}

QString ContactNotice() {
    return QStringList{QString::fromUtf8(kPostalAddress), QString::fromUtf8(kTelephone),
                       QString::fromUtf8(kWebAddress) + QStringLiteral(" · ") +
                           QString::fromUtf8(kEmailAddress)}
        .join(QLatin1Char('\n'));
}

} // namespace zw
