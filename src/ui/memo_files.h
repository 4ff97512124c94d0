#pragma once
// The font text on "Inhalt Datei" to and from files: "Font öffnen…" reads and checks a
// file before anything changes, "Speichern unter" writes the memo, and the question
// before a changed memo is replaced. Every step asks and answers through Dialogs; the
// window only decides when.

#include "model/code_page.h"

#include <QFileInfo>
#include <QString>

#include <optional>
#include <string>

class QLineEdit;

namespace zw {

class Dialogs;
class MemoDocument;

class MemoFiles {
  public:
    // `pathField` names the file the memo was last opened from or saved to ("Datei:").
    MemoFiles(MemoDocument& memo, Dialogs& dialogs, QLineEdit& pathField);

    // A font text file read whole and found readable in its code page.
    struct FontTextFile {
        QFileInfo file;
        std::string bytes;
        CodePageId codePage;
    };
    // "Font öffnen…": the chosen file, read in the code page the chooser gave or, when
    // the user left that as offered and agrees, in the one its comments read far better
    // in. Nothing when the user cancels, or when the file cannot be read or is no font
    // text, which the user has been told; nothing has changed then.
    std::optional<FontTextFile> chooseFontText();
    // Why opening `opened` would ask about the memo, in the question's words.
    static QString replacing(const FontTextFile& opened);
    // The file becomes the memo's: its text in its code page, named in the path field;
    // the choosers open on its folder from now on.
    void take(const FontTextFile& opened);

    // "Speichern unter": true only when the file was written.
    bool save();
    // Before the memo is replaced or the window closes: a memo changed since it was
    // last saved, opened or converted is asked about. False when the user cancels, or
    // chose to save and no file was written.
    bool confirmDiscard(const QString& reason);

  private:
    MemoDocument& memo_;
    Dialogs& dialogs_;
    QLineEdit& pathField_;
    // Where the choosers open: the folder of the file chosen last.
    QString folder_;
};

} // namespace zw
