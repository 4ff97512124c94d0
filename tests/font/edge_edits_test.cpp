#include "font/edge_edits.h"

#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

struct ReplayCase {
    const char* name;
    std::vector<std::string> glyph;
    BlankEdges original; // top, bottom, left, right
    BlankEdges changed;
    std::vector<std::string> expected;
    int rowEdits;
    int colEdits;
    int refused;
};

TEST(ReplayEdgeEdits, RepeatsTheEdgeDifferencesOnOneGlyph) {
    const ReplayCase cases[] = {
        {"equal counts run no step",
         {"....", ".*..", "...."},
         {1, 1, 1, 2},
         {1, 1, 1, 2},
         {"....", ".*..", "...."},
         0,
         0,
         0},
        {"two top rows deleted",
         {"...", "...", "*.*", ".*."},
         {2, 0, 0, 0},
         {0, 0, 0, 0},
         {"*.*", ".*."},
         2,
         0,
         0},
        {"bottom rows deleted from the bottom up",
         {"*.", ".*", "..", ".."},
         {0, 2, 0, 0},
         {0, 1, 0, 0},
         {"*.", ".*", ".."},
         1,
         0,
         0},
        {"left and right columns deleted",
         {"..*...", "..*.*."},
         {0, 0, 2, 1},
         {0, 0, 1, 0},
         {".*..", ".*.*"},
         0,
         2,
         0},
        {"two top rows deleted, one left column inserted",
         {"...", "...", "*.*", ".*."},
         {2, 0, 0, 0},
         {0, 0, 1, 0},
         {".*.*", "..*."},
         2,
         1,
         0},
        {"rows inserted at the top",
         {"**"},
         {0, 0, 0, 0},
         {2, 0, 0, 0},
         {"..", "..", "**"},
         2,
         0,
         0},
        {"rows at the bottom appended below an inked last row",
         {".*", "**"},
         {0, 0, 0, 0},
         {0, 3, 0, 0},
         {".*", "**", "..", "..", ".."},
         3,
         0,
         0},
        {"columns at the right appended beside an inked last column",
         {"*.*", ".**"},
         {0, 0, 0, 0},
         {0, 0, 0, 2},
         {"*.*..", ".**.."},
         0,
         2,
         0},
        {"columns at the left inserted", {"*"}, {0, 0, 0, 0}, {0, 0, 2, 0}, {"..*"}, 0, 2, 0},
        {"deletions before insertions, each edge on its own",
         {"..", "*.", "..", ".."},
         {1, 2, 0, 1},
         {2, 0, 1, 0},
         {"..", "..", ".*"},
         3,
         2,
         0},
        {"an inked top row refuses its deletion and the series goes on",
         {".", "*", "*"},
         {2, 0, 0, 0},
         {0, 0, 0, 0},
         {"*", "*"},
         1,
         0,
         1},
        {"an inked right column refuses every deletion",
         {".*"},
         {0, 0, 0, 2},
         {0, 0, 0, 0},
         {".*"},
         0,
         0,
         2},
        {"counts compare as one byte",
         {"..", "*."},
         {257, 0, 0, 0},
         {0, 0, 256, 0},
         {"*."},
         1,
         0,
         0},
    };
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        InkGrid working = InkFromRows(c.glyph);
        int refusals = 0;
        const ReplayCount count =
            ReplayEdgeEdits(working, c.original, c.changed, [&] { ++refusals; });
        EXPECT_EQ(RowsOf(working), c.expected);
        EXPECT_EQ(count.rowEdits, c.rowEdits);
        EXPECT_EQ(count.colEdits, c.colEdits);
        EXPECT_EQ(count.refused, c.refused);
        EXPECT_EQ(refusals, c.refused) << "one call for every refusal";
    }
}

TEST(ReplayEdgeEdits, RunsWithoutACallback) {
    InkGrid working = InkFromRows({"*", "."});
    ReplayEdgeEdits(working, {0, 1, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(RowsOf(working), (std::vector<std::string>{".", "*"}));
}

struct ReachCase {
    const char* name;
    std::vector<std::string> overlay;
    EdgeTargets targets;
    std::vector<std::string> expected;
};

TEST(ReachEdges, BringsEachEdgeAskedForToItsCount) {
    const std::vector<std::string> overlay = {"....", ".*..", "....", "...."};
    const ReachCase cases[] = {
        {"nothing asked", overlay, {}, overlay},
        {"trim all", overlay, {0, 0, 0, 0}, {"*"}},
        {"trim with a left margin", overlay, {0, 0, 2, 0}, {"..*"}},
        {"more at top and right",
         overlay,
         {3, {}, {}, 3},
         {".....", ".....", ".....", ".*...", ".....", "....."}},
        {"more at the bottom of an inked last row",
         {"..", ".*"},
         {{}, 2, {}, {}},
         {"..", ".*", "..", ".."}},
        // On a blank overlay both counts of a direction are the same number.
        {"a blank overlay: the later edge wins",
         {"...", "..."},
         {0, 3, {}, {}},
         {"...", "...", "...", "..."}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        InkGrid grid = InkFromRows(c.overlay);
        ReachEdges(grid, c.targets);
        EXPECT_EQ(RowsOf(grid), c.expected);
    }
}

} // namespace
} // namespace zw
