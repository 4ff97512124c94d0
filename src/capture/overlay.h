#pragma once
// The overlay of a character range: every character drawn, scanned and its ink
// added to the working grid, so that the common blank edges can be counted.

#include "capture/glyph_capture.h"
#include "model/cell_grid.h"

#include <functional>

namespace zw {

struct OverlayRun {
    int from = 32;
    int to = 255;
    bool italic = false;
    // Called at the start of each pass with the code about to be drawn; the window
    // lets its event loop run here and moves its progress bar.
    std::function<void(int code)> beforeCharacter;
};

// For each code from..to: the substitution by the space (the range table is read
// afresh every pass), the chain into `glyph`, and the union of its ink into
// `working`, which keeps its size and is never emptied here. Returns the last
// code drawn (CurrentCode after the run), or -1 when the range is empty.
int RunOverlay(GlyphCapture& capture, const CellGrid& rangeTable, CellGrid& glyph,
               CellGrid& working, const OverlayRun& run);

// The same overlay with the glyphs taken from `source`.
int RunOverlay(const GlyphSource& source, const CellGrid& rangeTable, CellGrid& glyph,
               CellGrid& working, const OverlayRun& run);

} // namespace zw
