#pragma once
// The window program's start: everything main() sets up before the event loop runs, so
// that the start benchmark starts the window exactly as the program does.

#include "ui/form1.h"
#include "ui/qt_dialogs.h"

#include <memory>

class QApplication;

namespace zw {

class WindowProgram {
  public:
    // Names the program, gives Qt's own dialogs their German texts and shows the window.
    explicit WindowProgram(QApplication& app);

    Form1& window() { return *window_; }

  private:
    QtDialogs dialogs_;
    std::unique_ptr<Form1> window_;
};

} // namespace zw
