#pragma once
// The blank rows and columns the command line wants at each edge, and making the
// overlay so with the same guarded edits the window's buttons use.

#include "model/cell_grid.h"

#include <optional>

namespace zw {

struct EdgeWish {
    std::optional<int> top;
    std::optional<int> bottom;
    std::optional<int> left;
    std::optional<int> right;
};

// Deletes blank lines at an edge, or inserts blank ones there, one at a time, until
// the edge has the count wanted, in the order top, bottom, left, right. On an
// overlay without ink the top and bottom counts (left and right) are one and the
// same, so the later of the two wins.
void EditOverlayEdges(CellGrid& overlay, const EdgeWish& wish);

} // namespace zw
