#include "ui/display_view.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zw {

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

double DisplayView::shownScale() const {
    if (zoom_ != kFit) {
        return zoom_;
    }
    const double across = static_cast<double>(width() - 2 * kFrame) / display_.width();
    const double down = static_cast<double>(height() - 2 * kFrame) / display_.height();
    const double fits = std::min(across, down);
    if (fits >= 1) {
        return std::min(std::floor(fits), static_cast<double>(kMaxZoom));
    }
    // At least a pixel of the picture, whatever the space.
    return std::max(fits, 1.0 / std::max(display_.width(), display_.height()));
}

QRect DisplayView::pictureRect() const {
    const double scale = shownScale();
    // Rounded down, so that a fitted picture never reaches past the space it fits.
    const QSize shown(std::max(1, static_cast<int>(std::floor(display_.width() * scale))),
                      std::max(1, static_cast<int>(std::floor(display_.height() * scale))));
    return {QPoint(kFrame, kFrame), shown};
}

void DisplayView::setInk(InkGrid ink, int width, int height) {
    ink_ = std::move(ink);
    inkWidth_ = std::min(width, ink_.width());
    inkHeight_ = std::min(height, ink_.height());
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

// Fitted, the display takes the space it is given and never asks the scroll area
// around it for more: no scroll bars. A whole zoom asks for all of its pixels.
QSize DisplayView::minimumSizeHint() const {
    if (zoom_ == kFit) {
        return {2 * kFrame + 1, 2 * kFrame + 1};
    }
    return display_ * zoom_ + QSize(2 * kFrame, 2 * kFrame);
}

void DisplayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    const double scale = shownScale();
    const QRect picture = pictureRect();
    painter.fillRect(picture.adjusted(-kFrame, -kFrame, kFrame, kFrame), QColor(60, 60, 60));
    if (scale < 1) {
        // Averaged, so that a line thinner than a screen pixel shows faint rather than
        // not at all.
        painter.drawImage(picture.topLeft(), image_.scaled(picture.size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation));
    } else {
        painter.drawImage(picture, image_);
    }
    const int zoom = static_cast<int>(scale);
    if (scale >= kGridFromZoom) {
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
