#include "app/cli/range_glyphs.h"

namespace zw {

const RangeGlyphs::Ink& RangeGlyphs::inkOf(int drawnCode) {
    const auto found = glyphs_.find(drawnCode);
    if (found != glyphs_.end()) {
        return found->second;
    }
    capture_.captureChain(static_cast<unsigned char>(drawnCode), italic_, scratch_);
    Ink ink;
    ink.width = scratch_.colCount();
    ink.height = scratch_.rowCount();
    ink.cells.resize(static_cast<std::size_t>(ink.width) * static_cast<std::size_t>(ink.height));
    for (int r = 0; r < ink.height; ++r) {
        for (int c = 0; c < ink.width; ++c) {
            ink.cells[static_cast<std::size_t>(r * ink.width + c)] = scratch_.isInk(c, r) ? 1 : 0;
        }
    }
    return glyphs_.emplace(drawnCode, std::move(ink)).first->second;
}

void RangeGlyphs::copyTo(int drawnCode, CellGrid& glyph) {
    const Ink& ink = inkOf(drawnCode);
    glyph.setColCount(ink.width);
    glyph.setRowCount(ink.height);
    glyph.clearAll();
    for (int r = 0; r < ink.height; ++r) {
        for (int c = 0; c < ink.width; ++c) {
            if (ink.cells[static_cast<std::size_t>(r * ink.width + c)] != 0) {
                glyph.setCell(c, r, "*");
            }
        }
    }
}

} // namespace zw
