#include "capture/overlay.h"

#include "model/char_tables.h"

#include <stdexcept>
#include <string>

namespace zw {

int RunOverlay(GlyphCapture& capture, const CellGrid& rangeTable, CellGrid& glyph,
               CellGrid& working, const OverlayRun& run) {
    const GlyphSource chain = [&capture, italic = run.italic](int drawnCode, CellGrid& target) {
        capture.captureChain(static_cast<unsigned char>(drawnCode), italic, target);
    };
    return RunOverlay(chain, rangeTable, glyph, working, run);
}

int RunOverlay(const GlyphSource& source, const CellGrid& rangeTable, CellGrid& glyph,
               CellGrid& working, const OverlayRun& run) {
    if (run.from <= run.to && (run.from < 0 || run.to > kLastCode)) {
        throw std::out_of_range("overlay range " + std::to_string(run.from) + ".." +
                                std::to_string(run.to) + " lies outside the codes 0..255");
    }
    int currentCode = -1;
    for (int code = run.from; code <= run.to; ++code) {
        if (run.beforeCharacter) {
            run.beforeCharacter(code);
        }
        currentCode = DrawnCode(rangeTable, run.from, code);
        source(currentCode, glyph);
        for (int r = 0; r < glyph.rowCount(); ++r) {
            // Blank rows, and the blanks before a row's first ink, are passed over at once.
            const int firstInk = glyph.findInRow(r, "*");
            if (firstInk < 0) {
                continue;
            }
            for (int c = firstInk; c < glyph.colCount(); ++c) {
                if (glyph.isInk(c, r)) {
                    working.setCell(c, r, "*");
                }
            }
        }
    }
    return currentCode;
}

} // namespace zw
