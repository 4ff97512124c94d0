#include "model/cell_grid.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace zw {
namespace {

using testing::GridFromRows;
using testing::RowsOf;

// A grid whose every cell names its own place, so moved and lost cells show.
CellGrid NumberedGrid(int cols, int rows) {
    CellGrid grid(cols, rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            grid.setCell(c, r, std::to_string(c) + "," + std::to_string(r));
        }
    }
    return grid;
}

TEST(CellGridResize, ShrinkAndGrowBackLeavesTheReturningRowsBlank) {
    CellGrid grid = NumberedGrid(20, 20);
    grid.setRowCount(17);
    grid.setRowCount(20);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 20; ++c) {
            const std::string expected = r < 17 ? std::to_string(c) + "," + std::to_string(r) : "";
            EXPECT_EQ(grid.cell(c, r), expected) << c << "," << r;
        }
    }
}

TEST(CellGridResize, CurrentCellFollowsTheLastRowOrColumnOnlyWhenItFallsOutside) {
    struct Case {
        const char* name;
        int newCols, newRows;
        int expectCol, expectRow;
    };
    const Case cases[] = {
        {"rows shrink past current", 20, 17, 5, 16},
        {"columns shrink but keep current", 10, 17, 5, 16},
        {"columns shrink past current", 3, 20, 2, 19},
        {"growing keeps it", 30, 30, 5, 19},
        {"zero counts give one row and column", 0, 0, 0, 0},
        {"negative counts give one", -4, -7, 0, 0},
    };
    for (const Case& c : cases) {
        CellGrid grid(20, 20);
        grid.setCurrentCol(5);
        grid.setCurrentRow(19);
        grid.setColCount(c.newCols);
        grid.setRowCount(c.newRows);
        EXPECT_EQ(grid.colCount(), std::max(c.newCols, 1)) << c.name;
        EXPECT_EQ(grid.rowCount(), std::max(c.newRows, 1)) << c.name;
        EXPECT_EQ(grid.currentCol(), c.expectCol) << c.name;
        EXPECT_EQ(grid.currentRow(), c.expectRow) << c.name;
    }
}

TEST(CellGridCells, OutsideTheGridReadsEmptyAndWritesAreIgnored) {
    CellGrid grid = NumberedGrid(20, 5);
    const CellGrid before = grid;
    for (auto [c, r] : {std::pair{20, 3}, {-1, 0}, {0, 5}, {3, -1}}) {
        EXPECT_EQ(grid.cell(c, r), "") << c << "," << r;
        grid.setCell(c, r, "*");
    }
    EXPECT_EQ(grid, before);
}

TEST(CellGridCurrent, SettingOutsideIsRefusedAndChangesNothing) {
    CellGrid grid(4, 3);
    grid.setCurrentCol(2);
    grid.setCurrentRow(1);
    EXPECT_THROW(grid.setCurrentRow(3), std::out_of_range);
    EXPECT_THROW(grid.setCurrentRow(-1), std::out_of_range);
    EXPECT_THROW(grid.setCurrentCol(4), std::out_of_range);
    EXPECT_EQ(grid.currentCol(), 2);
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST(CellGridCurrent, NewGridStartsOnTheFirstCellThatIsNoHeader) {
    EXPECT_EQ(CellGrid(20, 20).currentRow(), 0);
    const CellGrid ansi(224, 2, 0, 1);
    EXPECT_EQ(ansi.currentCol(), 0);
    EXPECT_EQ(ansi.currentRow(), 1);
    const CellGrid analysis(3, 5, 1, 1);
    EXPECT_EQ(analysis.currentCol(), 1);
    EXPECT_EQ(analysis.currentRow(), 1);
}

TEST(CellGridInk, OnlyAStarAloneIsInk) {
    CellGrid lookalikes(4, 1);
    lookalikes.setCell(0, 0, "**");
    lookalikes.setCell(1, 0, " *");
    lookalikes.setCell(2, 0, "* ");
    lookalikes.setCell(3, 0, "*");
    EXPECT_FALSE(lookalikes.isInk(0, 0));
    EXPECT_FALSE(lookalikes.isInk(1, 0));
    EXPECT_FALSE(lookalikes.isInk(2, 0));
    EXPECT_TRUE(lookalikes.isInk(3, 0));
}

TEST(CellGridCopy, CopiesTheSmallerCountOfCellsAndKeepsTheRest) {
    CellGrid wide = NumberedGrid(12, 2);
    CellGrid narrow(10, 1);
    narrow.copyRow(0, wide, 1);
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(narrow.cell(c, 0), std::to_string(c) + ",1");
    }

    CellGrid target = NumberedGrid(12, 1);
    const CellGrid source(10, 1); // all empty
    target.copyRow(0, source, 0);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(target.cell(c, 0), c < 10 ? "" : std::to_string(c) + ",0") << c;
    }

    CellGrid tall = NumberedGrid(2, 8);
    CellGrid shortGrid(1, 5);
    shortGrid.copyCol(0, tall, 1);
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(shortGrid.cell(0, r), "1," + std::to_string(r));
    }
}

TEST(CellGridCopy, CopiesAndClearsNeverMoveTheCurrentCell) {
    CellGrid grid = NumberedGrid(4, 4);
    grid.setCurrentCol(2);
    grid.setCurrentRow(3);
    grid.copyRow(0, grid, 1);
    grid.copyCol(0, grid, 1);
    grid.clearRow(1);
    grid.clearCol(1);
    EXPECT_EQ(grid.currentCol(), 2);
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(RowsOf(grid)[1], "....");
}

// The row operations, each checked on a 10-row grid against the rows it must leave
// and where the current row must land; the column twins run on the transposed grid.
struct LineCase {
    const char* name;
    std::function<void(CellGrid&, std::uint16_t)> rowOp;
    std::function<void(CellGrid&, std::uint16_t)> colOp;
    int index;
    int repeat;                   // the operation run on the current line again
    std::vector<int> expectLines; // which former line each line now holds; -1 blank
    int expectCurrent;
};

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) {
        v.push_back(i);
    }
    return v;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CellGridLineOperations, MoveLinesAndTheCurrentLineAsTheEditsNeed) {
    const LineCase cases[] = {
        {"delete inner", DeleteGridRow, DeleteGridCol, 3, 0, Join(Range(0, 2), Range(4, 9)), 3},
        {"delete first", DeleteGridRow, DeleteGridCol, 0, 0, Range(1, 9), 0},
        {"delete first twice", DeleteGridRow, DeleteGridCol, 0, 1, Range(2, 9), 0},
        {"delete last", DeleteGridRow, DeleteGridCol, 9, 0, Range(0, 8), 8},
        {"delete last twice", DeleteGridRow, DeleteGridCol, 9, 1, Range(0, 7), 7},
        {"insert first", InsertGridRow, InsertGridCol, 0, 0, Join({-1}, Range(0, 9)), 0},
        {"insert first twice", InsertGridRow, InsertGridCol, 0, 1, Join({-1, -1}, Range(0, 9)), 0},
        {"insert inner", InsertGridRow, InsertGridCol, 4, 0,
         Join(Join(Range(0, 4), {-1}), Range(5, 9)), 4},
        {"insert last", InsertGridRow, InsertGridCol, 9, 0, Join(Range(0, 9), {-1}), 9},
        {"insert last twice", InsertGridRow, InsertGridCol, 9, 1, Join(Range(0, 9), {-1, -1}), 9},
    };
    for (const LineCase& lc : cases) {
        for (bool rows : {true, false}) {
            const std::string label = std::string(lc.name) + (rows ? " (rows)" : " (columns)");
            CellGrid grid = rows ? NumberedGrid(3, 10) : NumberedGrid(10, 3);
            auto& op = rows ? lc.rowOp : lc.colOp;
            op(grid, static_cast<std::uint16_t>(lc.index));
            for (int i = 0; i < lc.repeat; ++i) {
                op(grid, static_cast<std::uint16_t>(rows ? grid.currentRow() : grid.currentCol()));
            }
            const int lines = rows ? grid.rowCount() : grid.colCount();
            ASSERT_EQ(lines, static_cast<int>(lc.expectLines.size())) << label;
            for (int line = 0; line < lines; ++line) {
                const int former = lc.expectLines[static_cast<std::size_t>(line)];
                for (int across = 0; across < 3; ++across) {
                    const int c = rows ? across : line;
                    const int r = rows ? line : across;
                    const std::string expected =
                        former < 0 ? ""
                                   : (rows ? std::to_string(c) + "," + std::to_string(former)
                                           : std::to_string(former) + "," + std::to_string(r));
                    EXPECT_EQ(grid.cell(c, r), expected) << label << " at " << c << "," << r;
                }
            }
            EXPECT_EQ(rows ? grid.currentRow() : grid.currentCol(), lc.expectCurrent) << label;
        }
    }
}

TEST(CellGridLineOperations, DeletingTheOnlyLineChangesNothing) {
    CellGrid oneRow = GridFromRows({"ab"});
    DeleteGridRow(oneRow, 0);
    EXPECT_EQ(RowsOf(oneRow), std::vector<std::string>{"ab"});
    CellGrid oneCol = GridFromRows({"a", "b"});
    DeleteGridCol(oneCol, 0);
    EXPECT_EQ(RowsOf(oneCol), (std::vector<std::string>{"a", "b"}));
}

TEST(CellGridLineOperations, AnIndexOutsideTheGridIsRefusedBeforeAnythingChanges) {
    CellGrid grid = NumberedGrid(4, 3);
    grid.setCurrentRow(1);
    const CellGrid before = grid;
    EXPECT_THROW(DeleteGridRow(grid, 3), std::out_of_range);
    EXPECT_THROW(InsertGridRow(grid, 3), std::out_of_range);
    EXPECT_THROW(DeleteGridCol(grid, 4), std::out_of_range);
    EXPECT_THROW(InsertGridCol(grid, 9), std::out_of_range);
    EXPECT_EQ(grid, before);
}

} // namespace
} // namespace zw
