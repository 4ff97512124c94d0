#include "model/font_text.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

using testing::InkFromRows;

const std::vector<std::string> kWorkedExample = {
    ".*.", "*.*", "*.*", "*.*", "***", "*.*", "*.*", "*.*", "*.*", ".*.",
};

TEST(BitsToInt, ReadsTheLastDigitAsBitZero) {
    struct Case {
        const char* bits;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"", 0},           {"0", 0},          {"1", 1},
        {"10", 2},         {"11111110", 254}, {"00010001", 17},
        {"11111111", 255}, {"1x1", 5},        {"10000000000000000000000000000000", 0x80000000U},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BitsToInt(c.bits), c.value) << c.bits;
    }
}

TEST(HeaderLine, CountsBandsAndKeepsTheLowBitsOfWidthAndSize) {
    struct Case {
        int height, width;
        const char* line;
        bool overflows;
    };
    const Case cases[] = {
        {10, 3, ".db 2,3,6,0", false},        {0, 5, ".db 0,5,0,0", false},
        {8, 5, ".db 1,5,5,0", false},         {9, 5, ".db 2,5,10,0", false},
        {16, 5, ".db 2,5,10,0", false},       {17, 5, ".db 3,5,15,0", false},
        {32, 64, ".db 4,64,0,0", true},       {48, 48, ".db 6,48,32,0", true},
        {255, 255, ".db 32,255,224,0", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildHeaderLine(c.height, c.width), c.line) << c.height << "x" << c.width;
        EXPECT_EQ(SizeFieldOverflows(c.height, c.width), c.overflows) << c.height << "x" << c.width;
    }
}

TEST(HeaderLine, WritesTheSpacingOfATTFontAsTheFourthByte) {
    EXPECT_EQ(BuildHeaderLine(8, 5, 0), ".db 1,5,5,0");
    EXPECT_EQ(BuildHeaderLine(8, 5, 2), ".db 1,5,5,2");
    EXPECT_EQ(BuildHeaderLine(17, 5, 255), ".db 3,5,15,255");
}

TEST(PackGlyphLine, PacksTheWorkedExampleInBothFormats) {
    const InkGrid glyph = InkFromRows(kWorkedExample);
    const int height = glyph.height();
    EXPECT_EQ(PackGlyphLine(glyph, height, 3, 65, "A", ValueFormat::Dezimal),
              ".db 254,17,254,1,2,1 ; A");
    EXPECT_EQ(PackGlyphLine(glyph, height, 3, 65, "A", ValueFormat::Hex),
              ".db $FE,$11,$FE,$01,$02,$01 ; A");
}

TEST(PackGlyphLine, LeavesTheCommentOutForParenthesesAndUnderscoreOnly) {
    const InkGrid glyph = InkFromRows({"*"});
    for (int code : {40, 41, 95}) {
        EXPECT_EQ(PackGlyphLine(glyph, 1, 1, code, "x", ValueFormat::Dezimal), ".db 1 ; ") << code;
    }
    for (int code : {39, 42, 94, 96}) {
        EXPECT_EQ(PackGlyphLine(glyph, 1, 1, code, "x", ValueFormat::Dezimal), ".db 1 ; x") << code;
    }
    EXPECT_EQ(PackGlyphLine(glyph, 1, 1, 32, " ", ValueFormat::Dezimal), ".db 1 ;  ");
    // The comment byte is written as it is, a single Windows-1252 byte.
    EXPECT_EQ(PackGlyphLine(glyph, 1, 1, 0xE4, "\xE4", ValueFormat::Dezimal), ".db 1 ; \xE4");
}

TEST(PackGlyphLine, PacksBandsOfEveryHeight) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int height; // of the header's cell
        int width;
        ValueFormat format;
        const char* line;
    };
    const Case cases[] = {
        {"blank glyph", {"..", "..", ".."}, 3, 2, ValueFormat::Hex, ".db $00,$00 ; c"},
        {"full band of ink", std::vector<std::string>(8, "*"), 8, 1, ValueFormat::Dezimal,
         ".db 255 ; c"},
        {"short last band of two inked rows", std::vector<std::string>(10, "*"), 10, 1,
         ValueFormat::Hex, ".db $FF,$03 ; c"},
        {"nine rows: second band holds one row",
         {"*", ".", ".", ".", ".", ".", ".", ".", "*"},
         9,
         1,
         ValueFormat::Dezimal,
         ".db 1,1 ; c"},
        {"values of three digits",
         {"..*", "..*", "..*", "..*", "..*", "..*", "*.*", "***"},
         8,
         3,
         ValueFormat::Dezimal,
         ".db 192,128,255 ; c"},
        {"no rows", {"*"}, 0, 1, ValueFormat::Dezimal, ".db "},
        {"no columns", {"*"}, 1, 0, ValueFormat::Dezimal, ".db "},
        // A glyph shorter than the cell reads the missing rows as blank.
        {"rows missing from a band", {"*", "*"}, 16, 1, ValueFormat::Dezimal, ".db 3,0 ; c"},
        // A glyph taller than the cell: the rows below it are left out.
        {"rows beyond the cell", std::vector<std::string>(12, "*"), 8, 1, ValueFormat::Dezimal,
         ".db 255 ; c"},
        {"rows beyond the cell in its last band", std::vector<std::string>(12, "*"), 10, 1,
         ValueFormat::Dezimal, ".db 255,3 ; c"},
        // Every line holds as many values per band as the header's width.
        {"narrower glyph padded", {"*", "*"}, 2, 3, ValueFormat::Dezimal, ".db 3,0,0 ; c"},
        {"wider glyph cut", {"*.*", "*.*"}, 2, 2, ValueFormat::Hex, ".db $03,$00 ; c"},
        // Eight columns are gathered at once: each bit of a band in its own column,
        // and the columns after the eighth.
        {"more than eight columns",
         {"*........*", ".*.......*", "..*......*", "...*.....*", "....*....*", ".....*...*",
          "......*..*", ".......*.*"},
         8,
         10,
         ValueFormat::Dezimal,
         ".db 1,2,4,8,16,32,64,128,0,255 ; c"},
        {"more than eight columns, cut, in two bands",
         {"****************", "................", "................", "................",
          "................", "................", "................", "................",
          "*.*.*.*.*.*.*.*."},
         9,
         12,
         ValueFormat::Dezimal,
         ".db 1,1,1,1,1,1,1,1,1,1,1,1,1,0,1,0,1,0,1,0,1,0,1,0 ; c"},
        // The last columns of a band are read eight cells a row at once: what lies past
        // a narrower glyph's last column (the next row's ink) stays out.
        {"narrower glyph padded, rows below", std::vector<std::string>(16, "**********"), 8, 12,
         ValueFormat::Dezimal, ".db 255,255,255,255,255,255,255,255,255,255,0,0 ; c"},
        {"wider glyph cut after a word, rows below", std::vector<std::string>(9, "*.*.*.*.*.*.*"),
         1, 11, ValueFormat::Dezimal, ".db 1,0,1,0,1,0,1,0,1,0,1 ; c"},
        // Eight blank values at once, in each notation's length.
        {"blank words among ink, decimal",
         {"*................*.......*"},
         1,
         26,
         ValueFormat::Dezimal,
         ".db 1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,1 ; c"},
        {"blank words among ink, hex",
         {"................*.......*"},
         1,
         25,
         ValueFormat::Hex,
         ".db $00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$01,$00,$00,$00,"
         "$00,$00,$00,$00,$01 ; c"},
        {"blank words, ampersand hex",
         {"................*"},
         1,
         17,
         ValueFormat::AmpersandHex,
         ".db &H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,&H00,"
         "&H01 ; c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackGlyphLine(InkFromRows(c.rows), c.height, c.width, 99, "c", c.format), c.line)
            << c.name;
    }
}

} // namespace
} // namespace zw
