// The window program: one Form1 with the Qt dialogs, until the window is closed.

#include "ui/form1.h"
#include "ui/qt_dialogs.h"
#include "ui/window_settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zeichenwerk"));
    zw::InstallQtGerman(app);
    zw::QtDialogs dialogs;
    zw::Form1 window(dialogs);
    dialogs.setParentWidget(&window);
    window.show();
    return QApplication::exec();
}
