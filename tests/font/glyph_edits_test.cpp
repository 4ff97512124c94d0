/*
 * Checks edits that change an ink grid in place, and the rewriting of a .db line so that it
 * carries a glyph's new values and keeps everything else as it stood. The rewrite tests build a
 * grid from known numbers with GlyphOfValues, then have PackGlyphLine write the old line or spell
 * it out by hand. The result is compared as a whole string, or number by number through ValuesOf.
 * They share one layout: a band is 8 rows, a value is one column of a band, and bit 0 is the
 * band's top row.
 */
#include "font/glyph_edits.h"

#include "model/font_text.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zw {
namespace {

using testing::InkFromRows;
using testing::RowsOf;

struct EditCase {
    const char* name;
    GlyphEdit edit;
    std::vector<std::string> expected;
};

TEST(ApplyGlyphEdit, EditsATinyGlyphInPlace) {
    // Ink on every edge, so each shift loses a pixel over one edge.
    const std::vector<std::string> glyph = {
        "*..*",
        ".**.",
        "*...",
    };
    // Ink pushed over an edge is gone and the row or column that opens up is blank: up drops
    // "*..*" and adds "...." at the bottom, nothing wraps round.
    const EditCase cases[] = {
        {"up", GlyphEdit::ShiftUp, {".**.", "*...", "...."}},
        {"down", GlyphEdit::ShiftDown, {"....", "*..*", ".**."}},
        {"left", GlyphEdit::ShiftLeft, {"..*.", "**..", "...."}},
        {"right", GlyphEdit::ShiftRight, {".*..", "..**", ".*.."}},
        {"clear", GlyphEdit::Clear, {"....", "....", "...."}},
        {"invert", GlyphEdit::Invert, {".**.", "*..*", ".***"}},
    };
    for (const EditCase& c : cases) {
        // The edit overwrites its grid, so each case starts from a fresh one.
        InkGrid ink = InkFromRows(glyph);
        ApplyGlyphEdit(ink, c.edit);
        EXPECT_EQ(RowsOf(ink), c.expected) << c.name;
    }
}

TEST(ApplyGlyphEdit, FourShiftsOutAndBackLoseOnlyTheEdges) {
    InkGrid ink = InkFromRows({"*..", ".*.", "..*"});
    // Only this step loses ink: the pixel at column 2, row 2 leaves over the right edge. The
    // bottom row is blank by the time of the down shift, so the last two steps cancel out.
    ApplyGlyphEdit(ink, GlyphEdit::ShiftRight);
    ApplyGlyphEdit(ink, GlyphEdit::ShiftLeft);
    ApplyGlyphEdit(ink, GlyphEdit::ShiftDown);
    ApplyGlyphEdit(ink, GlyphEdit::ShiftUp);
    EXPECT_EQ(RowsOf(ink), (std::vector<std::string>{"*..", ".*.", "..."}));
}

// A glyph of `bands` x 8 rows whose packed values are `values` (band by band, columns
// left to right), so a test can name the bytes it expects.
InkGrid GlyphOfValues(int bands, int width, const std::vector<int>& values) {
    InkGrid glyph(width, bands * 8);
    for (int b = 0; b < bands; ++b) {
        for (int c = 0; c < width; ++c) {
            for (int bit = 0; bit < 8; ++bit) {
                // The shift binds tighter than &, so this picks one bit. With width 3, values[4]
                // is band 1, column 1; a 0x41 there inks bits 0 and 6, which are rows 8 and 14.
                glyph.set(c, b * 8 + bit,
                          (values[static_cast<std::size_t>(b * width + c)] >> bit & 1) != 0);
            }
        }
    }
    return glyph;
}

// A glyph whose values cover one, two and three decimal digits and hex letters.
InkGrid MixedGlyph(int bands, int width) {
    std::vector<int> values;
    for (int i = 0; i < bands * width; ++i) {
        // Starts 3, 100, 197, 38, 135, 232. As 97 is odd, no value repeats within the first 256,
        // so two swapped values would show.
        values.push_back((i * 97 + 3) % 256);
    }
    return GlyphOfValues(bands, width, values);
}

// The values of a line this program wrote, read as numbers.
std::vector<int> ValuesOf(const std::string& line) {
    std::vector<int> values;
    // The line must start with exactly ".db " and have " ;" after its values, since that mark ends
    // the loop.
    const std::size_t end = line.find(" ;");
    std::size_t at = 4; // ".db "
    while (at < end) {
        std::size_t next = line.find(',', at);
        // The last value has no comma of its own, and a comma behind the mark belongs to the
        // comment. In ".db 17,34 ; A" the end is 9: the comma at 6 closes 17, then none is found
        // and 34 runs up to 9.
        if (next == std::string::npos || next > end) {
            next = end;
        }
        std::string value = line.substr(at, next - at);
        // Reads "$" hex and plain decimal only, not the "&H" notation of the style cases.
        values.push_back(value[0] == '$' ? std::stoi(value.substr(1), nullptr, 16)
                                         : std::stoi(value));
        at = next + 1;
    }
    return values;
}

struct Shape {
    int bands;
    int width;
};

TEST(RewriteGlyphLine, GivesBackEveryLineThisProgramWritesForAnUnchangedGlyph) {
    const Shape shapes[] = {{1, 5}, {2, 3}, {3, 1}};
    // 40, 41 and 95 are written without their comment character; 59 has ";" as it.
    const int codes[] = {32, 33, 40, 41, 59, 65, 95, 228};
    for (const ValueFormat format : {ValueFormat::Dezimal, ValueFormat::Hex}) {
        for (const Shape& shape : shapes) {
            const InkGrid glyph = MixedGlyph(shape.bands, shape.width);
            for (const int code : codes) {
                const std::string comment(1, static_cast<char>(code));
                const std::string line =
                    PackGlyphLine(glyph, shape.bands * 8, shape.width, code, comment, format);
                // The glyph is the one the line was packed from, so the line itself is the
                // expected text, whatever PackGlyphLine wrote for this code.
                EXPECT_EQ(RewriteGlyphLine(line, glyph, shape.bands, shape.width), line)
                    << "code " << code << ", " << shape.bands << " x " << shape.width
                    << (format == ValueFormat::Hex ? ", HEX" : ", decimal");
            }
        }
    }
}

struct Pixel {
    int col;
    int row;
};

TEST(RewriteGlyphLine, OnePixelChangesOneValueAtItsBandColumnAndBit) {
    const int bands = 2;
    const int width = 3;
    // Covers the top and bottom bit of both bands and one in the middle: (1,12) is value 1 * 3 + 1
    // = 4, bit 4, so 0x41 becomes 0x51. (0,0) is already inked in 0x11, so there the line must not
    // change.
    const Pixel pixels[] = {{0, 0}, {2, 0}, {1, 7}, {0, 8}, {2, 15}, {1, 12}};
    for (const ValueFormat format : {ValueFormat::Dezimal, ValueFormat::Hex}) {
        // A pattern of its own in every value, so a value moved to the wrong place shows.
        InkGrid glyph = GlyphOfValues(bands, width, {0x11, 0x22, 0x04, 0x00, 0x41, 0x08});
        const std::string oldLine = PackGlyphLine(glyph, bands * 8, width, 65, "A", format);
        for (const Pixel& pixel : pixels) {
            // The expected values come from the unedited line, so ink left over from an earlier
            // pixel would show as a second changed value.
            InkGrid edited = glyph;
            edited.set(pixel.col, pixel.row);
            const std::string newLine = RewriteGlyphLine(oldLine, edited, bands, width);
            const std::vector<int> before = ValuesOf(oldLine);
            const std::vector<int> after = ValuesOf(newLine);
            // Fatal, because the loop below reads after[i] for every index of before.
            ASSERT_EQ(after.size(), before.size()) << newLine;
            const std::size_t at = static_cast<std::size_t>((pixel.row / 8) * width + pixel.col);
            for (std::size_t i = 0; i < before.size(); ++i) {
                const int expected = i == at ? before[i] | 1 << (pixel.row % 8) : before[i];
                EXPECT_EQ(after[i], expected)
                    << "value " << i << " for pixel " << pixel.col << "," << pixel.row;
            }
            EXPECT_EQ(newLine.substr(newLine.find(" ;")), " ; A");
        }
    }
}

struct StyleCase {
    const char* name;
    std::string oldLine;
    std::vector<int> values; // the glyph written, 1 band
    std::string expected;
};

TEST(RewriteGlyphLine, KeepsTheLinesOwnStyleAndEverythingAroundTheValues) {
    // The old numbers matter only for how they are written. A leading zero asks for padding, so 5
    // becomes &H05 in the first case but &h5 in the second, and the case of the hex letters
    // follows the old line. The values end at the first ";", so a later one stays part of the
    // comment.
    const StyleCase cases[] = {
        {"&H upper, padded", ".db &H00,&H0A,&H00 ; x", {0x3C, 0xFF, 5}, ".db &H3C,&HFF,&H05 ; x"},
        {"&h lower, unpadded", ".db &h0,&ha,&h1 ; y", {0x3C, 0xFF, 5}, ".db &h3c,&hff,&h5 ; y"},
        {"$ lower, padded, no comment", ".db $00,$0a,$00", {0x3C, 0xFF, 5}, ".db $3c,$ff,$05"},
        {"$ upper, unpadded", ".db $A,$B,$C ; z", {0x3C, 0xFF, 5}, ".db $3C,$FF,$5 ; z"},
        {"$ without a letter writes upper case",
         ".db $00,$10,$00 ;",
         {0xAB, 0, 0},
         ".db $AB,$00,$00 ;"},
        {"decimal, padded", ".db 000,001,010 ; q", {60, 255, 5}, ".db 060,255,005 ; q"},
        {"spaces after commas", ".db 0, 0, 0 ; a b ; c", {60, 255, 5}, ".db 60, 255, 5 ; a b ; c"},
        {"leading blanks, upper .DB, tabs",
         "  .DB\t1 ,2 ,3\t;\tc",
         {60, 255, 5},
         "  .DB\t60 ,255 ,5\t;\tc"},
        {"comment without spaces", ".db 1,2,3;c", {60, 255, 5}, ".db 60,255,5;c"},
        {"line end kept", ".db 1,2,3 ; c\r", {60, 255, 5}, ".db 60,255,5 ; c\r"},
    };
    for (const StyleCase& c : cases) {
        EXPECT_EQ(RewriteGlyphLine(c.oldLine, GlyphOfValues(1, 3, c.values), 1, 3), c.expected)
            << c.name;
    }
}

TEST(RewriteGlyphLine, RefusesALineThatIsNoDbLine) {
    // A grid of 1 column and 8 rows fits the 1 band and width 1 passed, so the refusal is down to
    // the text. Blanks may stand before .db, as shown above, but not a quote mark.
    EXPECT_THROW(RewriteGlyphLine("$asm", InkGrid(1, 8), 1, 1), std::invalid_argument);
    EXPECT_THROW(RewriteGlyphLine("' .db 1", InkGrid(1, 8), 1, 1), std::invalid_argument);
}

} // namespace
} // namespace zw
