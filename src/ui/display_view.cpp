#include "ui/display_view.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zw {

namespace {

constexpr int kFrame = 6; // the bezel around the display's pixels

} // namespace

DisplayView::DisplayView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    rebuild();
}

void DisplayView::setDisplaySize(QSize pixels) {
    display_ = pixels.expandedTo(QSize(1, 1));
    rebuild();
    updateGeometry();
}

void DisplayView::setLook(const DisplayLook& look) {
    look_ = look;
    rebuild();
}

void DisplayView::setZoom(int zoom) {
    zoom_ = std::clamp(zoom, kFit, kMaxZoom);
    updateGeometry();
    update();
}

int DisplayView::shownZoom() const {
    if (zoom_ != kFit) {
        return zoom_;
    }
    const int across = (width() - 2 * kFrame) / display_.width();
    const int down = (height() - 2 * kFrame) / display_.height();
    return std::clamp(std::min(across, down), 1, kMaxZoom);
}

void DisplayView::setInk(const InkGrid& ink, int width, int height) {
    ink_ = ink;
    inkWidth_ = std::min(width, ink.width());
    inkHeight_ = std::min(height, ink.height());
    rebuild();
}

QImage DisplayView::displayImage() const {
    return image_;
}

void DisplayView::rebuild() {
    image_ = QImage(display_, QImage::Format_RGB32);
    image_.fill(look_.background);
    const QRgb ink = look_.ink.rgb();
    const int rows = std::min(inkHeight_, display_.height());
    const int cols = std::min(inkWidth_, display_.width());
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* cells = ink_.row(r);
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(r));
        for (int c = 0; c < cols; ++c) {
            if (cells[c] != 0) {
                line[c] = ink;
            }
        }
    }
    update();
}

QSize DisplayView::sizeHint() const {
    const int zoom = zoom_ == kFit ? 3 : zoom_;
    return display_ * zoom + QSize(2 * kFrame, 2 * kFrame);
}

QSize DisplayView::minimumSizeHint() const {
    const int zoom = zoom_ == kFit ? 1 : zoom_;
    return display_ * zoom + QSize(2 * kFrame, 2 * kFrame);
}

void DisplayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    const int zoom = shownZoom();
    const QSize shown = display_ * zoom;
    const QRect picture(QPoint(kFrame, kFrame), shown);
    painter.fillRect(picture.adjusted(-kFrame, -kFrame, kFrame, kFrame), QColor(60, 60, 60));
    painter.drawImage(picture, image_);
    if (zoom >= kGridFromZoom) {
        // Half-way between ink and background, so the grid shows on both.
        const QColor grid = QColor::fromRgbF(
            static_cast<float>((look_.ink.redF() + 3 * look_.background.redF()) / 4),
            static_cast<float>((look_.ink.greenF() + 3 * look_.background.greenF()) / 4),
            static_cast<float>((look_.ink.blueF() + 3 * look_.background.blueF()) / 4));
        painter.setPen(grid);
        for (int c = 1; c < display_.width(); ++c) {
            const int x = picture.left() + c * zoom;
            painter.drawLine(x, picture.top(), x, picture.bottom());
        }
        for (int r = 1; r < display_.height(); ++r) {
            const int y = picture.top() + r * zoom;
            painter.drawLine(picture.left(), y, picture.right(), y);
        }
    }
}

} // namespace zw
