#pragma once
// Edits at the four edges of a glyph: repeating the overlay's edge changes on one
// character, and bringing an overlay to the blank edges a build asks for. Both use
// the guarded line edits, so no ink is ever cut away.

#include "model/blank_edges.h"
#include "model/ink_grid.h"

#include <functional>
#include <optional>

namespace zw {

// Blank rows or columns wanted at each edge; unset keeps what the overlay has.
struct EdgeTargets {
    std::optional<int> top;
    std::optional<int> bottom;
    std::optional<int> left;
    std::optional<int> right;
};

struct ReplayCount {
    int rowEdits = 0;
    int colEdits = 0;
    int refused = 0;
};

// Repeats the differences between the original and changed edge counts (taken as the
// one-byte values they are in the font text) on one character: first every deletion
// (top, bottom, left, right), then every insertion in the same order. Each step works
// at the edge line as it is then, so blank lines added at the bottom (right) always go
// below (right of) the last one. A refused step changes nothing; `refused` is called
// and the series goes on.
ReplayCount ReplayEdgeEdits(InkGrid& working, const BlankEdges& original, const BlankEdges& changed,
                            const std::function<void()>& refused = {});

// Deletes blank lines at an edge, or inserts blank ones there, one at a time, until
// the edge has the count wanted, in the order top, bottom, left, right. On an overlay
// without ink the top and bottom counts (left and right) are one and the same, so
// the later of the two wins.
void ReachEdges(InkGrid& overlay, const EdgeTargets& targets);

} // namespace zw
