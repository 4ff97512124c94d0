#include "app/cli/edge_wish.h"

#include "model/blank_edges.h"
#include "model/layout_edits.h"

namespace zw {

namespace {

// One edge of the grid: how to count its blank lines, how to make its line
// current, and the edits on that line.
struct EdgeOps {
    int (*count)(const CellGrid&);
    void (*makeCurrent)(CellGrid&);
    bool (*remove)(CellGrid&);
    bool (*insert)(CellGrid&);
    int (*lines)(const CellGrid&);
};

void Reach(CellGrid& grid, const EdgeOps& ops, int wanted) {
    while (ops.count(grid) > wanted && ops.lines(grid) > 1) {
        ops.makeCurrent(grid);
        if (!ops.remove(grid)) {
            return;
        }
    }
    while (ops.count(grid) < wanted) {
        ops.makeCurrent(grid);
        ops.insert(grid);
    }
}

int Rows(const CellGrid& grid) {
    return grid.rowCount();
}
int Cols(const CellGrid& grid) {
    return grid.colCount();
}

} // namespace

void EditOverlayEdges(CellGrid& overlay, const EdgeWish& wish) {
    const EdgeOps top{CountBlankTop, [](CellGrid& g) { g.setCurrentRow(0); }, DeleteCurrentRow,
                      InsertAtCurrentRow, Rows};
    const EdgeOps bottom{CountBlankBottom, [](CellGrid& g) { g.setCurrentRow(g.rowCount() - 1); },
                         DeleteCurrentRow, InsertAtCurrentRow, Rows};
    const EdgeOps left{CountBlankLeft, [](CellGrid& g) { g.setCurrentCol(0); }, DeleteCurrentCol,
                       InsertAtCurrentCol, Cols};
    const EdgeOps right{CountBlankRight, [](CellGrid& g) { g.setCurrentCol(g.colCount() - 1); },
                        DeleteCurrentCol, InsertAtCurrentCol, Cols};
    if (wish.top) {
        Reach(overlay, top, *wish.top);
    }
    if (wish.bottom) {
        Reach(overlay, bottom, *wish.bottom);
    }
    if (wish.left) {
        Reach(overlay, left, *wish.left);
    }
    if (wish.right) {
        Reach(overlay, right, *wish.right);
    }
}

} // namespace zw
