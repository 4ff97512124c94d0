// Text laid out as LCDAT draws it, on tiny fonts drawn by hand: one band of 8 rows,
// 4 columns, so every picture can be checked pixel by pixel.

#include "font/text_layout.h"

#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

// Codes 32..'C': the space blank, "A" ink in columns 1-2, "B" in columns 0-1, "C" in
// column 3 only; every other code blank.
BascomFont TinyFont(int spacing) {
    BascomFont font;
    font.label = "Tiny";
    font.bands = 1;
    font.width = 4;
    font.spacing = spacing;
    font.glyphs.assign('C' - 32 + 1, InkGrid(4, 8));
    font.glyphs['A' - 32] =
        InkFromRows({".**.", ".**.", ".**.", "....", "....", "....", "....", "...."});
    font.glyphs['B' - 32] =
        InkFromRows({"**..", "*...", "**..", "....", "....", "....", "....", "...."});
    font.glyphs['C' - 32] =
        InkFromRows({"...*", "...*", "...*", "...*", "...*", "...*", "...*", "...*"});
    return font;
}

struct LayoutCase {
    const char* name;
    int spacing;
    std::vector<std::string> lines;
    std::vector<std::string> picture; // empty: a picture of width or height 0
    int width;
    int height;
    std::vector<int> missing;
};

TEST(LayOutText, DrawsEachLineFromTheLeftAsLcdatDoes) {
    const LayoutCase cases[] = {
        {"fixed: every character its 4 columns",
         0,
         {"AB"},
         {".**.**..", ".**.*...", ".**.**..", "........", "........", "........", "........",
          "........"},
         8,
         8,
         {}},
        {"TT d=2: blank columns at the sides skipped, 2 put between",
         2,
         {"ABC"},
         {"**..**..*", "**..*...*", "**..**..*", "........*", "........*", "........*", "........*",
          "........*"},
         9,
         8,
         {}},
        {"TT: a character without ink keeps its full width",
         2,
         {"A A"},
         {"**........**", "**........**", "**........**", "............", "............",
          "............", "............", "............"},
         12,
         8,
         {}},
        {"several lines, the widest sets the width",
         0,
         {"B", "", "BA"},
         {"**......", "*.......", "**......", "........", "........", "........",
          "........", "........", "........", "........", "........", "........",
          "........", "........", "........", "........", "**...**.", "*....**.",
          "**...**.", "........", "........", "........", "........", "........"},
         8,
         24,
         {}},
        {"a code the font does not hold: a hollow box, listed once",
         2,
         {"DAD\x7f"},
         {"****..**..****..****", "*..*..**..*..*..*..*", "*..*..**..*..*..*..*",
          "*..*......*..*..*..*", "*..*......*..*..*..*", "*..*......*..*..*..*",
          "*..*......*..*..*..*", "****......****..****"},
         20,
         8,
         {'D', 0x7f}},
        {"no lines: nothing to draw", 0, {}, {}, 0, 0, {}},
        {"one empty line: a line high, no column wide", 0, {""}, {}, 0, 8, {}},
    };
    for (const LayoutCase& c : cases) {
        const LaidOutText text = LayOutText(TinyFont(c.spacing), c.lines);
        EXPECT_EQ(text.width, c.width) << c.name;
        EXPECT_EQ(text.height, c.height) << c.name;
        if (!c.picture.empty()) {
            EXPECT_EQ(RowsOf(text.ink), c.picture) << c.name;
        } else {
            EXPECT_EQ(RowsOf(text.ink), std::vector<std::string>(
                                            static_cast<std::size_t>(std::max(c.height, 1)), "."))
                << c.name;
        }
        EXPECT_EQ(text.missingCodes, c.missing) << c.name;
    }
}

TEST(LayOutText, DrawsEveryBandOfATallFont) {
    BascomFont font;
    font.bands = 2;
    font.width = 2;
    font.glyphs.assign(2, InkGrid(2, 16));
    font.glyphs[1].set(0, 0);
    font.glyphs[1].set(1, 15);
    const LaidOutText text = LayOutText(font, {"!", " !"});
    EXPECT_EQ(text.width, 4);
    EXPECT_EQ(text.height, 32);
    EXPECT_TRUE(text.ink.ink(0, 0));
    EXPECT_TRUE(text.ink.ink(1, 15));
    EXPECT_TRUE(text.ink.ink(2, 16));
    EXPECT_TRUE(text.ink.ink(3, 31));
    int inked = 0;
    for (int r = 0; r < text.ink.height(); ++r) {
        for (int c = 0; c < text.ink.width(); ++c) {
            inked += text.ink.ink(c, r) ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 4);
}

} // namespace
} // namespace zw
