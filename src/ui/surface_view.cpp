#include "ui/surface_view.h"

#include "capture/rasteriser.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zw {

namespace {
constexpr QSize kSurfaceSize{169, 161};

// The first and the last byte where two rows differ, which they are known to do. Eight
// bytes are compared at a time: byte by byte, finding the changed columns took longer
// than converting and copying the unchanged ones would have.
std::uint64_t Load8(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::size_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= size; i += 8) {
            const std::uint64_t diff = Load8(a + i) ^ Load8(b + i);
            if (diff != 0) {
                return i + static_cast<std::size_t>(std::countr_zero(diff)) / 8;
            }
        }
    }
    while (a[i] == b[i]) {
        ++i;
    }
    return i;
}

std::size_t LastDifference(const std::uint8_t* a, const std::uint8_t* b, std::size_t size) {
    std::size_t end = size;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end >= 8; end -= 8) {
            const std::uint64_t diff = Load8(a + end - 8) ^ Load8(b + end - 8);
            if (diff != 0) {
                return end - 1 - static_cast<std::size_t>(std::countl_zero(diff)) / 8;
            }
        }
    }
    while (a[end - 1] == b[end - 1]) {
        --end;
    }
    return end - 1;
}

} // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSurfaceSize);
}

void SurfaceView::setRasteriser(const Rasteriser* rasteriser) {
    rasteriser_ = rasteriser;
    shownRect_ = QRect();
    update();
}

void SurfaceView::showBackground() {
    showsPicture_ = false;
    repaint();
}

// Consecutive characters differ in only a part of the surface, often a small one, so
// only that part is converted and copied into the window.
void SurfaceView::showPicture() {
    const QRect picture = pictureRect();
    if (!showsPicture_ || picture != shownRect_) {
        showsPicture_ = true;
        shownRect_ = picture;
        shown_.assign(static_cast<std::size_t>(picture.width()) * 3 *
                          static_cast<std::size_t>(picture.height()),
                      0);
        takeOverChangedRows(picture);
        update();
        return;
    }
    const QRect changed = takeOverChangedRows(picture);
    if (!changed.isEmpty()) {
        update(changed);
    }
}

QSize SurfaceView::sizeHint() const {
    return kSurfaceSize;
}

QRect SurfaceView::pictureRect() const {
    if (rasteriser_ == nullptr || rasteriser_->pixels() == nullptr) {
        return {};
    }
    // The surface grows for large glyphs; the widget keeps its size and shows the
    // top-left part, where the glyph cell lies.
    return QRect(0, 0, std::min(rasteriser_->surfaceWidth(), width()),
                 std::min(rasteriser_->surfaceHeight(), height()));
}

QRect SurfaceView::takeOverChangedRows(const QRect& picture) {
    if (picture.isEmpty()) {
        return {};
    }
    const std::uint8_t* pixels = rasteriser_->pixels();
    const std::size_t stride = static_cast<std::size_t>(rasteriser_->surfaceWidth()) * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width()) * 3;
    // The changed bytes found so far span [first, end) of a row; a further changed row
    // is searched only outside that span, which soon covers the glyph.
    std::size_t first = rowBytes;
    std::size_t end = 0;
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* now = pixels + static_cast<std::size_t>(y) * stride;
        std::uint8_t* was = shown_.data() + static_cast<std::size_t>(y) * rowBytes;
        if (std::memcmp(now, was, rowBytes) == 0) {
            continue;
        }
        if (first > 0 && std::memcmp(now, was, first) != 0) {
            first = FirstDifference(now, was, first);
        }
        if (end < rowBytes && std::memcmp(now + end, was + end, rowBytes - end) != 0) {
            end += LastDifference(now + end, was + end, rowBytes - end) + 1;
        }
        std::memcpy(was, now, rowBytes);
        top = top < 0 ? y : top;
        bottom = y;
    }
    return top < 0 ? QRect()
                   : QRect(QPoint(static_cast<int>(first / 3), top),
                           QPoint(static_cast<int>((end - 1) / 3), bottom));
}

bool SurfaceView::holdsShownRows(const QRegion& region) const {
    const std::uint8_t* pixels = rasteriser_->pixels();
    const std::size_t stride = static_cast<std::size_t>(rasteriser_->surfaceWidth()) * 3;
    const std::size_t rowBytes = static_cast<std::size_t>(shownRect_.width()) * 3;
    for (const QRect& dirty : region) {
        const QRect part = dirty & shownRect_;
        const std::size_t offset = static_cast<std::size_t>(part.left()) * 3;
        const std::size_t bytes = static_cast<std::size_t>(part.width()) * 3;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            if (std::memcmp(pixels + static_cast<std::size_t>(y) * stride + offset,
                            shown_.data() + static_cast<std::size_t>(y) * rowBytes + offset,
                            bytes) != 0) {
                return false;
            }
        }
    }
    return true;
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor background(kSurfaceBackground.r, kSurfaceBackground.g, kSurfaceBackground.b);
    const QRect picture = showsPicture_ ? pictureRect() : QRect();
    if (picture.isEmpty()) {
        painter.fillRect(event->rect(), background);
        return;
    }
    const std::uint8_t* pixels = rasteriser_->pixels();
    const std::size_t stride = static_cast<std::size_t>(rasteriser_->surfaceWidth()) * 3;
    // The paint shows the surface as it is now. Where that is not what showPicture() took
    // over, a drawing reached the screen before it was shown, and comparing with the
    // taken-over rows would miss what the screen shows: compare afresh next time.
    if (shownRect_ != picture || !holdsShownRows(event->region())) {
        shownRect_ = QRect();
    }
    for (const QRect& dirty : event->region()) {
        const QRect shown = dirty & picture;
        // The background only where the picture does not cover the widget.
        if (shown != dirty) {
            painter.fillRect(dirty, background);
        }
        if (shown.isEmpty()) {
            continue;
        }
        const QImage part(pixels + static_cast<std::size_t>(shown.top()) * stride +
                              static_cast<std::size_t>(shown.left()) * 3,
                          shown.width(), shown.height(), static_cast<qsizetype>(stride),
                          QImage::Format_RGB888);
        // Converted here, the picture is copied straight into the window. Given as RGB888,
        // the raster engine converts it in line bands handed to its thread pool, and those
        // hand-overs took more time than the conversion itself, once per character.
        painter.drawImage(shown.topLeft(), part.convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace zw
