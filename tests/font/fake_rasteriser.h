#pragma once
// A rasteriser that draws glyphs given as strings, with a cell measured as the
// tests choose, so the conversion can be checked on glyphs small enough to read.

#include "capture/rasteriser.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace zw::testing {

class FakeRasteriser : public Rasteriser {
  public:
    // `glyphs` maps a code to its rows ('*' ink); codes without an entry draw nothing.
    // The cell measures `height` rows; "W" and "%" measure as given.
    FakeRasteriser(std::map<int, std::vector<std::string>> glyphs, int height, int widthOfW,
                   int widthOfPercent)
        : glyphs_(std::move(glyphs)), height_(height), widthOfW_(widthOfW),
          widthOfPercent_(widthOfPercent) {}

    void setFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& font() const override { return font_; }
    // Large enough for every cell the tests use, so it never has to grow.
    void ensureSurface(int /*width*/, int /*height*/) override {}
    void fill(Rgb colour) override { std::fill(surface_.begin(), surface_.end(), colour); }
    void drawCharacter(unsigned char code, Rgb /*background*/) override {
        const auto it = glyphs_.find(code);
        if (it == glyphs_.end()) {
            return;
        }
        const std::vector<std::string>& rows = it->second;
        for (int y = 0; y < static_cast<int>(rows.size()) && y < surfaceHeight_; ++y) {
            const std::string& row = rows[static_cast<std::size_t>(y)];
            for (int x = 0; x < static_cast<int>(row.size()) && x < width_; ++x) {
                if (row[static_cast<std::size_t>(x)] == '*') {
                    surface_[static_cast<std::size_t>(y * width_ + x)] = font_.colour;
                }
            }
        }
    }
    int textWidth(std::string_view text, const FontSpec& /*font*/) override {
        return text == "W" ? widthOfW_ : text == "%" ? widthOfPercent_ : widthOfW_;
    }
    int textHeight(std::string_view /*text*/, const FontSpec& /*font*/) override { return height_; }
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return surfaceHeight_; }
    Rgb pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= width_ || y >= surfaceHeight_) {
            return {255, 255, 255};
        }
        return surface_[static_cast<std::size_t>(y * width_ + x)];
    }
    const std::uint8_t* pixels() const override {
        return reinterpret_cast<const std::uint8_t*>(surface_.data());
    }

  private:
    std::map<int, std::vector<std::string>> glyphs_;
    int height_;
    int widthOfW_;
    int widthOfPercent_;
    FontSpec font_;
    int width_ = 300;
    int surfaceHeight_ = 300;
    std::vector<Rgb> surface_ =
        std::vector<Rgb>(static_cast<std::size_t>(width_ * surfaceHeight_), kSurfaceBackground);
};

} // namespace zw::testing
