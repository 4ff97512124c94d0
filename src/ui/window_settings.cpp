#include "ui/window_settings.h"
#include "version.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

namespace zw {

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

QString ContactNotice() {
    return QStringList{
        QStringLiteral("Zeichenwerk-Projekt"),
        QString(),
        QStringLiteral("Das Projekt hat keine Web-Adresse, keine Postanschrift, kein Telefon "
                       "und keine E-Mail-Adresse."),
        QStringLiteral("Zu Hause ist es in seinem Quelltext: Die Datei README.md in dessen "
                       "Hauptordner beschreibt beide Programme, docs/ARCHITECTURE.md ihren "
                       "Aufbau."),
        QString(),
        QStringLiteral("Die Anleitung zum Fenster öffnet Hilfe › Betriebsanleitung (F1); die zur "
                       "Befehlszeile „man zeichenwerk-cli“.")}
        .join(QLatin1Char('\n'));
}

} // namespace zw
