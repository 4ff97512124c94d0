#include "model/layout_edits.h"

#include "model/blank_edges.h"

#include <cstdint>

namespace zw {

bool DeleteCurrentRow(CellGrid& grid) {
    const int r = grid.currentRow();
    if (RowHasInk(grid, r)) {
        return false;
    }
    DeleteGridRow(grid, static_cast<std::uint16_t>(r));
    return true;
}

bool DeleteCurrentCol(CellGrid& grid) {
    const int c = grid.currentCol();
    if (ColHasInk(grid, c)) {
        return false;
    }
    DeleteGridCol(grid, static_cast<std::uint16_t>(c));
    return true;
}

// Inserting at an inner inked line would split the glyph; at the first or the last
// line the blank line lands outside the ink, so those always pass.
bool InsertAtCurrentRow(CellGrid& grid) {
    const int r = grid.currentRow();
    if (r > 0 && r < grid.rowCount() - 1 && RowHasInk(grid, r)) {
        return false;
    }
    InsertGridRow(grid, static_cast<std::uint16_t>(r));
    return true;
}

bool InsertAtCurrentCol(CellGrid& grid) {
    const int c = grid.currentCol();
    if (c > 0 && c < grid.colCount() - 1 && ColHasInk(grid, c)) {
        return false;
    }
    InsertGridCol(grid, static_cast<std::uint16_t>(c));
    return true;
}

} // namespace zw
