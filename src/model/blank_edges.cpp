#include "model/blank_edges.h"

namespace zw {

BlankEdges CountBlankEdges(const InkGrid& grid) {
    const int lastRow = grid.height() - 1;
    const int lastCol = grid.width() - 1;
    BlankEdges edges;
    while (edges.top < lastRow && !grid.rowHasInk(edges.top)) {
        ++edges.top;
    }
    while (edges.bottom < lastRow && !grid.rowHasInk(lastRow - edges.bottom)) {
        ++edges.bottom;
    }
    while (edges.left < lastCol && !grid.colHasInk(edges.left)) {
        ++edges.left;
    }
    while (edges.right < lastCol && !grid.colHasInk(lastCol - edges.right)) {
        ++edges.right;
    }
    return edges;
}

} // namespace zw
