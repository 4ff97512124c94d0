#pragma once
// The conversion of a whole character range into a BASCOM AVR font text: every
// character captured, the user's edge edits repeated on it, packed into one line.

#include "capture/glyph_capture.h"
#include "model/blank_edges.h"
#include "model/cell_grid.h"
#include "model/font_text.h"

#include <functional>
#include <string>
#include <vector>

namespace zw {

struct ConversionSettings {
    std::string labelName = "MyFont8x16"; // Windows-1252 bytes
    int height = 0;                       // H of the header (working grid height after edits)
    int width = 0;                        // W of the header
    int from = 32;
    int to = 255;
    bool italic = false;
    BlankEdges original; // as the overlay found them
    BlankEdges changed;  // after the user's edits
    ValueFormat format = ValueFormat::Dezimal;
};

struct ConversionCallbacks {
    // After the glyph of `code` (drawn as `drawnCode`) was copied into the working
    // grid, before the edge edits are repeated on it: the window updates its views
    // and lets its event loop run.
    std::function<void(int code, int drawnCode)> afterCopy;
    // After an edge edit was carried out on the working grid (rows or columns).
    std::function<void(bool rowEdit)> editCarriedOut;
    // An edge edit refused by the ink guard.
    std::function<void()> editRefused;
};

struct ConversionResult {
    std::vector<std::string> lines; // Windows-1252, without line ends
    // Codes whose ink did not fit the header's H x W and was left out.
    std::vector<int> cutInkCodes;
    // B x W over 255: the header's size field cannot hold it.
    bool sizeFieldOverflow = false;
    int lastDrawnCode = -1; // CurrentCode after the run
};

// The copy of the glyph grid into the working grid ("Zeichen übernehmen").
void CopyGlyphToWorking(const CellGrid& glyph, CellGrid& working);

// Repeats the differences between the original and changed edge counts on one
// character's working grid, in the eight series' order. Insertions at the bottom and
// right always append (the last row/column is made current before every step).
void ReplayEdgeEdits(CellGrid& working, const BlankEdges& original, const BlankEdges& changed,
                     const ConversionCallbacks& callbacks);

// The label line, "$asm", the header from settings.height and .width, one line per
// code from..to (none when to < from) and "$end asm". Every character line is packed
// at exactly height x width. A CaptureError of the chain (a cell over 255) passes
// through; the same inputs always give the same lines.
ConversionResult RunConversion(GlyphCapture& capture, const CellGrid& rangeTable, CellGrid& glyph,
                               CellGrid& working, const ConversionSettings& settings,
                               const ConversionCallbacks& callbacks = {});

// The same run with the glyphs taken from `source`.
ConversionResult RunConversion(const GlyphSource& source, const CellGrid& rangeTable,
                               CellGrid& glyph, CellGrid& working,
                               const ConversionSettings& settings,
                               const ConversionCallbacks& callbacks = {});

} // namespace zw
