#include "ui/surface_view.h"

#include "capture/rasteriser.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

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
    const QImage picture(rasteriser_->pixels(), std::min(width, this->width()),
                         std::min(rasteriser_->surfaceHeight(), this->height()),
                         static_cast<qsizetype>(width) * 3, QImage::Format_RGB888);
    // Converted here, the picture is copied straight into the window. Given as RGB888,
    // the raster engine converts it in line bands handed to its thread pool, and those
    // hand-overs took more time than the conversion itself, once per character.
    painter.drawImage(QPoint(0, 0), picture.convertToFormat(QImage::Format_RGB32));
}

} // namespace zw
