#pragma once
// A Dialogs that answers from queues filled by the test and records every call, so a
// test can assert what the window asked and what it showed. No answer queued for a
// chooser or a question is a test failure, answered as a cancel.

#include "ui/dialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace zw {

enum class DialogKind {
    Font,
    Save,
    Open,
    Message,
    Question,
    Confirm,
    KeepChange,
    SaveChanges,
    Information,
    Error,
    FontFile,
    Program
};

struct DialogCall {
    DialogKind kind;
    QString title;
    QString text;
    FontSpec fontStart;          // Font
    SaveFileRequest saveRequest; // Save
    OpenFileRequest openRequest; // Open
};

class ScriptedDialogs : public Dialogs {
  public:
    std::deque<std::optional<FontSpec>> fontAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<std::optional<QString>> openAnswers;
    // The code page chosen with each file opened; without one the chooser's first offer.
    std::deque<CodePageId> openCodePageAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<bool> confirmAnswers;
    std::deque<KeepChangeAnswer> keepChangeAnswers;
    std::deque<SaveChangesAnswer> saveChangesAnswers;
    std::deque<std::optional<QString>> fontFileAnswers;
    std::deque<std::optional<ProgramChoice>> programAnswers;
    std::vector<DialogCall> calls;
    // Runs while the font chooser is open, to look at the window at that moment.
    std::function<void()> whileFontChooserOpen;

    std::optional<FontSpec> chooseFont(const FontSpec& start) override;
    std::optional<QString> chooseSaveFile(const SaveFileRequest& request) override;
    std::optional<OpenFileChoice> chooseOpenFile(const OpenFileRequest& request) override;
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& title, const QString& question) override;
    bool askConfirm(const QString& question, const QString& confirm) override;
    KeepChangeAnswer askKeepChange(const QString& question) override;
    SaveChangesAnswer askSaveChanges(const QString& reason) override;
    void showInformation(const QString& text) override;
    // Recorded as Information: the text, an empty line, the command.
    void showCommand(const QString& text, const QString& command) override;
    void showError(const QString& text) override;
    std::optional<QString> chooseFontFile(const QString& startFolder) override;
    std::optional<ProgramChoice> chooseProgram(const QString& startFolder) override;

    // The texts of the calls of one kind, in order.
    std::vector<QString> texts(DialogKind kind) const;
    // Every box that showed something (messages, information, errors). The run's
    // warnings are no boxes: the window lists them under "Hinweise:".
    std::vector<QString> shownTexts() const;
};

} // namespace zw
