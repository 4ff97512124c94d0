#include "support/fake_rasteriser.h"

#include <algorithm>

namespace zw::testing {

FakeRasteriser::FakeRasteriser(std::shared_ptr<FakeFont> font)
    : fakeFont_(std::move(font)), pixels_(static_cast<std::size_t>(width_ * height_ * 3), 240) {}

void FakeRasteriser::setFont(const FontSpec& font) {
    spec_ = font;
}

void FakeRasteriser::ensureSurface(int width, int height) {
    const int newWidth = std::max({width_, width, 169});
    const int newHeight = std::max({height_, height, 161});
    if (newWidth == width_ && newHeight == height_) {
        return;
    }
    width_ = newWidth;
    height_ = newHeight;
    pixels_.assign(static_cast<std::size_t>(width_ * height_ * 3), 240);
}

void FakeRasteriser::fill(Rgb colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            put(x, y, colour);
        }
    }
}

void FakeRasteriser::setCellCorner(int x, int y) {
    cornerX_ = x;
    cornerY_ = y;
}

void FakeRasteriser::drawCharacter(unsigned char code, Rgb /*background*/) {
    const auto glyph = fakeFont_->glyphs.find(code);
    if (glyph == fakeFont_->glyphs.end()) {
        return;
    }
    const std::vector<std::string>& rows = glyph->second;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const std::string& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[static_cast<std::size_t>(x)] == '#') {
                setPixel(cornerX_ + x, cornerY_ + y, spec_.colour);
            }
        }
    }
}

int FakeRasteriser::textWidth(std::string_view text, const FontSpec& /*font*/) {
    if (text == "W") {
        return fakeFont_->widthOfW;
    }
    if (text == "%") {
        return fakeFont_->widthOfPercent;
    }
    return fakeFont_->widthOfW * static_cast<int>(text.size());
}

int FakeRasteriser::textHeight(std::string_view /*text*/, const FontSpec& /*font*/) {
    return fakeFont_->cellHeight;
}

Rgb FakeRasteriser::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {255, 255, 255};
    }
    const std::size_t at = static_cast<std::size_t>((y * width_ + x) * 3);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void FakeRasteriser::setPixel(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) {
        put(x, y, colour);
    }
}

void FakeRasteriser::put(int x, int y, Rgb colour) {
    const std::size_t at = static_cast<std::size_t>((y * width_ + x) * 3);
    pixels_[at] = colour.r;
    pixels_[at + 1] = colour.g;
    pixels_[at + 2] = colour.b;
}

} // namespace zw::testing
