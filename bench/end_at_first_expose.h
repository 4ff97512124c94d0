#pragma once

// Both start benchmarks end alike: the process exits the moment its window is first
// exposed with something to show, so that the bare window and the real one are timed to
// the same point. Taking a window down is no part of what a user waits for.

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <unistd.h>

namespace zw::bench {

class QuitWhenExposed : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::quit();
        }
        return false;
    }
};

[[noreturn]] inline void EndAtFirstExpose(QWindow& window) {
    QuitWhenExposed quit;
    if (!window.isExposed()) {
        window.installEventFilter(&quit);
        QApplication::exec();
    }
    _exit(0);
}

} // namespace zw::bench
