#include "font/edge_edits.h"

#include "model/layout_edits.h"

namespace zw {

namespace {

// One edge of a glyph: its count, its target, its lines, which of them lies at the
// edge, and the edits there.
struct EdgeSide {
    int BlankEdges::*count;
    std::optional<int> EdgeTargets::*target;
    bool rows;
    bool far; // the last line rather than line 0
    LineEdit remove;
    LineEdit insert;
};

constexpr EdgeSide kSides[] = {
    {&BlankEdges::top, &EdgeTargets::top, true, false, LineEdit::DeleteRow, LineEdit::InsertRow},
    {&BlankEdges::bottom, &EdgeTargets::bottom, true, true, LineEdit::DeleteRow,
     LineEdit::InsertRow},
    {&BlankEdges::left, &EdgeTargets::left, false, false, LineEdit::DeleteCol, LineEdit::InsertCol},
    {&BlankEdges::right, &EdgeTargets::right, false, true, LineEdit::DeleteCol,
     LineEdit::InsertCol},
};

int Lines(const InkGrid& grid, const EdgeSide& side) {
    return side.rows ? grid.height() : grid.width();
}

int EdgeLine(const InkGrid& grid, const EdgeSide& side) {
    return side.far ? Lines(grid, side) - 1 : 0;
}

} // namespace

ReplayCount ReplayEdgeEdits(InkGrid& working, const BlankEdges& original, const BlankEdges& changed,
                            const std::function<void()>& refused) {
    ReplayCount count;
    for (const bool insert : {false, true}) {
        for (const EdgeSide& side : kSides) {
            const int from = original.*side.count & 0xFF;
            const int to = changed.*side.count & 0xFF;
            const int steps = insert ? to - from : from - to;
            for (int step = 0; step < steps; ++step) {
                if (EditLine(working, insert ? side.insert : side.remove,
                             EdgeLine(working, side))) {
                    ++(side.rows ? count.rowEdits : count.colEdits);
                } else {
                    ++count.refused;
                    if (refused) {
                        refused();
                    }
                }
            }
        }
    }
    return count;
}

void ReachEdges(InkGrid& overlay, const EdgeTargets& targets) {
    for (const EdgeSide& side : kSides) {
        const std::optional<int>& wanted = targets.*side.target;
        if (!wanted) {
            continue;
        }
        while (CountBlankEdges(overlay).*side.count > *wanted && Lines(overlay, side) > 1) {
            if (!EditLine(overlay, side.remove, EdgeLine(overlay, side))) {
                break;
            }
        }
        while (CountBlankEdges(overlay).*side.count < *wanted) {
            EditLine(overlay, side.insert, EdgeLine(overlay, side));
        }
    }
}

} // namespace zw
