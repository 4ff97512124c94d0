#pragma once
// The window program's start: everything main() sets up before the event loop runs, so
// that the start benchmark starts the window exactly as the program does.

#include "ui/form1.h"
#include "ui/qt_dialogs.h"

#include <QString>

#include <memory>
#include <optional>

class QApplication;

namespace zw {

// Qt's dialogs, but the first open chooser answers with the file named at start, in the
// code page the chooser would have offered first.
class StartFileDialogs : public QtDialogs {
  public:
    explicit StartFileDialogs(QString startFile);

    bool hasStartFile() const { return !startFile_.isEmpty(); }

    std::optional<OpenFileChoice> chooseOpenFile(const OpenFileRequest& request) override;

  private:
    QString startFile_;
};

class WindowProgram {
  public:
    // Names the program, gives Qt's own dialogs their German texts and shows the window.
    // A font text named as the first argument (as Windows' "Öffnen mit" and a file
    // manager name the file) is opened once the event loop runs, as "Datei › Font
    // öffnen…" opens a chosen one.
    explicit WindowProgram(QApplication& app);
    // The same with the file to open given (empty: none) instead of read off the arguments.
    WindowProgram(QApplication& app, const QString& startFile);

    Form1& window() { return *window_; }

  private:
    StartFileDialogs dialogs_;
    std::unique_ptr<Form1> window_;
};

} // namespace zw
