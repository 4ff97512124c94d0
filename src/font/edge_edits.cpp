#include "font/edge_edits.h"

#include "model/layout_edits.h"

namespace zw {

namespace {

enum class Edge { Top, Bottom, Left, Right };

// One edge of a glyph: its lines, which of them lies at the edge, and the edits there.
struct EdgeSide {
    Edge edge;
    bool rows;
    bool far; // the last line rather than line 0
    LineEdit remove;
    LineEdit insert;
};

constexpr EdgeSide kSides[] = {
    {Edge::Top, true, false, LineEdit::DeleteRow, LineEdit::InsertRow},
    {Edge::Bottom, true, true, LineEdit::DeleteRow, LineEdit::InsertRow},
    {Edge::Left, false, false, LineEdit::DeleteCol, LineEdit::InsertCol},
    {Edge::Right, false, true, LineEdit::DeleteCol, LineEdit::InsertCol},
};

int CountOf(const BlankEdges& edges, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return edges.top;
    case Edge::Bottom:
        return edges.bottom;
    case Edge::Left:
        return edges.left;
    case Edge::Right:
        return edges.right;
    }
    return 0;
}

const std::optional<int>& TargetOf(const EdgeTargets& targets, Edge edge) {
    switch (edge) {
    case Edge::Top:
        return targets.top;
    case Edge::Bottom:
        return targets.bottom;
    case Edge::Left:
        return targets.left;
    case Edge::Right:
        break;
    }
    return targets.right;
}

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
            const int from = CountOf(original, side.edge) & 0xFF;
            const int to = CountOf(changed, side.edge) & 0xFF;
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
        const std::optional<int>& wanted = TargetOf(targets, side.edge);
        if (!wanted) {
            continue;
        }
        while (CountOf(CountBlankEdges(overlay), side.edge) > *wanted && Lines(overlay, side) > 1) {
            if (!EditLine(overlay, side.remove, EdgeLine(overlay, side))) {
                break;
            }
        }
        while (CountOf(CountBlankEdges(overlay), side.edge) < *wanted) {
            EditLine(overlay, side.insert, EdgeLine(overlay, side));
        }
    }
}

} // namespace zw
