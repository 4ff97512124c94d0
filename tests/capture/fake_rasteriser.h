/*
 * Answers text measurements from a public map and a fixed height, and keeps its pixels row by row
 * in a vector that a test paints through setPixel. The surface starts at 8 x 6 and ensureSurface
 * only ever enlarges it, so pixels set earlier keep their coordinates. Coordinates given to
 * setPixel must lie inside the current surface.
 */
#pragma once
// A rasteriser whose text widths, cell height and pixels a test sets by hand, for the
// fit and scan rules without any font.

#include "capture/rasteriser.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zw::testing {

class FakeRasteriser : public Rasteriser {
  public:
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, int, std::less<>> widths; // by text; unknown texts measure 0
    int cellHeight = 13;

    void setFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& font() const override { return font_; }
    void ensureSurface(int width, int height) override {
        // Each side grows on its own: asking an 8 x 6 surface for 5 x 10 gives 8 x 10.
        resize(std::max(width, width_), std::max(height, height_));
    }
    void fill(Rgb colour) override { pixels_.assign(pixels_.size(), colour); }
    void drawCharacter(unsigned char, Rgb) override {}
    int textWidth(std::string_view text, const FontSpec&) override {
        const auto found = widths.find(text);
        return found == widths.end() ? 0 : found->second;
    }
    int textHeight(std::string_view, const FontSpec&) override { return cellHeight; }
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return height_; }
    Rgb pixel(int x, int y) const override {
        // Outside the surface the answer is white, whatever fill() painted.
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return {255, 255, 255};
        }
        return pixels_[static_cast<std::size_t>(y * width_ + x)];
    }
    // No buffer: the scan then has to go through pixel().
    const std::uint8_t* pixels() const override { return nullptr; }

    void setPixel(int x, int y, Rgb colour) {
        pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
    }

  private:
    // width_ and height_ change last, because pixel() still reads the old layout during the copy.
    void resize(int width, int height) {
        std::vector<Rgb> grown(static_cast<std::size_t>(width * height), kSurfaceBackground);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                grown[static_cast<std::size_t>(y * width + x)] = pixel(x, y);
            }
        }
        pixels_ = std::move(grown);
        width_ = width;
        height_ = height;
    }

    FontSpec font_;
    int width_ = 8;
    int height_ = 6;
    // 48 is 8 x 6 and has to match the two sizes above.
    std::vector<Rgb> pixels_ = std::vector<Rgb>(48, kSurfaceBackground);
};

} // namespace zw::testing
