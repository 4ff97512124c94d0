// The preview's size limit: a picture is measured before it is made, the measure is the
// layout's, and a picture over the limit is refused with one message, however long the
// text that asks for it.

#include "font/preview.h"
#include "font/sample_text.h"
#include "font/text_layout.h"
#include "model/user_error.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Codes 32..last, `bands` x 8 rows and `width` columns: the space blank, code k inked
// in column k mod width of its first row only, so that a TT font narrows each glyph
// to one column.
BascomFont FontOf(int bands, int width, int spacing = 0, int last = 'W') {
    BascomFont font;
    font.label = "Big";
    font.bands = bands;
    font.width = width;
    font.spacing = spacing;
    for (int code = 32; code <= last; ++code) {
        InkGrid glyph(width, 8 * bands);
        if (code != ' ') {
            glyph.set(code % width, 0);
        }
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

// `count` lines of `perLine` times `character`.
std::string Lines(int count, int perLine, char character = 'A') {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += std::string(static_cast<std::size_t>(perLine), character);
        text += '\n';
    }
    return text;
}

std::string TooLarge(const char* size) {
    return std::string("Das Vorschaubild wäre mit ") + size +
           " zu groß (höchstens 1.000.000 Pixel je Seite und 268.435.456 insgesamt).";
}

TEST(PreviewSizeProblem, AllowsAMillionASideAndTwoToTheTwentyEighthPixels) {
    const struct {
        long long width;
        long long height;
        bool refused;
    } cases[] = {
        {0, 0, false},
        {1000000, 268, false},
        {1000001, 1, true},
        {1, 1000001, true},
        {0, 1000000, false},
        {16384, 16384, false},
        {16384, 16385, true},
        // 2^32: a 32-bit product is 0.
        {65536, 65536, true},
        // Sides whose product does not fit 64 bits.
        {1LL << 40, 1LL << 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::optional<std::string> problem = PreviewSizeProblem(c.width, c.height);
        EXPECT_EQ(problem.has_value(), c.refused);
    }
    EXPECT_EQ(PreviewSizeProblem(1000001, 64), TooLarge("1.000.001 × 64 Pixel"));
}

// LayOutPreview refuses at the scale the caller draws at, before the picture or the
// text's lines are made; what is just within is laid out.
TEST(LayOutPreview, RefusesAPictureOverTheLimitAtItsScale) {
    const struct {
        const char* name;
        BascomFont font;
        std::optional<std::string> sample;
        int scale;
        // Laid out: its size at scale 1. Refused: the size the message names.
        long long width;
        long long height;
        const char* refusedAs; // nullptr: laid out
    } cases[] = {
        {"a side of just a million at scale 16", FontOf(1, 1), std::string(62500, 'A'), 16, 62500,
         8, nullptr},
        {"one column more", FontOf(1, 1), std::string(62501, 'A'), 16, 0, 0,
         "1.000.016 × 128 Pixel"},
        {"just 2^28 pixels at scale 16", FontOf(1, 1), Lines(128, 1024), 16, 1024, 1024, nullptr},
        {"one column more than 2^28 pixels", FontOf(1, 1),
         Lines(127, 1024) + std::string(1025, 'A'), 16, 0, 0, "16.400 × 16.384 Pixel"},
        {"2^32 pixels, 0 in a 32-bit product", FontOf(32, 128), Lines(256, 512), 1, 0, 0,
         "65.536 × 65.536 Pixel"},
        // 1 052 690 lines of 2040 rows: 2 147 487 600.
        {"higher than an int", FontOf(255, 1), std::string(1052690, '\n'), 1, 0, 0,
         "0 × 2.147.487.600 Pixel"},
        {"100 000 characters of a 190 px font", FontOf(28, 193), std::string(100000, 'W'), 1, 0, 0,
         "19.300.000 × 224 Pixel"},
        {"100 000 lines of a 190 px font", FontOf(28, 193), Lines(100000, 1), 1, 0, 0,
         "193 × 22.400.000 Pixel"},
        // TT: each "A" one column, two between: 3 x 333 334 - 2 columns.
        {"a TT font's line of just a million", FontOf(1, 8, 2), std::string(333334, 'A'), 1,
         1000000, 8, nullptr},
        {"a TT font's line one character longer", FontOf(1, 8, 2), std::string(333335, 'A'), 1, 0,
         0, "1.000.003 × 8 Pixel"},
        // The sample as far as codes 32..'W' go: "0123456789", "@", "H W!".
        {"the font's own sample at scale 16", FontOf(28, 193), std::nullopt, 16, 0, 0,
         "30.880 × 10.752 Pixel"},
        {"the font's own sample at scale 1", FontOf(28, 193), std::nullopt, 1, 1930, 672, nullptr},
    };
    const CodePage& codePage = CodePage::of(CodePageId::Windows1252);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Preview preview = LayOutPreview(c.font, codePage, c.sample, c.scale);
        if (c.refusedAs == nullptr) {
            EXPECT_EQ(preview.tooLarge, "");
            EXPECT_EQ(preview.picture.width, c.width);
            EXPECT_EQ(preview.picture.height, c.height);
            EXPECT_EQ(preview.picture.ink.width(), c.width);
            EXPECT_EQ(preview.picture.ink.height(), c.height);
            continue;
        }
        EXPECT_EQ(preview.tooLarge, TooLarge(c.refusedAs));
        EXPECT_EQ(preview.picture.width, 0);
        EXPECT_EQ(preview.picture.height, 0);
        EXPECT_EQ(preview.picture.ink.cells().size(), 1U);
        EXPECT_TRUE(preview.sample.lines.empty());
        EXPECT_TRUE(preview.sample.outsideCodePage.empty());
    }
}

// A refused text still names the first character it cannot draw, so that a front can
// name that fault first, as it does for a text that fits.
TEST(LayOutPreview, ARefusedTextNamesTheFirstCharacterItCannotDraw) {
    const Preview preview = LayOutPreview(FontOf(28, 193), CodePage::of(CodePageId::Windows1252),
                                          std::string(100000, 'W') + "äΩ");
    EXPECT_EQ(preview.tooLarge, TooLarge("19.300.386 × 224 Pixel"));
    EXPECT_EQ(preview.sample.character, "ä");
    EXPECT_EQ(preview.sample.problem,
              "Das Zeichen „ä“ (Code 228) hat der Font nicht; er reicht von Code 32 bis 87.");
}

// The measure counts in 64 bits: a line of 4 210 753 blanks of 255 columns with 255
// between them is wider than an int.
TEST(TextMeasure, CountsBeyondAnInt) {
    const BascomFont font = FontOf(1, 255, 255, ' ');
    TextMeasure measure(font);
    for (int i = 0; i < 4210753; ++i) {
        measure.addCode(' ');
    }
    measure.endLine();
    EXPECT_EQ(measure.size().width, 2147483775LL);
    EXPECT_EQ(measure.size().height, 8);
}

// Whoever lays out lines without the entry meets the same limit.
TEST(LayOutText, RefusesAPictureOverTheLimitBeforeDrawing) {
    try {
        LayOutText(FontOf(1, 1), {std::string(1000001, 'A')});
        ADD_FAILURE() << "laid out";
    } catch (const UserError& e) {
        EXPECT_EQ(e.what(), TooLarge("1.000.001 × 8 Pixel"));
    }
    EXPECT_EQ(LayOutText(FontOf(1, 1), {std::string(1000000, 'A')}).width, 1000000);
}

// The limit is only as good as the measure: the size measured from the text, without
// its lines, is the size of the picture laid out from them, and the fault it names is
// the encoder's.
TEST(MeasureSampleText, IsTheSizeOfThePictureLaidOut) {
    const struct {
        const char* name;
        BascomFont font;
        std::string utf8;
        CodePageId codePage;
    } cases[] = {
        {"fixed, lines at every kind of break", FontOf(1, 3), "AB\r\nABC\rA\n\nW\n",
         CodePageId::Windows1252},
        {"TT: glyphs narrowed, blanks whole, spacing between", FontOf(2, 5, 3), "A B  C\nW",
         CodePageId::Windows1252},
        {"codes beyond the font and outside the code page as boxes", FontOf(1, 4, 1, 'C'),
         "AäZ€Ω\nΩ", CodePageId::Dos437},
        {"bytes that are no UTF-8 are left out", FontOf(1, 2, 1),
         "A\xFF\xFE"
         "B\n\xC3",
         CodePageId::Windows1252},
        {"empty", FontOf(1, 2), "", CodePageId::Windows1252},
        {"only line breaks", FontOf(3, 2), "\n\r\n\r", CodePageId::Windows1252},
        {"a font without columns", FontOf(1, 0, 1, 32), "   \n ", CodePageId::Windows1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CodePage& codePage = CodePage::of(c.codePage);
        const MeasuredSample measured = MeasureSampleText(c.utf8, c.font, codePage);
        const SampleText encoded = EncodeSampleText(c.utf8, c.font, codePage);
        const std::vector<std::string>& lines = encoded.lines;
        const TextSize ofLines = MeasureText(c.font, lines);
        const LaidOutText laidOut = LayOutText(c.font, lines);
        EXPECT_EQ(measured.size.width, laidOut.width);
        EXPECT_EQ(measured.size.height, laidOut.height);
        EXPECT_EQ(measured.character, encoded.character);
        EXPECT_EQ(measured.problem, encoded.problem);
        EXPECT_EQ(ofLines.width, laidOut.width);
        EXPECT_EQ(ofLines.height, laidOut.height);
    }
}

} // namespace
} // namespace zw
