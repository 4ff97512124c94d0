#include "ui/page_relayout.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace zw {

namespace {

QSize ShownHint(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() ? widget->sizeHint() : QSize();
}

} // namespace

PageRelayout::PageRelayout(QTabWidget& pages) : QObject(&pages), pages_(pages) {
    pages_.installEventFilter(this);
}

PageRelayout::Frame PageRelayout::frame() const {
    return {pages_.size(), pages_.tabBar()->sizeHint(),
            ShownHint(pages_.cornerWidget(Qt::TopLeftCorner)),
            ShownHint(pages_.cornerWidget(Qt::TopRightCorner))};
}

// QTabWidget answers a layout request by placing its tab bar, corners and pages anew,
// then repaints itself whole. When nothing it places them by has changed, the places
// stay and the repaint shows nothing new: the layouts on the page have already moved
// and repainted what they changed. What the request still has to do is to pass a new
// size hint of a page on to the window.
bool PageRelayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &pages_ || event->type() != QEvent::LayoutRequest || !pages_.isVisible()) {
        return false;
    }
    const Frame now = frame();
    if (seen_ && now == laidOut_) {
        pages_.updateGeometry();
        return true;
    }
    seen_ = true;
    laidOut_ = now;
    return false;
}

} // namespace zw
