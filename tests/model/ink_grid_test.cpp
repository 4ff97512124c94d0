#include "model/cell_grid.h"
#include "model/ink_grid.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <random>

namespace zw {
namespace {

using testing::GridFromRows;
using testing::InkFromRows;
using testing::RowsOf;

// The ink grid's line operations are the text grid's, on ink alone: random sequences
// of both from the same start must keep the same ink and size.
TEST(InkGrid, LineOperationsMatchTheTextGrids) {
    std::mt19937 random(20261216);
    for (int sequence = 0; sequence < 200; ++sequence) {
        const int width = 1 + static_cast<int>(random() % 5);
        const int height = 1 + static_cast<int>(random() % 5);
        CellGrid text(width, height);
        for (int r = 0; r < height; ++r) {
            for (int c = 0; c < width; ++c) {
                if (random() % 3 == 0) {
                    text.setCell(c, r, "*");
                }
            }
        }
        InkGrid ink = InkOf(text);
        for (int step = 0; step < 12; ++step) {
            const int kind = static_cast<int>(random() % 4);
            const bool rows = kind < 2;
            const int lines = rows ? text.rowCount() : text.colCount();
            const auto line = static_cast<std::uint16_t>(random() % static_cast<unsigned>(lines));
            switch (kind) {
            case 0:
                DeleteGridRow(text, line);
                ink.deleteRow(line);
                break;
            case 1:
                InsertGridRow(text, line);
                ink.insertRow(line);
                break;
            case 2:
                DeleteGridCol(text, line);
                ink.deleteCol(line);
                break;
            default:
                InsertGridCol(text, line);
                ink.insertCol(line);
                break;
            }
            ASSERT_EQ(ink, InkOf(text)) << "sequence " << sequence << ", step " << step;
        }
    }
}

// A copy is the same cells and size, into a grid of any size before; the copy and the
// original then change apart.
TEST(InkGrid, ACopyIsTheSameGridWhateverTheTargetWas) {
    const InkGrid glyph = InkFromRows({"*..*.", ".**..", "....*"});
    for (const InkGrid& before : {InkGrid(), InkGrid(5, 3), InkGrid(30, 20)}) {
        InkGrid copy = before;
        copy = glyph;
        EXPECT_EQ(copy, glyph);
        copy.set(1, 0);
        EXPECT_FALSE(glyph.ink(1, 0)) << "the original keeps its cells";
    }
    InkGrid same = glyph;
    const InkGrid& alias = same;
    same = alias;
    EXPECT_EQ(same, glyph) << "assigned to itself";
}

TEST(InkGrid, InkBoundsHoldEveryInkCell) {
    const struct {
        std::vector<std::string> rows;
        InkBounds bounds; // left, top, right, bottom
    } cases[] = {
        {{"....", "..*.", ".*..", "...."}, {1, 1, 2, 2}},
        {{"*...", "...*"}, {0, 0, 3, 1}},
        {{"....", "...."}, {4, 2, -1, -1}},
        // Wide rows are passed over eight blank cells at a time.
        {{"....................", "..........*.........", "...................."}, {10, 1, 10, 1}},
        {{"...................*", "........*.......*...", "*...................",
          "...................."},
         {0, 0, 19, 2}},
        {{"........................", "................*......."}, {16, 1, 16, 1}},
    };
    for (const auto& c : cases) {
        const InkBounds bounds = InkFromRows(c.rows).inkBounds();
        EXPECT_EQ(bounds.empty(), c.bounds.empty());
        EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
                  (std::vector<int>{c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}));
    }
}

TEST(InkGrid, ResizeKeepsTheInkInsideBothSizes) {
    InkGrid ink = InkFromRows({"*.*", ".*.", "*.*"});
    ink.resize(2, 4);
    EXPECT_EQ(RowsOf(ink), (std::vector<std::string>{"*.", ".*", "*.", ".."}));
    ink.resize(0, -3);
    EXPECT_EQ(RowsOf(ink), std::vector<std::string>{"*"}) << "a grid keeps one cell";
}

TEST(InkGrid, OnlyTheExactTextStarIsInkAndShowingWritesExactlyTheInk) {
    CellGrid shown = GridFromRows({"x*.", "...", ".*."});
    shown.setCell(0, 1, "**");
    shown.setCell(2, 1, " *");
    EXPECT_EQ(RowsOf(InkOf(shown)), (std::vector<std::string>{".*.", "...", ".*."}));

    shown.setCurrentRow(2);
    ShowInk(InkFromRows({"..*", "*.."}), shown);
    EXPECT_EQ(testing::RowsOf(shown), (std::vector<std::string>{"..*", "*.."}));
    EXPECT_EQ(shown.currentRow(), 1) << "the current row follows the last row";
}

} // namespace
} // namespace zw
