// Bitmap fonts (BDF, PCF, gzip'd PCF, OpenType bitmap), by file and by family: drawn
// in the sizes of their strikes and the styles of their own faces only, and refused
// otherwise with the sizes they have.

#include "capture/font_sizes.h"

#include "capture/freetype_rasteriser.h"
#include "capture/installed_fonts.h"
#include "capture_fixture.h"
#include "support/bitmap_font_files.h"
#include "support/fnt_font.h"
#include "support/font_collection.h"
#include "support/grid_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zw {
namespace {

using testing::BitmapFormat;
using testing::ExpectRefused;
using testing::FreeTypeCapture;

class BitmapFontTest : public ::testing::Test {
  protected:
    // The strikes in one format, under a name of their own.
    std::vector<std::string> write(const std::string& name,
                                   const std::vector<testing::BdfFont>& strikes,
                                   BitmapFormat format) const {
        return testing::WriteBitmapFont((scratch_.path() / name).string(), strikes, format);
    }

    testing::ScratchFolder scratch_{"zw-bitmap"};
};

std::string StemOf(const char* extension) {
    std::string stem = extension + 1;
    std::replace(stem.begin(), stem.end(), '.', '-');
    return stem;
}

testing::BdfFont Bold(testing::BdfFont font) {
    font.bold = true;
    return font;
}

// What the chain draws of "A", as '#' ink in the rows of the cell and the columns of
// the glyph's advance.
std::vector<std::string> DrawnA(FreeTypeCapture& f) {
    std::vector<std::string> rows = testing::RowsOf(f.grab('A'));
    for (std::string& row : rows) {
        row.resize(6);
        std::replace(row.begin(), row.end(), '*', '#');
    }
    return rows;
}

// A bitmap font has glyphs in the sizes of its strikes only, and no outline to make
// bold or slanted; neither may change silently into something that was not asked for.
TEST_F(BitmapFontTest, AFileDrawsOnlyInTheSizeOfAStrikeAndInTheStyleOfItsFace) {
    const struct {
        const char* name;
        bool boldFile;
        int pointSize;
        int pixelSize;
        bool bold;
        bool italic;
        const char* refusal; // nullptr: drawn as the font's own bitmap
    } cases[] = {
        {"its strike in pixels", false, 1, 12, false, false, nullptr},
        {"its strike in points", false, 9, 0, false, false, nullptr},
        {"bold asked of a bold face", true, 9, 0, true, false, nullptr},
        {"another size in pixels", false, 9, 13, false, false,
         "gibt es nicht in 13 Pixel, nur in 12 Pixel."},
        {"larger than the strike", false, 12, 0, false, false,
         "gibt es nicht in 12 Punkt (16 Pixel), nur in 9 Punkt (12 Pixel)."},
        {"smaller than the strike", false, 1, 0, false, false, "nur in 9 Punkt (12 Pixel)"},
        {"bold", false, 9, 0, true, false, "ist nicht fett,"},
        {"italic", false, 9, 0, false, true, "ist nicht kursiv,"},
        {"bold italic", false, 9, 0, true, true, "ist nicht fett und kursiv,"},
        {"italic asked of a bold face", true, 9, 0, true, true, "ist nicht kursiv,"},
    };
    const testing::BdfFont regular = testing::FullCellBdfFont();
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        const std::string regularFile = write("regular-" + StemOf(extension), {regular}, format)[0];
        const std::string boldFile = write("bold-" + StemOf(extension), {Bold(regular)}, format)[0];
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            FontSpec font;
            font.file = c.boldFile ? boldFile : regularFile;
            font.pointSize = c.pointSize;
            font.pixelSize = c.pixelSize;
            font.bold = c.bold;
            font.italic = c.italic;
            if (c.refusal == nullptr) {
                FreeTypeCapture f(font);
                EXPECT_EQ(DrawnA(f), regular.glyphs[1].rows);
            } else {
                ExpectRefused(font, c.refusal);
            }
        }
    }
}

// A Windows bitmap font (.fnt, as in a .fon) has one character map, of the bytes of
// its own character set, which FreeType leaves unselected: the codes are its bytes, and
// each draws the font's own bitmap in the size of its strike (MS Sans Serif on Windows).
TEST_F(BitmapFontTest, AWindowsBitmapFontDrawsItsGlyphsByTheirBytes) {
    const testing::BdfFont regular = testing::FullCellBdfFont();
    const std::string file = (scratch_.path() / "small.fnt").string();
    testing::WriteFnt(file, regular);
    FontSpec font;
    font.file = file;
    font.pixelSize = 12;
    EXPECT_EQ(SizesOf(font), (FontSizes{true, {12}, false, false}));
    FreeTypeCapture f(font);
    EXPECT_EQ(DrawnA(f), regular.glyphs[1].rows);
    for (const testing::BdfGlyph& glyph : regular.glyphs) {
        SCOPED_TRACE(static_cast<char>(glyph.code));
        EXPECT_TRUE(f.rasteriser->hasGlyph(static_cast<unsigned char>(glyph.code)));
    }
    EXPECT_FALSE(f.rasteriser->hasGlyph('}')) << "beyond the font's last byte";
    font.pixelSize = 13;
    ExpectRefused(font, "gibt es nicht in 13 Pixel, nur in 12 Pixel.");
}

// The sizes a file offers: every strike of an OpenType bitmap, the one of a BDF or PCF
// file; none in a style its face lacks; any for an outline font.
TEST_F(BitmapFontTest, TheSizesOfAFileAreItsStrikesInItsOwnStyle) {
    const std::vector<testing::BdfFont> strikes = {testing::FullCellBdfFont(),
                                                   testing::Doubled(testing::FullCellBdfFont())};
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        const std::vector<std::string> files = write(StemOf(extension), strikes, format);
        FontSpec font;
        font.file = files.front();
        const std::vector<int> expected =
            format == BitmapFormat::Otb ? std::vector<int>{12, 24} : std::vector<int>{12};
        EXPECT_EQ(SizesOf(font), (FontSizes{true, expected, false, false}));
        font.bold = true;
        font.italic = true;
        EXPECT_EQ(SizesOf(font), (FontSizes{true, {}, true, true}));
    }
    EXPECT_EQ(SizesOf(testing::DejaVu("DejaVuSans.ttf", 8)), FontSizes{});
}

// A bitmap family keeps its strikes and styles in several files: fontconfig finds the
// file of the size and style asked for, and the refusals name the family's sizes in
// that style. The families are installed for this process alone.
TEST_F(BitmapFontTest, AFamilyIsFoundByNameAndDrawnInTheSizesAndStylesOfItsFaces) {
    if (!testing::kCanInstallForThisProcess) {
        GTEST_SKIP() << testing::kNoInstallForThisProcess;
    }
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        testing::BdfFont regular = testing::FullCellBdfFont();
        regular.family = "Zw Bitmap " + StemOf(extension);
        const std::vector<std::string> regularFiles =
            write("family-" + StemOf(extension), {regular, testing::Doubled(regular)}, format);
        const std::string boldFile =
            write("family-bold-" + StemOf(extension), {Bold(testing::Doubled(regular))}, format)[0];
        for (const std::string& file : regularFiles) {
            ASSERT_TRUE(testing::InstallForThisProcess(file));
        }
        ASSERT_TRUE(testing::InstallForThisProcess(boldFile));
        const std::vector<std::string> families = InstalledFamilies();
        EXPECT_NE(std::find(families.begin(), families.end(), regular.family), families.end());

        FontSpec font;
        font.family = regular.family;
        EXPECT_EQ(SizesOf(font), (FontSizes{true, {12, 24}, false, false}));
        font.bold = true;
        EXPECT_EQ(SizesOf(font), (FontSizes{true, {24}, false, false}));
        font.italic = true;
        EXPECT_EQ(SizesOf(font), (FontSizes{true, {}, false, true}));

        const struct {
            const char* name;
            int pointSize;
            int pixelSize;
            bool bold;
            bool italic;
            std::string file; // empty: refused
            const char* refusal = nullptr;
        } cases[] = {
            {"small strike", 9, 0, false, false, regularFiles.front()},
            {"large strike", 1, 24, false, false, regularFiles.back()},
            {"bold strike", 18, 0, true, false, boldFile},
            {"no such size", 1, 13, false, false, "",
             "gibt es nicht in 13 Pixel, nur in 12 und 24 Pixel."},
            {"no such size in points", 10, 0, false, false, "",
             "nur in 9 Punkt (12 Pixel) und 18 Punkt (24 Pixel)."},
            {"bold in the size of a regular face only", 1, 12, true, false, "",
             "gibt es fett nicht in 12 Pixel, nur in 24 Pixel."},
            {"italic", 1, 24, false, true, "", "ist nicht kursiv,"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            FontSpec asked;
            asked.family = regular.family;
            asked.pointSize = c.pointSize;
            asked.pixelSize = c.pixelSize;
            asked.bold = c.bold;
            asked.italic = c.italic;
            if (c.refusal != nullptr) {
                ExpectRefused(asked, c.refusal);
                continue;
            }
            FreeTypeCapture f(asked);
            EXPECT_EQ(f.rasteriser->resolvedFont().face.file, c.file);
            EXPECT_EQ(f.rasteriser->drawnFamily(), regular.family);
            if (EmPixels(asked) == 12) {
                EXPECT_EQ(DrawnA(f), regular.glyphs[1].rows);
            }
        }
    }
}

// fontconfig counts every weight from semi-bold on as bold, where the format tells it the
// weight: an OpenType bitmap font's semi-bold face is the bold of its family, by name
// and by file alike (BDF and PCF name their weights in words that fontconfig and
// FreeType both read as regular, so there it stays regular in both). A family with a
// bold and an italic face but none that is both says that it lacks the two together.
TEST_F(BitmapFontTest, SemiBoldCountsAsBoldAsFontconfigSeesItAndStylesApartAreNamed) {
    if (!testing::kCanInstallForThisProcess) {
        GTEST_SKIP() << testing::kNoInstallForThisProcess;
    }
    for (const auto& [format, extension] : testing::kBitmapFormats) {
        SCOPED_TRACE(extension);
        const bool semiBoldIsBold = format == BitmapFormat::Otb;
        testing::BdfFont regular = testing::FullCellBdfFont();
        regular.family = "Zw Semi " + StemOf(extension);
        testing::BdfFont semiBold = regular;
        semiBold.weightName = "SemiBold";
        testing::BdfFont bold = Bold(regular);
        bold.family = "Zw Apart " + StemOf(extension);
        testing::BdfFont italic = regular;
        italic.family = bold.family;
        italic.italic = true;
        const std::string semiBoldFile =
            write("semi-b-" + StemOf(extension), {semiBold}, format)[0];
        const std::vector<std::string> files = {
            write("semi-r-" + StemOf(extension), {regular}, format)[0], semiBoldFile,
            write("apart-b-" + StemOf(extension), {bold}, format)[0],
            write("apart-i-" + StemOf(extension), {italic}, format)[0]};
        for (const std::string& file : files) {
            ASSERT_TRUE(testing::InstallForThisProcess(file));
        }

        FontSpec byFamily;
        byFamily.family = regular.family;
        byFamily.pixelSize = 12;
        byFamily.bold = true;
        FontSpec byFile = byFamily;
        byFile.family.clear();
        byFile.file = semiBoldFile;
        for (const FontSpec& font : {byFamily, byFile}) {
            SCOPED_TRACE(font.file.empty() ? "by family" : "by file");
            if (semiBoldIsBold) {
                EXPECT_EQ(SizesOf(font), (FontSizes{true, {12}, false, false}));
                FreeTypeCapture f(font);
                EXPECT_EQ(f.rasteriser->resolvedFont().face.file, semiBoldFile);
                EXPECT_EQ(DrawnA(f), regular.glyphs[1].rows) << "its own bitmap, not emboldened";
            } else {
                ExpectRefused(font, "ist nicht fett,");
            }
        }

        FontSpec apart;
        apart.family = bold.family;
        apart.pixelSize = 12;
        apart.bold = true;
        apart.italic = true;
        ExpectRefused(apart, "hat fette und kursive Schnitte, aber keinen, der fett und kursiv "
                             "zugleich ist");
    }
}

TEST(FontSizes, TheRefusalNamesTheSizesInTheUnitAsked) {
    const FontSizes terminal{true, {12, 14, 16}, false, false};
    FontSpec font;
    font.family = "Term";
    font.pixelSize = 13;
    EXPECT_EQ(SizeRefusal(font, terminal),
              "Die Bitmap-Schrift \"Term\" gibt es nicht in 13 Pixel, nur in 12, 14 und 16 Pixel.");
    font.pixelSize = 0;
    font.pointSize = 10;
    font.italic = true;
    EXPECT_EQ(SizeRefusal(font, terminal),
              "Die Bitmap-Schrift \"Term\" gibt es kursiv nicht in 10 Punkt (13 Pixel), nur in "
              "9 Punkt (12 Pixel) und 12 Punkt (16 Pixel), als Pixelgröße auch in 14 Pixel.");
    EXPECT_EQ(SizeRefusal(font, FontSizes{true, {14}, false, false}),
              "Die Bitmap-Schrift \"Term\" gibt es kursiv nicht in 10 Punkt (13 Pixel), nur als "
              "Pixelgröße in 14 Pixel.");
    font.pointSize = 12;
    EXPECT_EQ(SizeRefusal(font, terminal), "") << "12 pt is the strike of 16 px";
    EXPECT_EQ(SizeRefusal(font, FontSizes{}), "") << "an outline font takes any size";
}

// A strike past 600 pixels that no point size up to 500 reaches cannot be asked for:
// it is named as too large for the program, never offered as a size. One that a point
// size reaches is offered in points, as --pixels stops at 600.
TEST(FontSizes, AStrikeNoSizeReachesIsNamedTooLarge) {
    const std::string limits =
        "zu groß für dieses Programm, das höchstens 600 Pixel oder 500 Punkt (667 Pixel) setzt";
    const struct {
        std::vector<int> strikes;
        int pixels; // else 12 points
        std::string refusal;
    } cases[] = {
        // FreeType gives a strike of 65535 pixels as 32767.
        {{32767}, 12, "gibt es nur in einer Größe über 600 Pixel, " + limits + "."},
        {{32767}, 0, "gibt es nur in einer Größe über 600 Pixel, " + limits + "."},
        {{602, 1000}, 12, "gibt es nur in Größen über 600 Pixel, " + limits + "."},
        {{12, 32767},
         13,
         "gibt es nicht in 13 Pixel, nur in 12 Pixel; ihre Größe über 600 Pixel ist " + limits +
             "."},
        {{12, 700, 32767},
         0,
         "gibt es nicht in 12 Punkt (16 Pixel), nur in 9 Punkt (12 Pixel); ihre Größen über 600 "
         "Pixel sind " +
             limits + "."},
        // 480 points are 640 pixels.
        {{640}, 600, "gibt es nicht in 600 Pixel, nur als Punktgröße in 480 Punkt (640 Pixel)."},
        {{12, 640},
         13,
         "gibt es nicht in 13 Pixel, nur in 12 Pixel, als Punktgröße auch in 480 Punkt (640 "
         "Pixel)."},
        {{12, 640},
         0,
         "gibt es nicht in 12 Punkt (16 Pixel), nur in 9 Punkt (12 Pixel) und 480 Punkt (640 "
         "Pixel)."},
    };
    for (const auto& c : cases) {
        FontSpec font;
        font.family = "Groß";
        font.pixelSize = c.pixels;
        font.pointSize = 12;
        SCOPED_TRACE(SizeText(font) + ", strikes from " + std::to_string(c.strikes.front()));
        EXPECT_EQ(SizeRefusal(font, FontSizes{true, c.strikes, false, false}),
                  "Die Bitmap-Schrift \"Groß\" " + c.refusal);
    }
}

TEST_F(BitmapFontTest, AStrikeOfAHugePixelSizeIsNamedTooLargeNotOfferedAs32767Pixels) {
    testing::BdfFont huge = testing::SmallBdfFont();
    huge.pixelSize = 65535;
    FontSpec font;
    font.file = write("huge", {huge}, BitmapFormat::Bdf).front();
    for (const auto& [pixels, points] : {std::pair{12, 0}, std::pair{0, 500}}) {
        font.pixelSize = pixels;
        font.pointSize = points;
        SCOPED_TRACE(SizeText(font));
        ExpectRefused(font, "\" gibt es nur in einer Größe über 600 Pixel, zu groß für dieses "
                            "Programm, das höchstens 600 Pixel oder 500 Punkt (667 Pixel) setzt.");
    }
}

} // namespace
} // namespace zw
