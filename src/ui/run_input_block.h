#pragma once
// Keeps the user's keys and clicks away from a window while a long run lets the event
// loop go between characters: painting, timers and the progress bar carry on, but no
// input reaches the window's controls, so nothing can change what the run reads or
// writes. Dialogs the run opens (their own windows) still take input.

#include <QObject>

class QWidget;

namespace zw {

class RunInputBlock : public QObject {
    Q_OBJECT
  public:
    // Blocks from construction until destruction.
    explicit RunInputBlock(QWidget* window);
    ~RunInputBlock() override;
    RunInputBlock(const RunInputBlock&) = delete;
    RunInputBlock& operator=(const RunInputBlock&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
};

} // namespace zw
