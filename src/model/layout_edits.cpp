#include "model/layout_edits.h"

#include <cstdint>

namespace zw {

namespace {

bool rowHasInk(const CellGrid& grid, int r) {
    for (int c = 0; c < grid.colCount(); ++c) {
        if (grid.isInk(c, r)) {
            return true;
        }
    }
    return false;
}

bool colHasInk(const CellGrid& grid, int c) {
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.isInk(c, r)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DeleteCurrentRow(CellGrid& grid) {
    const int r = grid.currentRow();
    if (rowHasInk(grid, r)) {
        return false;
    }
    DeleteGridRow(grid, static_cast<std::uint16_t>(r));
    return true;
}

bool DeleteCurrentCol(CellGrid& grid) {
    const int c = grid.currentCol();
    if (colHasInk(grid, c)) {
        return false;
    }
    DeleteGridCol(grid, static_cast<std::uint16_t>(c));
    return true;
}

// Inserting at an inner inked line would split the glyph; at the first or the last
// line the blank line lands outside the ink, so those always pass.
bool InsertAtCurrentRow(CellGrid& grid) {
    const int r = grid.currentRow();
    if (r > 0 && r < grid.rowCount() - 1 && rowHasInk(grid, r)) {
        return false;
    }
    InsertGridRow(grid, static_cast<std::uint16_t>(r));
    return true;
}

bool InsertAtCurrentCol(CellGrid& grid) {
    const int c = grid.currentCol();
    if (c > 0 && c < grid.colCount() - 1 && colHasInk(grid, c)) {
        return false;
    }
    InsertGridCol(grid, static_cast<std::uint16_t>(c));
    return true;
}

} // namespace zw
