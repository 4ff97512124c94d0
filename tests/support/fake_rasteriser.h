#pragma once
// A rasteriser with glyphs drawn from strings, for fixtures whose ink the test
// decides exactly: '#' is an ink pixel, anything else background. The widths of "W"
// and "%" and the cell height are set by the test, so the fitted cell is known; single
// pixels can be set by hand as well.

#include "capture/rasteriser.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zw::testing {

struct FakeFont {
    int widthOfW = 4;
    int widthOfPercent = 4;
    int cellHeight = 5;
    std::map<int, std::vector<std::string>> glyphs; // code -> rows; absent codes draw nothing
};

class FakeRasteriser : public Rasteriser {
  public:
    // The test keeps `font` and may change it between runs.
    explicit FakeRasteriser(std::shared_ptr<FakeFont> font);

    void setFont(const FontSpec& font) override;
    const FontSpec& font() const override { return spec_; }
    void ensureSurface(int width, int height) override;
    void fill(Rgb colour) override;
    void setCellCorner(int x, int y) override;
    void drawCharacter(unsigned char code, Rgb background) override;
    int textWidth(std::string_view text, const FontSpec& font) override;
    int textHeight(std::string_view text, const FontSpec& font) override;
    int surfaceWidth() const override { return width_; }
    int surfaceHeight() const override { return height_; }
    Rgb pixel(int x, int y) const override;
    const std::uint8_t* pixels() const override { return pixels_.data(); }

    // Paints one pixel of the surface, as a draw would; outside it nothing happens.
    void setPixel(int x, int y, Rgb colour);

  private:
    void put(int x, int y, Rgb colour);

    std::shared_ptr<FakeFont> fakeFont_;
    FontSpec spec_;
    int width_ = 169;
    int height_ = 161;
    int cornerX_ = 0;
    int cornerY_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace zw::testing
