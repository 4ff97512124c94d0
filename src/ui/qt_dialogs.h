#pragma once
// The dialogs of the real window: the font chooser, Qt's save chooser and message boxes.

#include "ui/dialogs.h"

#include <QPointer>
#include <QWidget>

namespace zw {

class QtDialogs : public Dialogs {
  public:
    // The window the dialogs are centred on; may be set after construction.
    void setParentWidget(QWidget* parent) { parent_ = parent; }

    std::optional<FontSpec> chooseFont(const FontSpec& start) override;
    std::optional<QString> chooseSaveFile(const SaveFileRequest& request) override;
    std::optional<OpenFileChoice> chooseOpenFile(const OpenFileRequest& request) override;
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& title, const QString& question) override;
    bool askConfirm(const QString& question, const QString& confirm) override;
    KeepChangeAnswer askKeepChange(const QString& question) override;
    SaveChangesAnswer askSaveChanges(const QString& reason) override;
    void showInformation(const QString& text) override;
    void showCommand(const QString& text, const QString& command) override;
    void showError(const QString& text) override;
    std::optional<QString> chooseFontFile(const QString& startFolder) override;
    std::optional<ProgramChoice> chooseProgram(const QString& startFolder) override;

  private:
    QPointer<QWidget> parent_;
};

} // namespace zw
