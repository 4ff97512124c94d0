// The yardstick for the window's start: a bare Qt Widgets window with a label and a line
// edit, ended once it is first exposed and painted, as window_start ends the real one.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

namespace {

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
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Fontname:")));
    layout->addWidget(new QLineEdit(QStringLiteral("MyFont8x16")));
    window.show();
    QuitWhenExposed quit;
    if (window.windowHandle()->isExposed()) {
        _exit(0);
    }
    window.windowHandle()->installEventFilter(&quit);
    QApplication::exec();
    _exit(0);
}
