#include "ui/surface_view.h"

#include "capture/rasteriser.h"

#include <QImage>
#include <QPainter>

namespace zw {

namespace {
constexpr QSize kSurfaceSize{169, 161};
}

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSurfaceSize);
}

void SurfaceView::setRasteriser(const Rasteriser* rasteriser) {
    rasteriser_ = rasteriser;
    update();
}

void SurfaceView::showBackground() {
    showsPicture_ = false;
    repaint();
}

void SurfaceView::showPicture() {
    showsPicture_ = true;
    update();
}

QSize SurfaceView::sizeHint() const {
    return kSurfaceSize;
}

void SurfaceView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(),
                     QColor(kSurfaceBackground.r, kSurfaceBackground.g, kSurfaceBackground.b));
    if (!showsPicture_ || rasteriser_ == nullptr || rasteriser_->pixels() == nullptr) {
        return;
    }
    // The surface grows for large glyphs; the widget keeps its size and shows the
    // top-left part, where the glyph cell lies.
    const int width = rasteriser_->surfaceWidth();
    const int height = rasteriser_->surfaceHeight();
    const QImage picture(rasteriser_->pixels(), width, height, static_cast<qsizetype>(width) * 3,
                         QImage::Format_RGB888);
    painter.drawImage(QPoint(0, 0), picture);
}

} // namespace zw
