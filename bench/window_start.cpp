// The window program up to the moment its window is on the screen: main() of the window
// (WindowProgram), ended once the window is first exposed and painted. Started as a process of its
// own by window_start_bench, beside bare_window.

#include "app/window/window_program.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace {

// Ends the event loop at the window's first expose with something to show.
class QuitWhenExposed : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::quit();
        }
        return false;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zw::WindowProgram program(app);
    QuitWhenExposed quit;
    QWindow* window = program.window().windowHandle();
    if (window->isExposed()) {
        _exit(0);
    }
    window->installEventFilter(&quit);
    QApplication::exec();
    // The window is on the screen: what the user waits for ends here, and taking the
    // window down is no part of it.
    _exit(0);
}
