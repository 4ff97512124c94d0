#include "model/blank_edges.h"

namespace zw {

bool RowHasInk(const CellGrid& grid, int r) {
    return grid.findInRow(r, "*") >= 0;
}

bool ColHasInk(const CellGrid& grid, int c) {
    return grid.findInCol(c, "*") >= 0;
}

// Each search stops at the far edge when nothing is inked, which is why a blank
// grid counts RowCount - 1 (not RowCount) blank rows from either side.
int CountBlankTop(const CellGrid& grid) {
    int r = 0;
    while (r < grid.rowCount() - 1 && !RowHasInk(grid, r)) {
        ++r;
    }
    return r;
}

int CountBlankBottom(const CellGrid& grid) {
    int r = grid.rowCount() - 1;
    while (r > 0 && !RowHasInk(grid, r)) {
        --r;
    }
    return grid.rowCount() - 1 - r;
}

int CountBlankLeft(const CellGrid& grid) {
    int c = 0;
    while (c < grid.colCount() - 1 && !ColHasInk(grid, c)) {
        ++c;
    }
    return c;
}

int CountBlankRight(const CellGrid& grid) {
    int c = grid.colCount() - 1;
    while (c > 0 && !ColHasInk(grid, c)) {
        --c;
    }
    return grid.colCount() - 1 - c;
}

BlankEdges CountBlankEdges(const CellGrid& grid) {
    return {CountBlankTop(grid), CountBlankBottom(grid), CountBlankLeft(grid),
            CountBlankRight(grid)};
}

} // namespace zw
