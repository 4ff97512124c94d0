// The window program: one Form1 with the Qt dialogs, until the window is closed.

#include "app/window/window_program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const zw::WindowProgram program(app);
    return QApplication::exec();
}
