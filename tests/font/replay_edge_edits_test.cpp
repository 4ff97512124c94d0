#include "font/conversion.h"

#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::GridFromRows;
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
        CellGrid working = GridFromRows(c.glyph);
        int rowEdits = 0;
        int colEdits = 0;
        int refused = 0;
        ConversionCallbacks callbacks;
        callbacks.editCarriedOut = [&](bool rowEdit) { ++(rowEdit ? rowEdits : colEdits); };
        callbacks.editRefused = [&] { ++refused; };
        ReplayEdgeEdits(working, c.original, c.changed, callbacks);
        EXPECT_EQ(RowsOf(working), c.expected);
        EXPECT_EQ(rowEdits, c.rowEdits);
        EXPECT_EQ(colEdits, c.colEdits);
        EXPECT_EQ(refused, c.refused);
    }
}

TEST(ReplayEdgeEdits, RunsWithoutCallbacks) {
    CellGrid working = GridFromRows({"*", "."});
    ReplayEdgeEdits(working, {0, 1, 0, 0}, {1, 0, 0, 0}, {});
    EXPECT_EQ(RowsOf(working), (std::vector<std::string>{".", "*"}));
}

struct CopyCase {
    const char* name;
    std::vector<std::string> working;
};

TEST(CopyGlyphToWorking, GivesTheWorkingGridTheGlyphsSizeAndEveryCell) {
    const std::vector<std::string> glyph = {".*.", "*x*", "..."};
    const CopyCase cases[] = {
        {"larger grid with ink everywhere", {"****", "****", "****", "****"}},
        {"smaller grid", {"*"}},
        {"same size", {"***", "...", "***"}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CellGrid working = GridFromRows(c.working);
        CopyGlyphToWorking(GridFromRows(glyph), working);
        EXPECT_EQ(RowsOf(working), glyph);
    }
}

} // namespace
} // namespace zw
