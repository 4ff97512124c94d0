#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace zw {

std::optional<FontSpec> ScriptedDialogs::chooseFont(const FontSpec& start) {
    calls.push_back({DialogKind::Font, {}, {}, start, {}, {}});
    if (whileFontChooserOpen) {
        whileFontChooserOpen();
    }
    if (fontAnswers.empty()) {
        ADD_FAILURE() << "the font chooser opened without a scripted answer";
        return std::nullopt;
    }
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::chooseSaveFile(const SaveFileRequest& request) {
    calls.push_back({DialogKind::Save, {}, {}, {}, request, {}});
    if (saveAnswers.empty()) {
        ADD_FAILURE() << "the save chooser opened without a scripted answer";
        return std::nullopt;
    }
    // Taken apart rather than copied whole: GCC's -O2 flow analysis warns about a
    // copied std::optional<QString>.
    const bool chosen = saveAnswers.front().has_value();
    const QString path = chosen ? *saveAnswers.front() : QString();
    saveAnswers.pop_front();
    return chosen ? std::optional<QString>(path) : std::nullopt;
}

std::optional<OpenFileChoice> ScriptedDialogs::chooseOpenFile(const OpenFileRequest& request) {
    calls.push_back({DialogKind::Open, {}, {}, {}, {}, request});
    if (openAnswers.empty()) {
        ADD_FAILURE() << "the open chooser opened without a scripted answer";
        return std::nullopt;
    }
    const bool chosen = openAnswers.front().has_value();
    const QString path = chosen ? *openAnswers.front() : QString();
    openAnswers.pop_front();
    CodePageId codePage = request.codePage;
    if (!openCodePageAnswers.empty()) {
        codePage = openCodePageAnswers.front();
        openCodePageAnswers.pop_front();
    }
    return chosen ? std::optional<OpenFileChoice>(OpenFileChoice{path, codePage}) : std::nullopt;
}

void ScriptedDialogs::showMessage(const QString& text) {
    calls.push_back({DialogKind::Message, {}, text, {}, {}, {}});
}

bool ScriptedDialogs::askYesNo(const QString& title, const QString& question) {
    calls.push_back({DialogKind::Question, title, question, {}, {}, {}});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "a question was asked without a scripted answer: "
                      << question.toStdString();
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::askConfirm(const QString& question, const QString& confirm) {
    calls.push_back({DialogKind::Confirm, confirm, question, {}, {}, {}});
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "a confirmation was asked without a scripted answer: "
                      << question.toStdString();
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

KeepChangeAnswer ScriptedDialogs::askKeepChange(const QString& question) {
    calls.push_back({DialogKind::KeepChange, {}, question, {}, {}, {}});
    if (keepChangeAnswers.empty()) {
        ADD_FAILURE() << "a keep-the-change question was asked without a scripted answer: "
                      << question.toStdString();
        return KeepChangeAnswer::Cancel;
    }
    const KeepChangeAnswer answer = keepChangeAnswers.front();
    keepChangeAnswers.pop_front();
    return answer;
}

SaveChangesAnswer ScriptedDialogs::askSaveChanges(const QString& reason) {
    calls.push_back({DialogKind::SaveChanges, {}, reason, {}, {}, {}});
    if (saveChangesAnswers.empty()) {
        ADD_FAILURE() << "the save-changes question was asked without a scripted answer: "
                      << reason.toStdString();
        return SaveChangesAnswer::Cancel;
    }
    const SaveChangesAnswer answer = saveChangesAnswers.front();
    saveChangesAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::showInformation(const QString& text) {
    calls.push_back({DialogKind::Information, {}, text, {}, {}, {}});
}

void ScriptedDialogs::showCommand(const QString& text, const QString& command) {
    calls.push_back({DialogKind::Information, {}, text + QStringLiteral("\n\n") + command, {}, {}, {}});
}

void ScriptedDialogs::showError(const QString& text) {
    calls.push_back({DialogKind::Error, {}, text, {}, {}, {}});
}

std::optional<QString> ScriptedDialogs::chooseFontFile(const QString& startFolder) {
    calls.push_back({DialogKind::FontFile, {}, startFolder, {}, {}, {}});
    if (fontFileAnswers.empty()) {
        ADD_FAILURE() << "the font file chooser opened without a scripted answer";
        return std::nullopt;
    }
    const bool chosen = fontFileAnswers.front().has_value();
    const QString path = chosen ? *fontFileAnswers.front() : QString();
    fontFileAnswers.pop_front();
    return chosen ? std::optional<QString>(path) : std::nullopt;
}

std::optional<ProgramChoice> ScriptedDialogs::chooseProgram(const QString& startFolder) {
    calls.push_back({DialogKind::Program, {}, startFolder, {}, {}, {}});
    if (programAnswers.empty()) {
        ADD_FAILURE() << "the program chooser opened without a scripted answer";
        return std::nullopt;
    }
    const std::optional<ProgramChoice> answer = programAnswers.front();
    programAnswers.pop_front();
    return answer;
}

std::vector<QString> ScriptedDialogs::texts(DialogKind kind) const {
    std::vector<QString> result;
    for (const DialogCall& call : calls) {
        if (call.kind == kind) {
            result.push_back(call.text);
        }
    }
    return result;
}

std::vector<QString> ScriptedDialogs::shownTexts() const {
    std::vector<QString> result;
    for (const DialogCall& call : calls) {
        if (call.kind != DialogKind::Font && call.kind != DialogKind::Save &&
            call.kind != DialogKind::Open && call.kind != DialogKind::Question &&
            call.kind != DialogKind::Confirm && call.kind != DialogKind::KeepChange &&
            call.kind != DialogKind::SaveChanges && call.kind != DialogKind::FontFile &&
            call.kind != DialogKind::Program) {
            result.push_back(call.text);
        }
    }
    return result;
}

} // namespace zw
