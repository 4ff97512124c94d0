#pragma once
// Everything modal that the window asks or shows: the font chooser, the file choosers
// and message boxes. The window is handed one; tests hand it a scripted one.

#include "capture/font_spec.h"
#include "model/code_page.h"

#include <QString>

#include <optional>

namespace zw {

// The answers to "keep the change?" when the user leaves something edited but not taken over.
enum class KeepChangeAnswer { Keep, Discard, Cancel };
// The answers to "Änderungen speichern?" before edited text would be thrown away.
enum class SaveChangesAnswer { Save, Discard, Cancel };

struct SaveFileRequest {
    QString filter;        // what the chooser lists, e.g. "BASCOM Fontdateien (*.font)"
    QString defaultSuffix; // appended by the chooser to a name typed without one
    QString startFolder;   // empty: the chooser's own choice
    QString proposedName;  // the name the chooser offers; empty: none
};

struct OpenFileRequest {
    QString filter;      // what the chooser lists
    QString startFolder; // empty: the chooser's own choice
    // The code page the chooser's "Codepage:" offers first.
    CodePageId codePage = CodePageId::Windows1252;
};

struct OpenFileChoice {
    QString path;        // the full path of an existing file
    CodePageId codePage; // what its bytes are to be read as
};

// A program whose characters make the font: "Zeichen aus Programm…".
struct ProgramChoice {
    QString path; // the full path of an existing file
    // The characters above 127 go onto free codes up to 127 (zeichenwerk-cli --pack).
    bool pack = false;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // Opens on `start`; nothing when the user cancels. Any weight above normal comes
    // back as bold.
    virtual std::optional<FontSpec> chooseFont(const FontSpec& start) = 0;
    // The full path of the chosen file; nothing when the user cancels.
    virtual std::optional<QString> chooseSaveFile(const SaveFileRequest& request) = 0;
    // An existing file chosen to be read, and the code page chosen with it under
    // "Codepage:"; nothing when the user cancels.
    virtual std::optional<OpenFileChoice> chooseOpenFile(const OpenFileRequest& request) = 0;

    // One OK button and no icon.
    virtual void showMessage(const QString& text) = 0;
    // Information icon, buttons Yes and No; true only for Yes.
    virtual bool askYesNo(const QString& title, const QString& question) = 0;
    // Warning icon, buttons `confirm` and "Abbrechen" (the default, also Escape); true
    // only for `confirm`.
    virtual bool askConfirm(const QString& question, const QString& confirm) = 0;
    // Question icon, buttons "Übernehmen", "Verwerfen" and "Abbrechen" (also Escape).
    virtual KeepChangeAnswer askKeepChange(const QString& question) = 0;
    // "Änderungen speichern?" with `reason` below it: question icon, buttons "Speichern",
    // "Verwerfen" and "Abbrechen" (also Escape).
    virtual SaveChangesAnswer askSaveChanges(const QString& reason) = 0;
    virtual void showInformation(const QString& text) = 0;
    // Information with a command line under `text`, shown whole on one line that never
    // breaks inside an option such as "--top", and can be selected.
    virtual void showCommand(const QString& text, const QString& command) = 0;
    virtual void showError(const QString& text) = 0;

    // A font file to draw a character of "Zuordnung:" from; nothing when the user cancels.
    virtual std::optional<QString> chooseFontFile(const QString& startFolder) = 0;
    // A BASCOM program or a text whose characters make the font, and whether those above
    // 127 are packed; nothing when the user cancels.
    virtual std::optional<ProgramChoice> chooseProgram(const QString& startFolder) = 0;
};

} // namespace zw
