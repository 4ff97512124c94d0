#pragma once
// The chain that turns one character into a grid of ink and blank cells:
// draw, fit the glyph cell to the font (or to the ink of a range), scan.

#include "capture/rasteriser.h"
#include "model/cell_grid.h"
#include "model/ink_bits.h"
#include "model/ink_grid.h"

#include <memory>
#include <vector>

namespace zw {

struct GlyphCell {
    int height = 0; // rows
    int width = 0;  // columns
    // Columns and rows in front of the font's character cell that hold ink reaching left
    // of or above it: every glyph lies that far right and down in the cell.
    int shiftRight = 0;
    int shiftDown = 0;
    bool operator==(const GlyphCell&) const = default;
};

// The largest glyph cell the font text can describe.
constexpr int kMaxGlyphSide = 255;

// The upright and italic rules for the cell width, from the widths of "W" and "%".
int FitWidth(bool italic, int widthOfW, int widthOfPercent);

class GlyphCapture {
  public:
    explicit GlyphCapture(std::unique_ptr<Rasteriser> rasteriser);

    // The surface's font; later draws and fits use it. The surface grows to the font's
    // glyph cell here (up to the largest cell), so that the draw never clips what the
    // scan reads. Throws CaptureError when the font cannot be loaded.
    void setFont(const FontSpec& font);
    const FontSpec& font() const;
    // The characters put on codes (Rasteriser::setCodeMaps); what the surface shows is
    // drawn again when next shown.
    void setCodeMaps(const std::vector<CodeMap>& maps);

    // Clears the surface to the background and draws `code` at the corner of the cell
    // last fitted or captured at: (0, 0) but for a cell that holds all the ink.
    void draw(unsigned char code);
    // The same, unless the surface shows `code` in the current font already.
    void show(unsigned char code);

    // The glyph cell of the current font by the upright or italic rule. Throws
    // CaptureError for a cell over 255 rows or columns.
    GlyphCell measureCell(bool italic);
    // The cell of the current font by the upright or italic rule, grown to hold the ink of
    // every one of `codes` on their common baseline; ink left of or above the font's cell
    // moves every glyph right or down. Throws CaptureError for a cell over 255 rows or
    // columns.
    GlyphCell measureInkCell(bool italic, const std::vector<unsigned char>& codes);
    // The box around the ink of `code`, in pixels from the corner of the font's cell.
    // A rasteriser that can only draw is read back from the surface, where no ink
    // lies left of or above the corner.
    InkBounds inkBox(unsigned char code);
    // Measures the cell, sizes `glyph` to it and empties every cell. Throws
    // CaptureError (nothing changed) for a cell over 255 rows or columns. A character
    // on the surface is drawn again at the corner of this cell.
    GlyphCell fit(bool italic, CellGrid& glyph);
    // Writes "*" into the cells whose pixel is ink, for the top-left width x height
    // pixels; every other cell keeps its text.
    void scan(int height, int width, CellGrid& glyph) const;
    // Makes `ink` width x height and exactly the ink of those pixels.
    void scan(int height, int width, InkGrid& ink) const;

    Rgb ReadPixelRGB(int x, int y) const;

    // draw, fit, scan in one go.
    GlyphCell captureChain(unsigned char code, bool italic, CellGrid& glyph);
    // The ink of one character at a cell measured before, as draw and scan would give
    // it, one bit a cell as the glyph cache keeps it; the surface is drawn on only when
    // the rasteriser cannot tell the ink directly. True when the glyph has ink beyond the
    // cell, which is lost (known only where the rasteriser tells the ink directly).
    bool captureInk(unsigned char code, const GlyphCell& cell, InkBits& ink);

    Rasteriser& rasteriser() { return *rasteriser_; }
    const Rasteriser& rasteriser() const { return *rasteriser_; }

  private:
    // Moves the cell corner of later draws; a character on the surface is drawn again.
    void placeCorner(int x, int y);

    std::unique_ptr<Rasteriser> rasteriser_;
    int shownCode_ = -1; // the code on the surface, -1 when unknown
    int cornerX_ = 0;
    int cornerY_ = 0;
};

} // namespace zw
