#include "ui/memo_files.h"

#include "font/bascom_font.h"
#include "font/code_page_guess.h"
#include "font/font_file.h"
#include "model/utf8.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/memo_document.h"
#include "ui/qt_code_page.h"

#include <QFile>
#include <QLineEdit>

namespace zw {

namespace {

const QString kFontFileFilter = QStringLiteral("BASCOM Fontdateien (*.font)");
const QString kFontFileSuffix = QStringLiteral("font");

// A file's name as a message quotes it: a name may hold control characters, shown as
// \xNN like the contents of a file.
QString ShownFileName(const QFileInfo& file) {
    return QString::fromStdString(OneLineMessage(QFile::encodeName(file.fileName()).toStdString()));
}

} // namespace

MemoFiles::MemoFiles(MemoDocument& memo, Dialogs& dialogs, QLineEdit& pathField)
    : memo_(memo), dialogs_(dialogs), pathField_(pathField) {}

std::optional<MemoFiles::FontTextFile> MemoFiles::chooseFontText() {
    const auto chosen = dialogs_.chooseOpenFile(
        {kFontFileFilter + QStringLiteral(";;Alle Dateien (*)"), folder_, memo_.codePage().id()});
    if (!chosen) {
        return std::nullopt;
    }
    FontTextFile opened{QFileInfo(chosen->path), {}, chosen->codePage};
    try {
        opened.bytes =
            ReadFontTextFile(QFile::encodeName(opened.file.absoluteFilePath()).toStdString());
    } catch (const std::exception& error) {
        dialogs_.showError(ErrorText(error));
        return std::nullopt;
    }
    try {
        ReadFontText(opened.bytes, CodePage::of(opened.codePage));
    } catch (const FontTextError& error) {
        // An image or a program: no line of it is worth quoting, and no code page reads
        // it better.
        if (error.noText()) {
            dialogs_.showError(
                QString::fromStdString(NoTextFile(
                    QStringLiteral("„%1“").arg(ShownFileName(opened.file)).toStdString())) +
                QStringLiteral(" Es wurde nichts geändert."));
            return std::nullopt;
        }
        dialogs_.showError(QStringLiteral("„%1“ ist kein BASCOM-Fonttext, den dieses Programm "
                                          "lesen kann.\nZeile %2: %3\nGelesen in der Codepage "
                                          "%4 (im Dialog unter „Codepage:“ wählbar). Es wurde "
                                          "nichts geändert.")
                               .arg(ShownFileName(opened.file))
                               .arg(error.line())
                               .arg(QString::fromUtf8(error.what()))
                               .arg(CodePageTitle(CodePage::of(opened.codePage))));
        return std::nullopt;
    }
    // Offered only when the user left the dialog's code page as it was offered: a code
    // page chosen on purpose is not second-guessed.
    if (opened.codePage == memo_.codePage().id()) {
        if (const auto better = BetterCodePageForComments(opened.bytes, opened.codePage)) {
            const QString question =
                QStringLiteral("Die Kommentare in „%1“ lesen sich in %2 weit besser als in %3: "
                               "die Datei wurde wohl in %2 geschrieben.\n\nIn %2 lesen? (Später "
                               "unter „Codepage:“ änderbar; kein Byte ändert sich.)")
                    .arg(ShownFileName(opened.file), CodePageTitle(CodePage::of(*better)),
                         CodePageTitle(CodePage::of(opened.codePage)));
            if (dialogs_.askYesNo(QStringLiteral("Codepage"), question)) {
                opened.codePage = *better;
            }
        }
    }
    return opened;
}

QString MemoFiles::replacing(const FontTextFile& opened) {
    return QStringLiteral("„%1“ ersetzt den Fonttext unter „Inhalt Datei“, der seit dem "
                          "letzten Speichern geändert wurde.")
        .arg(ShownFileName(opened.file));
}

void MemoFiles::take(const FontTextFile& opened) {
    memo_.open(opened.bytes, CodePage::of(opened.codePage));
    pathField_.setText(opened.file.absoluteFilePath());
    folder_ = opened.file.absolutePath();
}

bool MemoFiles::save() {
    if (memo_.text().trimmed().isEmpty()) {
        dialogs_.showError(QStringLiteral(
            "Unter „Inhalt Datei“ steht kein Fonttext: zuerst „Konvertieren (ohne Speichern)“ "
            "oder Datei › „Font öffnen…“. Es wurde nichts gespeichert."));
        return false;
    }
    const std::optional<std::string> bytes = memo_.fileBytes();
    if (!bytes) {
        dialogs_.showError(
            QStringLiteral("Der Text enthält %1. Es wurde nichts gespeichert.")
                .arg(CharacterNotInCodePage(memo_.characterOutside(), memo_.codePage())));
        return false;
    }
    // The chooser offers the file the memo was opened from or saved to, else the font's
    // label as a file name.
    QString proposed = QFileInfo(pathField_.text()).fileName();
    try {
        const BascomFont font = ReadFontText(*bytes, memo_.codePage());
        if (proposed.isEmpty()) {
            proposed =
                FromCodePage(memo_.codePage(), font.label) + QLatin1Char('.') + kFontFileSuffix;
        }
    } catch (const FontTextError& error) {
        QString fault = QString::fromUtf8(error.what());
        if (fault.endsWith(QLatin1Char('.'))) {
            fault.chop(1);
        }
        const QString question =
            QStringLiteral("Der Fonttext ist fehlerhaft (Zeile %1: %2). Trotzdem speichern?")
                .arg(error.line())
                .arg(fault);
        if (!dialogs_.askConfirm(question, QStringLiteral("Speichern"))) {
            return false;
        }
    }
    const auto chosen =
        dialogs_.chooseSaveFile({kFontFileFilter, kFontFileSuffix, folder_, proposed});
    if (!chosen) {
        return false;
    }
    QFileInfo file(*chosen);
    if (file.suffix().isEmpty()) {
        file.setFile(*chosen + QLatin1Char('.') + kFontFileSuffix);
    }
    const QString path = file.absoluteFilePath();
    folder_ = file.absolutePath();
    if (file.exists() &&
        !dialogs_.askYesNo(QStringLiteral("Information"),
                           QStringLiteral("Datei existiert. Soll diese überschrieben werden?"))) {
        return false;
    }
    // The command line's writer: the file is written beside the old one and renamed
    // over it, so an existing file is replaced whole or stays as it was.
    try {
        WriteFileAtomically(QFile::encodeName(path).toStdString(), *bytes);
    } catch (const std::exception& error) {
        dialogs_.showError(ErrorText(error));
        return false;
    }
    // Only a file written is named: after a failure the field still names the last one.
    pathField_.setText(path);
    memo_.markSaved();
    return true;
}

bool MemoFiles::confirmDiscard(const QString& reason) {
    if (!memo_.changed()) {
        return true;
    }
    switch (dialogs_.askSaveChanges(reason)) {
    case SaveChangesAnswer::Save:
        return save();
    case SaveChangesAnswer::Discard:
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace zw
