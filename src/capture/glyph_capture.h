#pragma once
// The chain that turns one character into a grid of ink and blank cells:
// draw, fit the glyph cell to the font, scan.

#include "capture/rasteriser.h"
#include "model/cell_grid.h"

#include <functional>
#include <memory>

namespace zw {

struct GlyphCell {
    int height = 0; // rows
    int width = 0;  // columns
    bool operator==(const GlyphCell&) const = default;
};

// The largest glyph cell the font text can describe.
constexpr int kMaxGlyphSide = 255;

// The upright and italic rules for the cell width, from the widths of "W" and "%".
int FitWidth(bool italic, int widthOfW, int widthOfPercent);

// Ink test: every component differs from 240.
bool IsInk(Rgb pixel);

// Puts the glyph of `drawnCode` into `glyph` at the glyph cell's size: the capture
// chain, or a glyph kept from an earlier pass over the same font and range.
using GlyphSource = std::function<void(int drawnCode, CellGrid& glyph)>;

class GlyphCapture {
  public:
    explicit GlyphCapture(std::unique_ptr<Rasteriser> rasteriser);

    // The surface's font; later draws and fits use it. The surface grows to the font's
    // glyph cell here (up to the largest cell), so that the draw never clips what the
    // scan reads. Throws CaptureError when the font cannot be loaded.
    void setFont(const FontSpec& font);
    const FontSpec& font() const;

    // Clears the surface to the background and draws `code` at (0, 0).
    void draw(unsigned char code);
    // Measures the cell, sizes `glyph` to it and empties every cell. Throws
    // CaptureError (nothing changed) for a cell over 255 rows or columns.
    GlyphCell fit(bool italic, CellGrid& glyph);
    // Writes "*" into the cells whose pixel is ink, for the top-left width x height pixels.
    void scan(int height, int width, CellGrid& glyph) const;

    Rgb ReadPixelRGB(int x, int y) const;

    // draw, fit, scan in one go.
    GlyphCell captureChain(unsigned char code, bool italic, CellGrid& glyph);

    Rasteriser& rasteriser() { return *rasteriser_; }
    const Rasteriser& rasteriser() const { return *rasteriser_; }

  private:
    std::unique_ptr<Rasteriser> rasteriser_;
};

} // namespace zw
