#pragma once
// A QTabWidget repaints itself whole, every page control and its tab bar, whenever any
// layout on its pages changes; this keeps such a change to the controls it moves.

#include <QObject>
#include <QSize>

class QTabWidget;

namespace zw {

class PageRelayout : public QObject {
  public:
    // Watches `pages` for as long as both live.
    explicit PageRelayout(QTabWidget& pages);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What QTabWidget places its tab bar, corner and pages by.
    struct Frame {
        QSize size;
        QSize tabBar;
        QSize leftCorner;
        QSize rightCorner;
        bool operator==(const Frame&) const = default;
    };
    Frame frame() const;

    QTabWidget& pages_;
    Frame laidOut_;
    bool seen_ = false;
};

} // namespace zw
