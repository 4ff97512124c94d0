#pragma once
// The glyphs of a range captured once each, kept as ink bits by the code drawn,
// so the overlay and the conversion of one command-line run share a single pass
// of the capture chain (a glyph depends on nothing but the font and the code). A byte
// a cell rather than a grid of texts: at 72 pt those grids would take tens of megabytes
// for a whole range, and copying them back costs more than the capture.

#include "capture/glyph_capture.h"
#include "model/cell_grid.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zw {

class RangeGlyphs {
  public:
    RangeGlyphs(GlyphCapture& capture, bool italic) : capture_(capture), italic_(italic) {}

    // Gives `glyph` the cell's size and exactly the glyph's ink, as the chain would.
    void copyTo(int drawnCode, CellGrid& glyph);

  private:
    struct Ink {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> cells; // row-major, 1 for ink
    };
    const Ink& inkOf(int drawnCode);

    GlyphCapture& capture_;
    bool italic_;
    CellGrid scratch_{1, 1};
    std::map<int, Ink> glyphs_;
};

} // namespace zw
