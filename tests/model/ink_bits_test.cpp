#include "model/ink_bits.h"

#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

// Ink that follows no byte or word pattern: rows of any width end anywhere in a byte.
InkGrid Scattered(int width, int height, int seed) {
    InkGrid ink(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            ink.set(c, r, (r * 7 + c * 3 + seed) % 5 == 0 || (c + seed) % 11 == 10);
        }
    }
    return ink;
}

std::vector<std::string> RowsOf(const InkBits& bits) {
    std::vector<std::string> rows;
    for (int r = 0; r < bits.height(); ++r) {
        std::string row;
        for (int c = 0; c < bits.width(); ++c) {
            row += bits.ink(c, r) ? '*' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Packed and unpacked again, every cell comes back: into a new grid, into a grid of the
// same size whose old ink must not show through, and into a grid of another size.
TEST(InkBits, KeepsEveryCellOfAGrid) {
    for (const int width : {1, 3, 7, 8, 9, 15, 16, 17, 63, 64, 65, 130, 255}) {
        for (const int height : {1, 2, 3, 7, 9}) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
            const InkGrid grid = Scattered(width, height, width + height);
            const InkBits bits(grid);
            ASSERT_EQ(bits.width(), width);
            ASSERT_EQ(bits.height(), height);
            EXPECT_EQ(RowsOf(bits), RowsOf(grid));

            InkGrid fresh;
            bits.unpack(fresh);
            EXPECT_EQ(fresh, grid);
            InkGrid stale = Scattered(width, height, width + height + 1);
            bits.unpack(stale);
            EXPECT_EQ(stale, grid);
            InkGrid other = Scattered(width + 3, height + 1, 0);
            bits.unpack(other);
            EXPECT_EQ(other, grid);

            EXPECT_EQ(InkBits(bits), bits);
            InkGrid lastDiffers = grid;
            lastDiffers.set(width - 1, height - 1, !grid.ink(width - 1, height - 1));
            EXPECT_NE(InkBits(lastDiffers), bits) << "the last cell counts";
        }
    }
}

// Unpacked at another size, as a glyph goes into a font's cell of whole bands: the
// top-left cells as far as both sizes reach, blank beyond, whatever the grid held.
TEST(InkBits, UnpacksIntoAnotherSizeCutOrPaddedWithBlank) {
    struct Size {
        int width;
        int height;
    };
    const InkGrid grid = Scattered(21, 11, 4);
    const InkBits bits(grid);
    for (const Size size : {Size{21, 16}, Size{21, 11}, Size{21, 5}, Size{30, 16}, Size{9, 11},
                            Size{9, 3}, Size{64, 1}, Size{0, 0}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        InkGrid expected(size.width, size.height);
        for (int r = 0; r < expected.height(); ++r) {
            for (int c = 0; c < expected.width(); ++c) {
                expected.set(c, r, grid.ink(c, r));
            }
        }
        InkGrid inked(size.width + 2, size.height + 3);
        for (std::uint8_t& cell : inked.cells()) {
            cell = 1;
        }
        bits.unpack(inked, size.width, size.height);
        EXPECT_EQ(inked, expected);
        InkGrid fresh;
        bits.unpack(fresh, size.width, size.height);
        EXPECT_EQ(fresh, expected);
    }
    InkGrid blank = InkFromRows({"**", "**"});
    InkBits().unpack(blank, 3, 2);
    EXPECT_EQ(RowsOf(blank), std::vector<std::string>(2, "...")) << "nothing taken is blank";
}

TEST(InkBits, ANewGridIsBlankAndAnEmptyOneHasNoCells) {
    EXPECT_EQ(RowsOf(InkBits(13, 3)), std::vector<std::string>(3, "............."));
    EXPECT_EQ(RowsOf(InkBits(0, -2)), std::vector<std::string>{"."}) << "at least one cell";
    const InkBits none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(InkBits(1, 1).empty());
    EXPECT_NE(none, InkBits(1, 1));
    InkGrid grid = InkFromRows({"**", "**"});
    none.unpack(grid);
    EXPECT_EQ(RowsOf(grid), std::vector<std::string>{"."});
}

// Rows written cell run after cell run, as the rasteriser writes a glyph's bitmap rows:
// cells past the width are dropped, cells not written stay blank, and a run taken from
// any bit of its words lands where it is written.
TEST(InkBits, RowsAreWrittenAsRunsOfBlankAndCopiedCells) {
    // 192 source cells in three words, first cell in the high bit.
    std::string source;
    for (int i = 0; i < 192; ++i) {
        source += (i * 5 + i / 7) % 3 == 0 ? '*' : '.';
    }
    std::vector<std::uint64_t> words(3, 0);
    for (int i = 0; i < 192; ++i) {
        if (source[static_cast<std::size_t>(i)] == '*') {
            words[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (63 - i % 64);
        }
    }
    const struct {
        const char* name;
        int width;
        int blank; // cells before the copied ones
        int from;  // first source cell copied
        int count; // how many
    } cases[] = {
        {"within one word", 20, 3, 2, 10},
        {"past the width: dropped", 5, 2, 0, 64},
        {"nothing at all: blank", 9, 0, 0, 0},
        {"only blank, more than the width", 9, 40, 0, 5},
        {"a whole word from a word's edge", 70, 0, 64, 64},
        {"across two source words into three", 150, 61, 5, 120},
        {"the last source bits", 131, 1, 130, 62},
        {"a whole row of 255", 255, 0, 3, 189},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nine rows, so that the rows after the first start anywhere in a byte.
        constexpr int kRows = 9;
        InkBits bits;
        bits.rewrite(c.width, kRows, [&](int r, InkBits::RowWriter& row) {
            if (r % 3 != 1) {
                row.blank(c.blank + r % 2);
                row.copy(words.data(), c.from, c.count);
            }
        });
        for (int r = 0; r < kRows; ++r) {
            std::string expected;
            if (r % 3 != 1) {
                expected = std::string(static_cast<std::size_t>(c.blank + r % 2), '.') +
                           source.substr(static_cast<std::size_t>(c.from),
                                         static_cast<std::size_t>(c.count));
            }
            expected.resize(static_cast<std::size_t>(c.width), '.');
            EXPECT_EQ(RowsOf(bits)[static_cast<std::size_t>(r)], expected) << "row " << r;
        }
    }
}

TEST(InkBits, ASpanStaysInsideItsRow) {
    InkBits bits(13, 4);
    bits.setSpan(1, -2, 20);
    bits.setSpan(0, 3, 4);
    bits.setSpan(2, 5, 12);
    bits.setSpan(3, 9, 9);
    bits.setSpan(4, 0, 13);
    bits.setSpan(-1, 0, 13);
    EXPECT_EQ(RowsOf(bits), (std::vector<std::string>{"...*.........", "*************",
                                                      ".....*******.", "............."}));
}

// Uniting kept glyphs gives what uniting their grids gives, for a glyph of the same
// size as for one that is taller (its next row starts in the overlay's last byte),
// narrower, wider or shorter.
TEST(InkBits, UniteAddsInkWhereTheGridsOverlap) {
    const struct {
        const char* name;
        std::vector<std::string> overlay;
        std::vector<std::string> glyph;
        std::vector<std::string> united;
    } cases[] = {
        {"the same size",
         {"*....", ".....", "....*"},
         {".*...", "..**.", "*...."},
         {"**...", "..**.", "*...*"}},
        {"taller",
         {"*....", ".....", "....."},
         {".....", ".....", "....*", "*****"},
         {"*....", ".....", "....*"}},
        {"narrower and taller",
         {"*...", "....", "...."},
         {".*", ".*", "**", "**"},
         {"**..", ".*..", "**.."}},
        {"wider and shorter", {"*..", "...", "..."}, {"..*****", "*******"}, {"*.*", "***", "..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const InkGrid expected = InkFromRows(c.united);
        InkBits overlay(InkFromRows(c.overlay));
        overlay.unite(InkBits(InkFromRows(c.glyph)));
        EXPECT_EQ(RowsOf(overlay), RowsOf(expected));
        EXPECT_EQ(overlay, InkBits(expected)) << "nothing past the last cell";
    }
}

} // namespace
} // namespace zw
