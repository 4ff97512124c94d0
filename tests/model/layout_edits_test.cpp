#include "model/blank_edges.h"
#include "model/layout_edits.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace zw {
namespace {

using testing::GridFromRows;
using testing::RowsOf;

// Each case: a grid, the current row, an edit; whether it is carried out and the rows after.
TEST(LayoutEdits, RowEditsAreGuardedAgainstInk) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int currentRow;
        std::function<bool(CellGrid&)> edit;
        bool carriedOut;
        std::vector<std::string> after;
        int currentAfter;
    };
    const std::vector<std::string> glyph = {"...", ".*.", "...", ".*."};
    const Case cases[] = {
        {"delete a row with ink", glyph, 1, DeleteCurrentRow, false, glyph, 1},
        {"delete a blank inner row", glyph, 2, DeleteCurrentRow, true, {"...", ".*.", ".*."}, 2},
        {"delete the blank top row", glyph, 0, DeleteCurrentRow, true, {".*.", "...", ".*."}, 0},
        {"insert at row 0 with ink",
         {".*.", "..."},
         0,
         InsertAtCurrentRow,
         true,
         {"...", ".*.", "..."},
         0},
        {"insert at the last row with ink",
         glyph,
         3,
         InsertAtCurrentRow,
         true,
         {"...", ".*.", "...", ".*.", "..."},
         3},
        {"insert at an inner row with ink", glyph, 1, InsertAtCurrentRow, false, glyph, 1},
        {"insert below a blank inner row",
         glyph,
         2,
         InsertAtCurrentRow,
         true,
         {"...", ".*.", "...", "...", ".*."},
         2},
        {"insert on a one-row grid with ink", {"*"}, 0, InsertAtCurrentRow, true, {".", "*"}, 0},
        {"delete the blank only row", {".."}, 0, DeleteCurrentRow, true, {".."}, 0},
        {"lookalikes do not guard", {"x", "."}, 0, DeleteCurrentRow, true, {"."}, 0},
    };
    for (const Case& c : cases) {
        CellGrid grid = GridFromRows(c.rows);
        grid.setCurrentRow(c.currentRow);
        EXPECT_EQ(c.edit(grid), c.carriedOut) << c.name;
        EXPECT_EQ(RowsOf(grid), c.after) << c.name;
        EXPECT_EQ(grid.currentRow(), c.currentAfter) << c.name;
    }
}

TEST(LayoutEdits, ASecondInsertAtTheFormerLastInkedRowIsRefused) {
    CellGrid grid = GridFromRows({"...", ".*."});
    grid.setCurrentRow(1);
    ASSERT_TRUE(InsertAtCurrentRow(grid));
    EXPECT_EQ(CountBlankBottom(grid), 1);
    EXPECT_FALSE(InsertAtCurrentRow(grid));
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{"...", ".*.", "..."}));
}

TEST(LayoutEdits, ColumnEditsMirrorTheRowEdits) {
    CellGrid grid = GridFromRows({"..*.*", "....."});
    grid.setCurrentCol(2);
    EXPECT_FALSE(DeleteCurrentCol(grid)) << "inked column";
    EXPECT_FALSE(InsertAtCurrentCol(grid)) << "inked inner column";
    grid.setCurrentCol(1);
    EXPECT_TRUE(DeleteCurrentCol(grid));
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{".*.*", "...."}));
    grid.setCurrentCol(3); // last column, inked
    EXPECT_TRUE(InsertAtCurrentCol(grid));
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{".*.*.", "....."}));
    EXPECT_EQ(grid.currentCol(), 3);
    EXPECT_FALSE(InsertAtCurrentCol(grid)) << "the former last column is inner now";
    grid.setCurrentCol(0);
    EXPECT_TRUE(InsertAtCurrentCol(grid));
    EXPECT_EQ(RowsOf(grid), (std::vector<std::string>{"..*.*.", "......"}));
}

} // namespace
} // namespace zw
