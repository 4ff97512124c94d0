#include "capture/rgb_surface.h"

#include <algorithm>
#include <cstring>

namespace zw {

RgbSurface::RgbSurface(int width, int height, Rgb colour)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3),
      fillColour_(colour) {
    fillBox({0, 0, width_, height_}, colour);
}

void RgbSurface::ensureSize(int width, int height) {
    const int newWidth = std::max(width, width_);
    const int newHeight = std::max(height, height_);
    if (newWidth == width_ && newHeight == height_) {
        return;
    }
    RgbSurface grown(newWidth, newHeight, fillColour_);
    const std::size_t oldRowBytes = static_cast<std::size_t>(width_) * 3;
    const std::size_t newRowBytes = static_cast<std::size_t>(newWidth) * 3;
    for (int y = 0; y < height_; ++y) {
        std::memcpy(grown.pixels_.data() + static_cast<std::size_t>(y) * newRowBytes,
                    pixels_.data() + static_cast<std::size_t>(y) * oldRowBytes, oldRowBytes);
    }
    width_ = newWidth;
    height_ = newHeight;
    pixels_ = std::move(grown.pixels_);
}

void RgbSurface::fill(Rgb colour) {
    if (colour == fillColour_) {
        if (!drawn_.empty()) {
            fillBox(drawn_, colour);
        }
    } else {
        fillBox({0, 0, width_, height_}, colour);
        fillColour_ = colour;
    }
    drawn_ = Box{};
}

void RgbSurface::fillRect(int x, int y, int width, int height, Rgb colour) {
    const Box box = clip(x, y, width, height);
    if (box.empty()) {
        return;
    }
    if (colour != fillColour_) {
        markDrawn(box);
    } else if (drawn_.empty()) {
        return; // the whole surface has this colour already
    }
    fillBox(box, colour);
}

void RgbSurface::paintMonoBitmap(int x, int y, int width, int rows, const std::uint8_t* topRow,
                                 int pitch, Rgb colour) {
    const Box box = clip(x, y, width, rows);
    if (box.empty()) {
        return;
    }
    if (colour != fillColour_) {
        markDrawn(box);
    }
    for (int py = box.top; py < box.bottom; ++py) {
        const std::uint8_t* bits = topRow + static_cast<std::ptrdiff_t>(py - y) * pitch;
        std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(py) * width_ * 3;
        int px = box.left;
        while (px < box.right) {
            // One byte of the bitmap at a time; most of a glyph's box is clear bits.
            const int bit = px - x;
            const std::uint8_t byte = bits[bit >> 3];
            const int byteEnd = std::min(box.right, px + 8 - (bit & 7));
            if (byte == 0) {
                px = byteEnd;
                continue;
            }
            for (; px < byteEnd; ++px) {
                if (byte & (0x80 >> ((px - x) & 7))) {
                    std::uint8_t* out = row + static_cast<std::size_t>(px) * 3;
                    out[0] = colour.r;
                    out[1] = colour.g;
                    out[2] = colour.b;
                }
            }
        }
    }
}

Rgb RgbSurface::pixel(int x, int y) const {
    if (!contains(x, y)) {
        return {255, 255, 255};
    }
    const std::uint8_t* p =
        pixels_.data() + (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 3;
    return {p[0], p[1], p[2]};
}

RgbSurface::Box RgbSurface::clip(int x, int y, int width, int height) const {
    // In 64 bits, so that a glyph placed far off cannot overflow the sums.
    const auto clamp = [](long long v, int hi) {
        return static_cast<int>(std::clamp<long long>(v, 0, hi));
    };
    return {clamp(x, width_), clamp(y, height_), clamp(static_cast<long long>(x) + width, width_),
            clamp(static_cast<long long>(y) + height, height_)};
}

void RgbSurface::markDrawn(const Box& box) {
    if (drawn_.empty()) {
        drawn_ = box;
        return;
    }
    drawn_.left = std::min(drawn_.left, box.left);
    drawn_.top = std::min(drawn_.top, box.top);
    drawn_.right = std::max(drawn_.right, box.right);
    drawn_.bottom = std::max(drawn_.bottom, box.bottom);
}

void RgbSurface::fillBox(const Box& box, Rgb colour) {
    const std::size_t spanBytes = static_cast<std::size_t>(box.right - box.left) * 3;
    for (int y = box.top; y < box.bottom; ++y) {
        std::uint8_t* out =
            pixels_.data() +
            (static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(box.left)) * 3;
        if (colour.r == colour.g && colour.g == colour.b) {
            std::memset(out, colour.r, spanBytes);
            continue;
        }
        for (std::size_t i = 0; i < spanBytes; i += 3) {
            out[i] = colour.r;
            out[i + 1] = colour.g;
            out[i + 2] = colour.b;
        }
    }
}

} // namespace zw
