// The yardstick for the window's start: a bare Qt Widgets window with a label and a line
// edit, ended once it is first exposed and painted, as window_start ends the real one.

#include "end_at_first_expose.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Fontname:")));
    layout->addWidget(new QLineEdit(QStringLiteral("MyFont8x16")));
    window.show();
    zw::bench::EndAtFirstExpose(*window.windowHandle());
}
