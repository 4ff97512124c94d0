// The window program up to the moment its window is on the screen: main() of the window
// (WindowProgram), ended once the window is first exposed and painted. Started as a process of its
// own by window_start_bench, beside bare_window.

#include "app/window/window_program.h"
#include "end_at_first_expose.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zw::WindowProgram program(app);
    zw::bench::EndAtFirstExpose(*program.window().windowHandle());
}
