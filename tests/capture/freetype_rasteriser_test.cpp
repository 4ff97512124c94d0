#include "capture/freetype_rasteriser.h"

#include "capture/face_choice.h"
#include "capture/font_file_bytes.h"
#include "capture/freetype_reason.h"
#include "capture/installed_fonts.h"
#include "capture_fixture.h"
#include "support/bdf_font.h"
#include "support/damaged_font.h"
#include "support/font_collection.h"
#include "support/grid_text.h"
#include "support/permissions.h"
#include "support/rasteriser_ink.h"
#include "support/scratch_folder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace zw {
namespace {

using testing::DejaVu;
using testing::DejaVuFile;
using testing::ExpectRefused;
using testing::FreeTypeCapture;
using testing::InkCols;
using testing::InkCount;
using testing::InkGridOf;
using testing::InkRows;

// The same font file: one file by two spellings (on Windows, either slash), or the copy
// an installer put into Windows' font folder.
bool SameFontFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) ||
           (!a.empty() && testing::FileBytes(a) == testing::FileBytes(b));
}

TEST(FreeTypeRasteriser, PointSizeBecomesTheEmAt96DotsPerInch) {
    // The em is points * 96 / 72, rounded to a whole pixel: 8 pt is 10.67 and becomes 11, while 12
    // pt and 72 pt come out even at 16 and 96.
    for (const auto& [points, em] : {std::pair{8, 11}, {12, 16}, {72, 96}}) {
        FreeTypeCapture f(DejaVu("DejaVuSans.ttf", points));
        const ResolvedFont resolved = f.rasteriser->resolvedFont();
        EXPECT_EQ(resolved.emPixels, em) << points << " pt";
        // The text height is ascent plus descent alone; a line gap added to it would make every
        // cell taller and fail here.
        EXPECT_EQ(MeasureTextHeight(*f.rasteriser, "W", f.capture->font()),
                  resolved.ascent + resolved.descent);
    }
}

// A size in pixels is the em height itself, also one that no whole point size gives.
TEST(FreeTypeRasteriser, APixelSizeIsTheEmAndDrawsAsThePointSizeOfThatEm) {
    // 8 pt is 10.67 and 11 pt is 14.67, so they round to the ems 11 and 15. Nothing gives 14,
    // since 10 pt is 13.33 and rounds down to 13.
    const struct {
        int pixels;
        int pointsOfThatEm; // 0: no whole point size gives this em
    } cases[] = {{16, 12}, {11, 8}, {15, 11}, {14, 0}, {600, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels) + " px");
        FontSpec font = DejaVu("DejaVuSans.ttf", 8);
        // The point size of 8 stays set beside the pixel size, so the em would be 11 in every case
        // if the pixel size did not take precedence.
        font.pixelSize = c.pixels;
        FreeTypeCapture f(font);
        EXPECT_EQ(f.rasteriser->resolvedFont().emPixels, c.pixels);
        if (c.pointsOfThatEm != 0) {
            FreeTypeCapture points(DejaVu("DejaVuSans.ttf", c.pointsOfThatEm));
            EXPECT_EQ(f.rasteriser->resolvedFont().ascent,
                      points.rasteriser->resolvedFont().ascent);
            EXPECT_EQ(MeasureTextWidth(*f.rasteriser, "W%", font),
                      MeasureTextWidth(*points.rasteriser, "W%", points.capture->font()));
            // At an em of 600 the cell is larger than the 255 that captureChain accepts, so grab()
            // would throw; the large size is compared by its metrics only.
            if (c.pixels < 100) {
                EXPECT_EQ(f.grab('g'), points.grab('g'));
            }
        }
    }
}

// A glyph of a font file at an em in pixels, loaded with these flags.
struct DirectGlyph {
    std::string file;
    int em = 0;
    FT_Int32 flags = 0;
    FT_ULong character = 0;
    // The outline's mark for FreeType's high-precision rendering taken off before drawing.
    bool normalPrecision = false;
};

// A glyph as FreeType itself renders it, monochrome, with its baseline at the face's
// rounded ascent, in the top-left width x height pixels.
std::vector<std::string> DirectRendering(const DirectGlyph& glyph, int width, int height) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    InkGrid ink(width, height);
    if (FT_Init_FreeType(&library) != 0) {
        ADD_FAILURE() << "FreeType does not start";
        return {};
    }
    const bool loaded = FT_New_Face(library, glyph.file.c_str(), 0, &face) == 0 &&
                        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(glyph.em)) == 0 &&
                        FT_Load_Char(face, glyph.character, glyph.flags) == 0;
    if (loaded && glyph.normalPrecision) {
        face->glyph->outline.flags &= ~FT_OUTLINE_HIGH_PRECISION;
    }
    if (loaded && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int ascent = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
        const int top = ascent - face->glyph->bitmap_top;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
            for (unsigned c = 0; c < bitmap.width; ++c) {
                const std::uint8_t byte = bitmap.buffer[r * bitmap.pitch + c / 8];
                if ((byte & (0x80 >> (c % 8))) != 0) {
                    ink.set(face->glyph->bitmap_left + static_cast<int>(c),
                            top + static_cast<int>(r));
                }
            }
        }
    } else {
        ADD_FAILURE() << "FreeType cannot render " << glyph.character << " of " << glyph.file;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return testing::RowsOf(ink);
}

// Each hinting is FreeType's rendering with its load flags; the three differ, so a
// setting that did not reach the rasteriser would show.
TEST(FreeTypeRasteriser, EachHintingIsFreeTypesMonochromeRenderingWithItsLoadFlags) {
    const struct {
        const char* name;
        FontSpec::Hinting hinting;
        FT_Int32 flags;
    } modes[] = {
        {"font", FontSpec::Hinting::Font, FT_LOAD_TARGET_MONO},
        {"auto", FontSpec::Hinting::Auto, FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT},
        {"none", FontSpec::Hinting::None, FT_LOAD_NO_HINTING},
    };
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSerif.ttf"}) {
        for (const int points : {8, 12}) {
            std::vector<std::vector<std::vector<std::string>>> byMode;
            for (const auto& mode : modes) {
                SCOPED_TRACE(std::string(file) + " " + std::to_string(points) + " pt, " +
                             mode.name);
                FontSpec font = DejaVu(file, points);
                font.hinting = mode.hinting;
                FreeTypeCapture f(font);
                const GlyphCell cell = f.capture->measureCell(false);
                auto& glyphs = byMode.emplace_back();
                // Codes below 128 and 0xE4 ("ä") are their own Unicode code points.
                const unsigned char codes[] = {'a', 'g', 'W', '&', 'e', 0xE4};
                for (const unsigned char code : codes) {
                    InkGrid ink;
                    ASSERT_NE(InkGridOf(*f.rasteriser, code, cell.width, cell.height, ink),
                              InkTaken::NotTaken);
                    glyphs.push_back(testing::RowsOf(ink));
                    EXPECT_EQ(
                        glyphs.back(),
                        DirectRendering({DejaVuFile(file), PixelEmHeight(points), mode.flags, code},
                                        cell.width, cell.height))
                        << "code " << int(code);
                }
            }
            EXPECT_NE(byMode[0], byMode[1]) << file << " " << points << " pt: font and auto";
            EXPECT_NE(byMode[0], byMode[2]) << file << " " << points << " pt: font and none";
            EXPECT_NE(byMode[1], byMode[2]) << file << " " << points << " pt: auto and none";
        }
    }
}

// FreeType draws some damaged glyphs one way where a C long has 64 bits and another where
// it has 32 (the web page's WebAssembly): its rasteriser's high precision, below 24 pixels
// per em, outgrows a 32-bit long on an outline 128 pixels across, and so do the font's
// instructions on a glyph thrown far off its place. Such a glyph is drawn as it comes out
// alike on every platform: at FreeType's normal precision, or unhinted. Each comes out
// otherwise than FreeType draws it by itself, so the damage reaches the cell.
TEST(FreeTypeRasteriser, ADamagedGlyphIsDrawnAsEveryPlatformDrawsIt) {
    const testing::ScratchFolder folder("zw-damaged");
    const std::string file = (folder.path() / "damaged.ttf").string();
    testing::WriteFileBytes(file, testing::DamagedDejaVuSans());
    // Each glyph as the engine draws it, and as FreeType draws it with the engine's flags.
    const struct {
        const char* what;
        int pixels;
        unsigned char code;
        FontSpec::Hinting hinting;
        DirectGlyph drawnAs;
        FT_Int32 flags;
    } cases[] = {
        {"'V' over 128 pixels across at 16 pixels per em: normal precision",
         16,
         'V',
         FontSpec::Hinting::None,
         {file, 16, FT_LOAD_NO_HINTING, 'V', true},
         FT_LOAD_NO_HINTING},
        {"'2' hinted far off at 187 pixels per em: unhinted",
         187,
         '2',
         FontSpec::Hinting::Font,
         {file, 187, FT_LOAD_NO_HINTING, '2'},
         FT_LOAD_TARGET_MONO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FontSpec font = DejaVu("DejaVuSans.ttf", 8);
        font.file = file;
        font.pixelSize = c.pixels;
        font.hinting = c.hinting;
        FreeTypeCapture f(font);
        const GlyphCell cell = f.capture->measureCell(false);
        InkGrid ink;
        ASSERT_NE(InkGridOf(*f.rasteriser, c.code, cell.width, cell.height, ink),
                  InkTaken::NotTaken);
        const std::vector<std::string> drawn = testing::RowsOf(ink);
        EXPECT_EQ(drawn, DirectRendering(c.drawnAs, cell.width, cell.height));
        EXPECT_NE(drawn,
                  DirectRendering({file, c.pixels, c.flags, c.code}, cell.width, cell.height));
    }
}

TEST(FreeTypeRasteriser, SpaceScansBlank) {
    // The file is upright, so this case covers a blank that goes through the slanting too.
    FontSpec serifItalic = DejaVu("DejaVuSerif.ttf", 24);
    serifItalic.italic = true;
    for (const FontSpec& font :
         {DejaVu("DejaVuSans.ttf", 8), DejaVu("DejaVuSansMono-Bold.ttf", 12), serifItalic}) {
        FreeTypeCapture f(font);
        // grab() takes the italic flag apart from the font, to choose the cell, so the font's own
        // flag is passed on.
        EXPECT_EQ(InkCount(f.grab(' ', font.italic)), 0) << font.file;
    }
}

TEST(FreeTypeRasteriser, UnderscoreInksOnlyRowsBelowTheBaseline) {
    for (const int points : {8, 12, 24}) {
        FreeTypeCapture f(DejaVu("DejaVuSans.ttf", points));
        // The set is sorted, so its first element is the topmost inked row. Row `ascent` is the
        // first one below the baseline: with an ascent of 11, rows 0 to 10 lie above it. The
        // ASSERT comes before the dereference because begin() of an empty set must not be read.
        const std::set<int> rows = InkRows(f.grab('_'));
        ASSERT_FALSE(rows.empty()) << points << " pt";
        EXPECT_GE(*rows.begin(), f.rasteriser->resolvedFont().ascent) << points << " pt";
    }
}

TEST(FreeTypeRasteriser, GlyphsArePaintedInTheFontsColourAndScannedByTheInkTest) {
    // The scan reads the buffer directly; it must agree with the pixel read.
    const struct {
        Rgb colour;
        bool scansAsInk;
    } cases[] = {{{10, 20, 30}, true}, {{240, 0, 0}, false}, {{0, 128, 240}, false}};
    for (const auto& c : cases) {
        FontSpec font = DejaVu("DejaVuSans.ttf", 12);
        font.colour = c.colour;
        FreeTypeCapture f(font);
        const CellGrid glyph = f.grab('W');
        // Painted pixels are counted apart from inked cells because the last two colours are drawn
        // but do not count as ink.
        int painted = 0;
        for (int r = 0; r < glyph.rowCount(); ++r) {
            for (int col = 0; col < glyph.colCount(); ++col) {
                const Rgb pixel = f.capture->ReadPixelRGB(col, r);
                // Only two colours may occur; an anti-aliased edge would bring in a third one.
                ASSERT_TRUE(pixel == c.colour || pixel == kSurfaceBackground);
                painted += pixel == c.colour ? 1 : 0;
                EXPECT_EQ(glyph.isInk(col, r), IsInk(pixel)) << col << "," << r;
            }
        }
        // Without this lower bound a drawing that painted nothing would pass both cases whose
        // colour is not ink.
        EXPECT_GT(painted, 10);
        EXPECT_EQ(InkCount(glyph) > 0, c.scansAsInk);
    }
}

TEST(FreeTypeRasteriser, SyntheticItalicLeansPastTheAdvanceAndTheItalicCellCatchesIt) {
    FontSpec upright = DejaVu("DejaVuSans.ttf", 24);
    FontSpec italic = upright;
    italic.italic = true;
    FreeTypeCapture u(upright);
    FreeTypeCapture i(italic);
    ASSERT_TRUE(i.rasteriser->resolvedFont().face.syntheticItalic);
    const int advance = MeasureTextWidth(*i.rasteriser, "W", italic);
    // Slanting moves the outline but not the advance, so text keeps its width and the lean reaches
    // beyond it.
    EXPECT_EQ(advance, MeasureTextWidth(*u.rasteriser, "W", upright));

    // rbegin() is the rightmost inked column. Upright it stays within the advance, so ink at or
    // past the advance in the slanted glyph comes from the lean alone.
    EXPECT_LT(*InkCols(u.grab('W')).rbegin(), advance);
    const CellGrid leaning = i.grab('W', true);
    EXPECT_GE(*InkCols(leaning).rbegin(), advance);
    // A blank last column shows that the lean ends inside the cell; ink touching the edge could
    // have been cut off there.
    EXPECT_LT(*InkCols(leaning).rbegin(), leaning.colCount() - 1);
}

TEST(FreeTypeRasteriser, UnderlineAndStrikeOutRunAcrossTheAdvance) {
    const struct {
        bool underline;
        bool strikeOut;
        int bandsBelowBaseline;
        int bandsAboveBaseline;
    } cases[] = {
        {false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 1}, {true, true, 1, 1}};
    for (const int points : {8, 24}) {
        for (const auto& c : cases) {
            FontSpec font = DejaVu("DejaVuSans.ttf", points);
            font.underline = c.underline;
            font.strikeOut = c.strikeOut;
            FreeTypeCapture f(font);
            const int ascent = f.rasteriser->resolvedFont().ascent;
            const int advance = MeasureTextWidth(*f.rasteriser, " ", font);
            // A space has no ink of its own, so whatever is inked comes from the two lines.
            const CellGrid glyph = f.grab(' ');

            // Every inked row is inked exactly over the advance; count the separate bands.
            int below = 0;
            int above = 0;
            // With -2 an inked row 0 still opens a band, because 0 differs from -1. Starting at -1
            // would take row 0 for the continuation of a band and miss it.
            int previous = -2;
            for (const int r : InkRows(glyph)) {
                for (int col = 0; col < glyph.colCount(); ++col) {
                    EXPECT_EQ(glyph.isInk(col, r), col < advance)
                        << points << " pt, row " << r << ", column " << col;
                }
                // Adjacent rows belong to one band, so a line several pixels thick counts once:
                // rows 5, 6 and 20 give two bands. A band is assigned to a side by its first row.
                if (r != previous + 1) {
                    (r >= ascent ? below : above) += 1;
                }
                previous = r;
            }
            EXPECT_EQ(below, c.bandsBelowBaseline) << points << " pt";
            EXPECT_EQ(above, c.bandsAboveBaseline) << points << " pt";
        }
    }
}

TEST(FreeTypeRasteriser, BoldUsesTheFamilysBoldFaceWhereThereIsOne) {
    const struct {
        const char* family;
        bool bold;
        const char* file;
    } cases[] = {
        {"DejaVu Sans", false, "DejaVuSans.ttf"},
        {"DejaVu Sans", true, "DejaVuSans-Bold.ttf"},
        {"DejaVu Serif", true, "DejaVuSerif-Bold.ttf"},
        {"DejaVu Sans Mono", true, "DejaVuSansMono-Bold.ttf"},
    };
    for (const auto& c : cases) {
        FontSpec font;
        font.family = c.family;
        font.bold = c.bold;
        const FaceChoice choice = ChooseFace(font);
        EXPECT_EQ(std::filesystem::path(choice.file).filename(), c.file) << c.family;
        EXPECT_FALSE(choice.syntheticBold) << c.family;
    }

    // The file of the bold face asked for bold is drawn as it is, as the family is.
    FontSpec byFamily;
    byFamily.family = "DejaVu Sans";
    byFamily.bold = true;
    FontSpec byFile = DejaVu("DejaVuSans-Bold.ttf", 8);
    byFile.bold = true;
    FreeTypeCapture family(byFamily);
    FreeTypeCapture file(byFile);
    EXPECT_FALSE(file.rasteriser->resolvedFont().face.syntheticBold);
    EXPECT_EQ(family.grab('W'), file.grab('W'));
}

// DejaVu Math TeX Gyre has a Regular face only. Debian's fontconfig rule for
// synthetic styles then reports the weight and slant that were asked for, and says
// "embolden" or adds a slant matrix instead; the family must draw as its file does
// with the style synthesised.
TEST(FreeTypeRasteriser, AFamilyWithOnlyARegularFaceGetsBoldAndItalicSynthesised) {
    const std::string file = DejaVuFile("DejaVuMathTeXGyre.ttf");
    for (const auto& [bold, italic] : {std::pair{true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(bold ? "bold " : "") + (italic ? "italic" : ""));
        FontSpec byFamily;
        byFamily.family = "DejaVu Math TeX Gyre";
        byFamily.pointSize = 12;
        byFamily.bold = bold;
        byFamily.italic = italic;
        const FaceChoice choice = ChooseFace(byFamily);
        ASSERT_TRUE(SameFontFile(choice.file, file)) << choice.file << ": the family's only face";
        EXPECT_EQ(choice.syntheticBold, bold);
        EXPECT_EQ(choice.syntheticItalic, italic);

        FontSpec byFile = DejaVu("DejaVuMathTeXGyre.ttf", 12);
        byFile.bold = bold;
        byFile.italic = italic;
        FontSpec regular = byFile;
        regular.bold = regular.italic = false;
        FreeTypeCapture family(byFamily);
        FreeTypeCapture synthesised(byFile);
        FreeTypeCapture plain(regular);
        EXPECT_EQ(family.grab('W', italic), synthesised.grab('W', italic));
        EXPECT_NE(family.grab('W', italic), plain.grab('W', italic));
    }
}

// A copy of a TrueType file with its OS/2 weight class and selection bits set; FreeType
// checks no table checksums.
std::string WithOs2Style(const std::string& font, std::uint16_t weightClass,
                         std::uint16_t fsSelection) {
    std::string bytes = testing::FileBytes(font);
    const auto big = [&](std::size_t at, int size) { return testing::BigEndian(bytes, at, size); };
    // Font tables store numbers with the high byte first: 700 is 0x02BC and is written as 02, BC.
    // at() throws when an offset lies outside the file.
    const auto put16 = [&](std::size_t at, std::uint16_t value) {
        bytes.at(at) = static_cast<char>(value >> 8);
        bytes.at(at + 1) = static_cast<char>(value & 0xFF);
    };
    // The table count is at byte 4 and the directory records, 16 bytes each, start at byte 12,
    // with the table's offset 8 bytes into the record. Record 2 starts at 12 + 32 = 44, so its
    // offset is read at 52. A font without an "OS/2" record comes back unchanged.
    for (std::size_t table = 0; table < big(4, 2); ++table) {
        const std::size_t record = 12 + 16 * table;
        if (bytes.compare(record, 4, "OS/2") == 0) {
            const std::size_t os2 = big(record + 8, 4);
            put16(os2 + 4, weightClass);
            put16(os2 + 62, fsSelection);
        }
    }
    return bytes;
}

// Some fonts say bold or oblique only through the OS/2 weight class or the oblique
// bit, not the bits FreeType's style flags come from; such a face is drawn as it is
// when its own style is asked for, and only a missing style is synthesised.
TEST(FreeTypeRasteriser, AFaceBoldOrObliqueByItsOs2TableIsDrawnAsItIs) {
    // 0x240 is 0x40 with the oblique bit 0x200 added. The first two rows have the style in the
    // table and must not be synthesised; the last two ask for the same styles where the table
    // lacks them, with 500 as a weight that does not yet count as bold.
    const struct {
        const char* name;
        std::uint16_t weightClass;
        std::uint16_t fsSelection;
        bool bold;
        bool italic;
        bool synthesised;
    } cases[] = {
        {"weight class 700", 700, 0x40, true, false, false},
        {"oblique bit", 400, 0x240, false, true, false},
        {"weight class 500", 500, 0x40, true, false, true},
        {"no oblique bit", 400, 0x40, false, true, true},
    };
    const testing::ScratchFolder folder("zw-os2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.path() / "styled.ttf";
        // Each case overwrites the same file, so both captures have to be made after the write.
        testing::WriteFileBytes(
            file, WithOs2Style(DejaVuFile("DejaVuSans.ttf"), c.weightClass, c.fsSelection));
        FontSpec plain;
        plain.file = file.string();
        plain.pointSize = 12;
        FontSpec styled = plain;
        styled.bold = c.bold;
        styled.italic = c.italic;
        FreeTypeCapture asIs(plain);
        FreeTypeCapture asked(styled);
        const FaceChoice& choice = asked.rasteriser->resolvedFont().face;
        EXPECT_EQ(choice.syntheticBold || choice.syntheticItalic, c.synthesised);
        // Both fonts are grabbed in the italic cell, even when neither is italic. Grids of
        // different cell sizes would differ without any difference in the glyph.
        EXPECT_EQ(asked.grab('W', true) == asIs.grab('W', true), !c.synthesised);
    }
}

TEST(FreeTypeRasteriser, BoldOnAFaceWithoutBoldIsSynthesisedWiderByWholePixels) {
    for (const int points : {8, 24}) {
        FontSpec regular = DejaVu("DejaVuSans.ttf", points);
        FontSpec bold = regular;
        bold.bold = true;
        FreeTypeCapture r(regular);
        FreeTypeCapture b(bold);
        // The premise of the test: had a real bold face been used, its shapes need not follow the
        // whole-pixel rule checked below.
        ASSERT_TRUE(b.rasteriser->resolvedFont().face.syntheticBold);

        // "l" is a bare upright stroke in DejaVu Sans, so the number of inked columns is the
        // thickness of the stroke.
        const CellGrid thin = r.grab('l');
        const CellGrid thick = b.grab('l');
        EXPECT_GT(InkCols(thick).size(), InkCols(thin).size()) << points << " pt";
        EXPECT_EQ(InkRows(thick), InkRows(thin)) << points << " pt";
        // The stroke grows to the right, by as much as the advance.
        EXPECT_EQ(*InkCols(thick).begin(), *InkCols(thin).begin()) << points << " pt";
        // A stroke that grows from 1 to 2 columns must widen the advance by exactly 1, or
        // neighbouring bold letters would move closer together.
        EXPECT_EQ(MeasureTextWidth(*b.rasteriser, "l", bold) -
                      MeasureTextWidth(*r.rasteriser, "l", regular),
                  static_cast<int>(InkCols(thick).size() - InkCols(thin).size()))
            << points << " pt";
    }
}

TEST(FreeTypeRasteriser, ACellOver255IsRefusedBeforeAnythingIsScanned) {
    // 200 pt is an em of 267 pixels, so the cell is over the limit whatever the character. Loading
    // the font still succeeds; the refusal comes from captureChain.
    FreeTypeCapture f(DejaVu("DejaVuSans.ttf", 200));
    // The grid starts with a recognisable content and size, so that a resize, a clearing or a
    // partial scan before the refusal would show. captureChain is called directly because grab()
    // would lose its own grid with the exception.
    CellGrid glyph = testing::GridFromRows({"*.", ".x"});
    const CellGrid before = glyph;
    try {
        f.capture->captureChain('W', false, glyph);
        ADD_FAILURE() << "a 200 pt cell was accepted";
    } catch (const CaptureError& error) {
        EXPECT_NE(std::string(error.what()).find("Bitte einen kleineren Font wählen."),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(glyph, before);
}

TEST(FreeTypeRasteriser, ACellBeyondTheSurfacesStartSizeIsCapturedWhole) {
    FontSpec font = DejaVu("DejaVuSans.ttf", 120);
    font.italic = true;
    FreeTypeCapture f(font);
    const CellGrid bar = f.grab('|', true);
    // A smaller cell would make the growth of the surface untested, so the size is a precondition
    // here, as the width is for "W" below.
    ASSERT_GT(bar.rowCount(), 161);
    EXPECT_GE(f.rasteriser->surfaceHeight(), bar.rowCount());
    // "|" runs from above the capitals to the bottom of the descenders.
    EXPECT_GT(*InkRows(bar).rbegin(), 161);
    // The last inked row has to lie inside the grid's lower part but still within the grid, which
    // proves that rows added by the growth are drawn and scanned.
    EXPECT_LT(*InkRows(bar).rbegin(), bar.rowCount());

    const CellGrid w = f.grab('W', true);
    ASSERT_GT(w.colCount(), 169);
    EXPECT_GE(f.rasteriser->surfaceWidth(), w.colCount());
    EXPECT_GT(*InkCols(w).rbegin(), 169);
}

TEST(FreeTypeRasteriser, ACharacterCapturesTheSameEveryTime) {
    FreeTypeCapture f(DejaVu("DejaVuSerif.ttf", 14));
    const CellGrid first = f.grab('A');
    // The two other characters leave their pixels on the shared surface; whatever draw() failed to
    // clear would turn up in the second "A".
    f.grab('g');
    f.grab(0xC4);
    EXPECT_EQ(f.grab('A'), first);
    // A rasteriser with no earlier drawing gives the same picture, so the result does not depend
    // on the order of captures either.
    EXPECT_EQ(FreeTypeCapture(DejaVu("DejaVuSerif.ttf", 14)).grab('A'), first);
}

// At 8 pt the cell rules cut some of DejaVu Sans: "@" and "‰" reach past the right
// edge, "J" below the bottom; and the font has no glyph for the codes Windows-1252 leaves
// undefined or uses for control.
TEST(FreeTypeRasteriser, TellsWhichGlyphsTheCellCutsAndWhichTheFontLacks) {
    FreeTypeCapture f(DejaVu("DejaVuSans.ttf", 8));
    const GlyphCell cell = f.capture->measureCell(false);
    for (const auto& [code, cut] : {std::pair{'@', true},
                                    {'J', true},
                                    {'\x89', true},
                                    {'A', false},
                                    {'W', false},
                                    {' ', false}}) {
        InkGrid ink;
        EXPECT_EQ(InkGridOf(*f.rasteriser, static_cast<unsigned char>(code), cell.width,
                            cell.height, ink),
                  cut ? InkTaken::CutOff : InkTaken::Whole)
            << int(static_cast<unsigned char>(code));
    }
    for (const int code : {127, 129, 141, 143, 144, 157}) {
        EXPECT_FALSE(f.rasteriser->hasGlyph(static_cast<unsigned char>(code))) << code;
    }
    for (const int code : {32, 65, 128, 228, 255}) {
        EXPECT_TRUE(f.rasteriser->hasGlyph(static_cast<unsigned char>(code))) << code;
    }
}

// A small, a fixed-pitch and a large font, one with all four styles together, and one that differs
// by its colour. The styles and the colour matter because they act after the glyph's bitmap
// exists, so a shortcut that reads only the bitmap would miss them.
std::vector<FontSpec> InkTestFonts() {
    FontSpec styled = DejaVu("DejaVuSerif.ttf", 11);
    styled.bold = true; // synthesised: the file has no bold
    styled.italic = true;
    styled.underline = true;
    styled.strikeOut = true;
    FontSpec blankColour = DejaVu("DejaVuSans.ttf", 12);
    blankColour.colour = {0, 240, 0};
    return {DejaVu("DejaVuSans.ttf", 8), DejaVu("DejaVuSansMono.ttf", 30),
            DejaVu("DejaVuSans.ttf", 72), styled, blankColour};
}

// Runs take a character's ink straight from FreeType's bitmap; it has to be exactly
// what drawing it on the surface and reading the pixels back gives, at the top-left
// corner as at a corner moved right and down for ink left of or above the cell.
TEST(FreeTypeRasteriser, InkWithoutDrawingIsTheInkTheDrawingLeaves) {
    for (const FontSpec& font : InkTestFonts()) {
        FreeTypeCapture f(font);
        const GlyphCell fontCell = f.capture->measureCell(font.italic);
        for (const auto& [x, y] : {std::pair{0, 0}, {3, 2}}) {
            const GlyphCell cell{fontCell.height + y, fontCell.width + x, x, y};
            f.rasteriser->ensureSurface(cell.width, cell.height);
            f.rasteriser->setCellCorner(x, y);
            for (int code = 32; code <= 255; ++code) {
                SCOPED_TRACE(font.file + " " + std::to_string(font.pointSize) + " pt, corner " +
                             std::to_string(x) + "," + std::to_string(y) + ", code " +
                             std::to_string(code));
                InkGrid direct;
                ASSERT_NE(InkGridOf(*f.rasteriser, static_cast<unsigned char>(code), cell.width,
                                    cell.height, direct),
                          InkTaken::NotTaken);
                f.capture->draw(static_cast<unsigned char>(code));
                InkGrid scanned;
                f.capture->scan(cell.height, cell.width, scanned);
                ASSERT_EQ(testing::RowsOf(direct), testing::RowsOf(scanned));
            }
        }
    }
}

// In any cell at any corner, the ink taken is the character's whole ink cut to the cell,
// and CutOff tells exactly whether the cut lost any of the glyph: glyphs reach past every
// edge of cells smaller than the font's, and corners far right or down leave some glyphs
// wholly outside. (Underline and strike-out span the advance, which a cell may cut; that
// is not reported, so their fonts are checked for the ink alone.)
TEST(FreeTypeRasteriser, TakenInkIsTheWholeInkCutToTheCell) {
    std::vector<FontSpec> fonts = InkTestFonts();
    FontSpec slanted = DejaVu("DejaVuSerif.ttf", 11);
    slanted.bold = true;
    slanted.italic = true;
    fonts.push_back(slanted);
    for (const FontSpec& font : fonts) {
        const bool strokes = font.underline || font.strikeOut;
        FreeTypeCapture f(font);
        const GlyphCell fontCell = f.capture->measureCell(font.italic);
        const int margin = std::max(fontCell.width, fontCell.height);
        const struct {
            int width;
            int height;
            int x; // the cell corner
            int y;
        } cells[] = {
            {fontCell.width, fontCell.height, 0, 0},
            {fontCell.width - 4, fontCell.height - 3, 0, 0},
            {fontCell.width, fontCell.height, 2, 1},
            {fontCell.width / 2, fontCell.height / 2, fontCell.width / 3, 0},
            {5, 5, 1, 1},
        };
        for (int code = 32; code <= 255; ++code) {
            // The whole ink, at a corner far enough from every edge.
            f.rasteriser->setCellCorner(margin, margin);
            InkGrid whole;
            ASSERT_EQ(InkGridOf(*f.rasteriser, static_cast<unsigned char>(code),
                                fontCell.width + 2 * margin, fontCell.height + 2 * margin, whole),
                      InkTaken::Whole);
            for (const auto& cell : cells) {
                SCOPED_TRACE(font.file + " " + std::to_string(font.pointSize) + " pt, code " +
                             std::to_string(code) + ", cell " + std::to_string(cell.width) + " x " +
                             std::to_string(cell.height) + " at " + std::to_string(cell.x) + "," +
                             std::to_string(cell.y));
                InkGrid expected(cell.width, cell.height);
                bool lost = false;
                for (int r = 0; r < whole.height(); ++r) {
                    for (int c = 0; c < whole.width(); ++c) {
                        if (whole.ink(c, r)) {
                            const int x = c - margin + cell.x;
                            const int y = r - margin + cell.y;
                            lost = lost || x < 0 || y < 0 || x >= cell.width || y >= cell.height;
                            expected.set(x, y);
                        }
                    }
                }
                f.rasteriser->setCellCorner(cell.x, cell.y);
                InkBits taken;
                const InkTaken told = f.rasteriser->inkOf(static_cast<unsigned char>(code),
                                                          cell.width, cell.height, taken);
                ASSERT_NE(told, InkTaken::NotTaken);
                if (!strokes) {
                    ASSERT_EQ(told, lost ? InkTaken::CutOff : InkTaken::Whole);
                }
                InkGrid unpacked;
                taken.unpack(unpacked);
                ASSERT_EQ(testing::RowsOf(unpacked), testing::RowsOf(expected));
            }
        }
    }
}

// The box a cell by ink is grown from: exactly around the whole ink of a character,
// underline and strike-out included, counted from the corner of the font's cell.
TEST(FreeTypeRasteriser, InkBoundsAreTheBoxOfTheWholeInk) {
    for (const FontSpec& font : InkTestFonts()) {
        FreeTypeCapture f(font);
        const GlyphCell cell = f.capture->measureCell(font.italic);
        // A corner a whole cell in from every side holds any overhang of these fonts.
        const int width = 3 * cell.width;
        const int height = 3 * cell.height;
        f.rasteriser->setCellCorner(cell.width, cell.height);
        int inked = 0;
        for (int code = 32; code <= 255; ++code) {
            SCOPED_TRACE(font.file + " " + std::to_string(font.pointSize) + " pt, code " +
                         std::to_string(code));
            InkGrid ink;
            ASSERT_EQ(
                InkGridOf(*f.rasteriser, static_cast<unsigned char>(code), width, height, ink),
                InkTaken::Whole);
            InkBounds expected = ink.inkBounds();
            if (!expected.empty()) {
                expected = {expected.left - cell.width, expected.top - cell.height,
                            expected.right - cell.width, expected.bottom - cell.height};
                ++inked;
            }
            InkBounds box{1, 2, 3, 4};
            ASSERT_TRUE(f.rasteriser->inkBounds(static_cast<unsigned char>(code), box));
            EXPECT_EQ(box.empty(), expected.empty());
            if (!expected.empty()) {
                EXPECT_EQ(
                    (std::array{box.left, box.top, box.right, box.bottom}),
                    (std::array{expected.left, expected.top, expected.right, expected.bottom}));
            }
        }
        EXPECT_EQ(inked > 0, IsInk(font.colour));
    }
}

TEST(FreeTypeRasteriser, CodesGoThroughWindows1252AndAMissingCharacterDrawsNotdef) {
    FreeTypeCapture f(DejaVu("DejaVuSans.ttf", 12));
    // 0x81 and 0x8D are left undefined by Windows-1252; the face has no glyph for them.
    const CellGrid notdef = f.grab(0x81);
    // The replacement glyph has to be visible, or the next comparison could be between two blank
    // grids.
    EXPECT_GT(InkCount(notdef), 0);
    EXPECT_EQ(f.grab(0x8D), notdef);
    // 0x80 is the euro sign, not the control character U+0080.
    const CellGrid euro = f.grab(0x80);
    EXPECT_GT(InkCount(euro), 0);
    // Being inked is not enough for the euro sign, because the replacement glyph is inked too.
    EXPECT_NE(euro, notdef);
}

TEST(FreeTypeRasteriser, MeasuresAnyFontWithoutChangingTheSurfacesFont) {
    const FontSpec small = DejaVu("DejaVuSans.ttf", 8);
    const FontSpec large = DejaVu("DejaVuSans.ttf", 24);
    FreeTypeCapture f(small);
    const CellGrid before = f.grab('W');
    // The font to measure is passed with the call and differs from the one set for drawing.
    const int widthOfW = MeasureTextWidth(*f.rasteriser, "W", large);
    EXPECT_GT(widthOfW, MeasureTextWidth(*f.rasteriser, "W", small));
    // A text is as wide as the sum of its advances, with no kerning: "W%W" is twice "W" plus "%",
    // in whole pixels.
    EXPECT_EQ(MeasureTextWidth(*f.rasteriser, "W%W", large),
              2 * widthOfW + MeasureTextWidth(*f.rasteriser, "%", large));
    EXPECT_EQ(MeasureTextWidth(*f.rasteriser, "", large), 0);
    EXPECT_EQ(f.capture->font(), small);
    // The reported font could be right while the loaded face had been swapped, so the picture is
    // compared as well.
    EXPECT_EQ(f.grab('W'), before);
}

TEST(FreeTypeRasteriser, AFontThatCannotBeLoadedIsRefusedAndTheOldOneStays) {
    FontSpec missing = DejaVu("no-such-font.ttf", 8);
    // The file is good here and only the size is refused, so the failure comes at a later step
    // than for the missing file.
    FontSpec tiny = DejaVu("DejaVuSans.ttf", 0);
    for (const FontSpec& bad : {missing, tiny}) {
        // Each bad font meets a fresh capture, so the second case does not depend on how the first
        // one was recovered from.
        FreeTypeCapture f(DejaVu("DejaVuSans.ttf", 8));
        const CellGrid before = f.grab('W');
        EXPECT_THROW(f.capture->setFont(bad), CaptureError);
        EXPECT_EQ(f.capture->font(), DejaVu("DejaVuSans.ttf", 8));
        // Drawing again shows that the old face is still loaded and usable, not merely that its
        // description was kept.
        EXPECT_EQ(f.grab('W'), before);
    }
}

// Two rasterisers whose folders hold different fonts under one name each draw their
// own, whatever the current folder holds, and the font keeps the name as given.
TEST(FreeTypeRasteriser, ARelativeFontFileIsReadFromTheRasterisersFolder) {
    const testing::ScratchFolder sans("zw-folder-sans");
    const testing::ScratchFolder serif("zw-folder-serif");
    std::filesystem::copy_file(DejaVuFile("DejaVuSans.ttf"), sans.path() / "font.ttf");
    std::filesystem::copy_file(DejaVuFile("DejaVuSerif.ttf"), serif.path() / "font.ttf");
    FontSpec named;
    named.file = "font.ttf";
    named.pointSize = 12;
    const auto drawnIn = [&named](const std::filesystem::path& folder) {
        GlyphCapture capture(std::make_unique<FreeTypeRasteriser>(folder.string()));
        capture.setFont(named);
        EXPECT_EQ(capture.font().file, "font.ttf");
        CellGrid glyph(20, 20);
        capture.captureChain('W', false, glyph);
        return glyph;
    };
    EXPECT_EQ(drawnIn(sans.path()), FreeTypeCapture(DejaVu("DejaVuSans.ttf", 12)).grab('W'));
    EXPECT_EQ(drawnIn(serif.path()), FreeTypeCapture(DejaVu("DejaVuSerif.ttf", 12)).grab('W'));
    EXPECT_NE(drawnIn(sans.path()), drawnIn(serif.path()));
}

// The message of the chain's refusal of the font, or "" when it draws it.
std::string RefusalOf(const FontSpec& font) {
    try {
        FreeTypeCapture f(font);
    } catch (const CaptureError& error) {
        return error.what();
    }
    return "";
}

// An sfnt's bytes with its table `tag` changed: `change` gets the bytes and the table's
// record (its tag at `record`, its offset at `record` + 8).
std::string WithTable(std::string font, const char* tag,
                      const std::function<void(std::string&, std::size_t record)>& change) {
    const std::uint32_t tables = testing::BigEndian(font, 4, 2);
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + 16 * t;
        if (font.compare(record, 4, tag) == 0) {
            change(font, record);
            return font;
        }
    }
    throw std::invalid_argument(std::string("no table ") + tag);
}

// FreeType misses a table whose tag is another.
std::string WithoutTable(const std::string& font, const char* tag) {
    return WithTable(font, tag, [](std::string& bytes, std::size_t record) {
        bytes.replace(record, 4, "zwXX");
    });
}

// Bytes `at` the start of the table set to `bytes`.
std::string WithTableBytes(const std::string& font, const char* tag, std::size_t at,
                           const std::string& bytes) {
    return WithTable(font, tag, [&](std::string& font, std::size_t record) {
        font.replace(testing::BigEndian(font, record + 8, 4) + at, bytes.size(), bytes);
    });
}

std::string BdfWithout(const std::string& line) {
    std::string text = testing::BdfText(testing::SmallBdfFont());
    text.erase(text.find(line), line.size() + 1);
    return text;
}

TEST(FreeTypeReason, NamesTheErrorInGermanWithItsNumberAdded) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {FT_Err_Invalid_Table,
         "eine Tabelle der Schrift ist beschädigt (Fehler 8 der Schriftbibliothek)"},
        // A module's error carries the module in its high byte.
        {0x0300 | FT_Err_Invalid_Table,
         "eine Tabelle der Schrift ist beschädigt (Fehler 8 der Schriftbibliothek)"},
        {FT_Err_Invalid_Argument,
         "eine ungültige Angabe, etwa eine Schrift, die die Datei nicht enthält (Fehler "
         "6 der Schriftbibliothek)"},
        {FT_Err_Out_Of_Memory, "nicht genug Arbeitsspeicher (Fehler 64 der Schriftbibliothek)"},
        {FT_Err_Invalid_Stream_Operation,
         "Daten der Schrift reichen über das Dateiende hinaus (Fehler 85 der Schriftbibliothek)"},
        {FT_Err_Array_Too_Large, "eine Tabelle der Schrift verlangt unmöglich viel Speicher "
                                 "(Fehler 10 der Schriftbibliothek)"},
        {FT_Err_Invalid_CharMap_Format,
         "die Tabelle „cmap“ (Zeichen zu Glyphen) hat ein ungültiges Format (Fehler "
         "150 der Schriftbibliothek)"},
        {FT_Err_Invalid_Glyph_Index,
         "eine ungültige Glyphennummer (Fehler 16 der Schriftbibliothek)"},
        {FT_Err_Unknown_File_Format,
         "ein unbekanntes Schriftformat (Fehler 2 der Schriftbibliothek)"},
        // A handle's error comes from the program, never from a file.
        {FT_Err_Invalid_Face_Handle, "ein unerwarteter Fehler (Fehler 35 der Schriftbibliothek)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FreeTypeReason(c.error), c.reason) << c.error;
    }
}

// What FreeType finds wrong with a damaged file reaches the user as a German reason,
// with FreeType's number only added.
TEST(FreeTypeRasteriser, ADamagedFileIsRefusedWithFreeTypesReasonInGerman) {
    const std::string sans = testing::FileBytes(DejaVuFile("DejaVuSans.ttf"));
    std::string bbxTooBig = testing::BdfText(testing::SmallBdfFont());
    const std::size_t bbx = bbxTooBig.find("BBX ");
    bbxTooBig.replace(bbx, bbxTooBig.find('\n', bbx) - bbx, "BBX 70000 70000 0 -2");
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        // The head table's units per em at 0.
        {"units.ttf", WithTableBytes(sans, "head", 18, std::string(2, '\0')),
         "eine Tabelle der Schrift ist beschädigt (Fehler 8 der Schriftbibliothek)"},
        {"hhea.ttf", WithoutTable(sans, "hhea"),
         "die Tabelle „hhea“ (horizontale Maße) fehlt (Fehler 143 der Schriftbibliothek)"},
        {"hmtx.ttf", WithoutTable(sans, "hmtx"),
         "die Tabelle „hmtx“ (Breiten der Glyphen) fehlt (Fehler 147 der Schriftbibliothek)"},
        {"loca.ttf", WithoutTable(sans, "loca"),
         "die Tabelle „loca“ (wo die Glyphen stehen) fehlt (Fehler 144 der Schriftbibliothek)"},
        // FreeType opens it as a font of no glyphs.
        {"maxp.ttf", WithoutTable(sans, "maxp"), "die Tabelle „maxp“ (Zahl der Glyphen) fehlt"},
        {"bbx.bdf", bbxTooBig,
         "der Rahmen („BBX“) einer Glyphe ist zu groß (Fehler 184 der Schriftbibliothek)"},
        {"box.bdf", BdfWithout("FONTBOUNDINGBOX 6 12 0 -2"),
         "die Zeile „FONTBOUNDINGBOX“ fehlt (Fehler 179 der Schriftbibliothek)"},
        {"chars.bdf", BdfWithout("CHARS 4"),
         "die Zeile „CHARS“ fehlt (Fehler 180 der Schriftbibliothek)"},
    };
    const testing::ScratchFolder folder("zw-damaged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec font;
        font.file = (folder.path() / c.name).string();
        font.pixelSize = 12;
        testing::WriteFileBytes(font.file, c.bytes);
        EXPECT_EQ(RefusalOf(font), "Die Schriftdatei \"" + font.file +
                                       "\" ist beschädigt und lässt sich nicht lesen: " + c.reason +
                                       ".");
    }
}

// Without a single character there is nothing to draw: the file is named as empty
// rather than a character of it as one that cannot be loaded.
TEST(FreeTypeRasteriser, AFontWithoutAnyCharacterIsRefusedAsEmpty) {
    testing::BdfFont noCharacters = testing::SmallBdfFont();
    noCharacters.glyphs.clear();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        // maxp's count of glyphs at 0
        {"none.ttf", WithTableBytes(testing::FileBytes(DejaVuFile("DejaVuSans.ttf")), "maxp", 4,
                                    std::string(2, '\0'))},
        // CHARS 0: FreeType gives it a default glyph that no character leads to.
        {"none.bdf", testing::BdfText(noCharacters)},
    };
    const testing::ScratchFolder folder("zw-empty");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec font;
        font.file = (folder.path() / c.name).string();
        font.pixelSize = 12;
        testing::WriteFileBytes(font.file, c.bytes);
        EXPECT_EQ(RefusalOf(font), "Die Schriftdatei \"" + font.file +
                                       "\" ist leer: sie enthält kein einziges Zeichen.");
    }
}

// Writes collections built from DejaVu files into a scratch folder of its own for each test. A
// test passes the files in the order in which it later asks for the faces, and gets back the path
// to put into a FontSpec.
class FontCollectionTest : public ::testing::Test {
  protected:
    // The collection of these DejaVu files, face i being file i, each family's
    // "DejaVu" renamed to `family`.
    std::string collection(const char* name, const std::vector<std::string>& files,
                           const std::string& family = "DejaVu") const {
        std::vector<std::string> fonts;
        for (const std::string& file : files) {
            // With the default `family` the name is replaced by itself and the faces keep their
            // names. Another value keeps them apart from the installed DejaVu fonts.
            fonts.push_back(
                testing::Renamed(testing::FileBytes(DejaVuFile(file)), "DejaVu", family));
        }
        const std::string path = (scratch_.path() / name).string();
        testing::WriteFileBytes(path, testing::TrueTypeCollection(fonts));
        return path;
    }

    // A member, so the folder lasts as long as the fixture and the files stay available for the
    // whole test body.
    testing::ScratchFolder scratch_{"zw-collection"};
};

// The position in this list is the face index in the collection, so reordering it changes which
// single file each face is compared with.
const std::vector<std::string> kCollected = {"DejaVuSans.ttf", "DejaVuSerif-Bold.ttf",
                                             "DejaVuSansMono.ttf"};

TEST_F(FontCollectionTest, EachFaceOfACollectionDrawsAsItsOwnFile) {
    const std::string file = collection("drei.ttc", kCollected);
    for (int face = 0; face < 3; ++face) {
        const std::string& single = kCollected[static_cast<std::size_t>(face)];
        SCOPED_TRACE(single);
        FontSpec font = DejaVu("DejaVuSans.ttf", 12);
        font.file = file;
        font.faceIndex = face;
        // Only the serif file has "Bold" in its name. Asking that face for bold must find it bold
        // already, which the syntheticBold check below confirms for a face that is not the first.
        font.bold = single.find("Bold") != std::string::npos;
        FontSpec alone = DejaVu(single, 12);
        alone.bold = font.bold;
        FreeTypeCapture collected(font);
        FreeTypeCapture own(alone);
        EXPECT_EQ(collected.rasteriser->resolvedFont().face.index, face);
        EXPECT_FALSE(collected.rasteriser->resolvedFont().face.syntheticBold);
        // The family name is read from the chosen face too; always reading face 0 would name the
        // sans family for the serif.
        EXPECT_EQ(collected.rasteriser->drawnFamily(), own.rasteriser->drawnFamily());
        for (const unsigned char code : {'W', 'g', 'i'}) {
            EXPECT_EQ(collected.grab(code), own.grab(code)) << code;
        }
    }
}

TEST_F(FontCollectionTest, AFaceTheFileDoesNotHaveIsRefusedWithTheFacesItHas) {
    const std::string pair = collection("zwei.ttc", {"DejaVuSans.ttf", "DejaVuSerif.ttf"});
    // 2 is the first number past a pair of faces, and 65535 is one far beyond it. The single font
    // file has only face 0 and gets the singular wording.
    const struct {
        std::string file;
        int face;
        const char* refusal;
    } cases[] = {
        {pair, 2, "hat keine Schrift Nummer 2, nur die Nummern 0 bis 1."},
        {pair, 65535, "hat keine Schrift Nummer 65535, nur die Nummern 0 bis 1."},
        {DejaVuFile("DejaVuSans.ttf"), 1, "hat keine Schrift Nummer 1, nur die Nummer 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("face " + std::to_string(c.face) + " of " + c.file);
        FontSpec font;
        font.file = c.file;
        font.faceIndex = c.face;
        ExpectRefused(font, c.refusal);
    }
}

// A collection's header may name faces that its bytes do not hold, or hold damaged:
// the face is named as such, and the one that reads, rather than the file as no font.
TEST_F(FontCollectionTest, AFaceTheHeaderNamesButTheFileDoesNotHoldIsNamedDamaged) {
    const std::string pair = collection("zwei.ttc", {"DejaVuSans.ttf", "DejaVuSerif.ttf"});
    std::string bytes = testing::FileBytes(pair);
    // A third face, whose offset is what follows the two: the start of face 0's table
    // directory, read as a number.
    std::string claimsThree = bytes;
    testing::PutBigEndian32(claimsThree, 8, 3);
    // Face 1 at the collection's own header.
    std::string secondAtTheStart = bytes;
    testing::PutBigEndian32(secondAtTheStart, 16, 0);
    const struct {
        const char* name;
        const std::string& bytes;
        int face;
        std::string refusal;
    } cases[] = {
        {"drei.ttc", claimsThree, 2,
         "\" nennt 3 Schriften, doch die Nummer 2 ist beschädigt oder fehlt: ein unbekanntes "
         "Schriftformat (Fehler 2 der Schriftbibliothek); die Nummer 0 lässt sich lesen."},
        {"verschoben.ttc", secondAtTheStart, 1,
         "\" nennt 2 Schriften, doch die Nummer 1 ist beschädigt oder fehlt: ein unbekanntes "
         "Schriftformat (Fehler 2 der Schriftbibliothek); die Nummer 0 lässt sich lesen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec font = DejaVu("DejaVuSans.ttf", 12);
        font.file = (scratch_.path() / c.name).string();
        testing::WriteFileBytes(font.file, c.bytes);
        font.faceIndex = c.face;
        EXPECT_EQ(RefusalOf(font), "Die Schriftdatei \"" + font.file + c.refusal);
        font.faceIndex = 0;
        EXPECT_EQ(RefusalOf(font), "");
    }
    FontSpec beyond = DejaVu("DejaVuSans.ttf", 12);
    beyond.file = (scratch_.path() / "drei.ttc").string();
    beyond.faceIndex = 3;
    ExpectRefused(beyond, "hat keine Schrift Nummer 3, nur die Nummern 0 bis 2.");
}

// fontconfig lists an installed collection's faces as it lists single files: each
// under its own family and style, so the chooser offers them by family and style and
// the font is drawn from its face of the collection.
TEST_F(FontCollectionTest, TheFacesOfAnInstalledCollectionAreChosenByFamilyAndStyle) {
    if (!testing::kCanInstallForThisProcess) {
        GTEST_SKIP() << testing::kNoInstallForThisProcess;
    }
    const std::vector<std::string> files = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                            "DejaVuSans-Oblique.ttf", "DejaVuSerif-BoldItalic.ttf"};
    const std::string file = collection("installiert.ttc", files, "ZwColl");
    ASSERT_TRUE(testing::InstallForThisProcess(file));
    const std::vector<std::string> families = InstalledFamilies();
    const struct {
        const char* family;
        bool bold;
        bool italic;
        int face;
    } cases[] = {{"ZwColl Sans", false, false, 0},
                 {"ZwColl Sans", true, false, 1},
                 {"ZwColl Sans", false, true, 2},
                 {"ZwColl Serif", true, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(files[static_cast<std::size_t>(c.face)]);
        EXPECT_EQ(std::count(families.begin(), families.end(), c.family), 1);
        FontSpec byFamily;
        byFamily.family = c.family;
        byFamily.pointSize = 12;
        byFamily.bold = c.bold;
        byFamily.italic = c.italic;
        const FaceChoice choice = ChooseFace(byFamily);
        EXPECT_EQ(choice.file, file);
        EXPECT_EQ(choice.index, c.face);
        EXPECT_FALSE(choice.syntheticBold || choice.syntheticItalic);
        FontSpec alone = DejaVu(files[static_cast<std::size_t>(c.face)], 12);
        alone.bold = c.bold;
        alone.italic = c.italic;
        FreeTypeCapture installed(byFamily);
        FreeTypeCapture own(alone);
        EXPECT_EQ(installed.rasteriser->drawnFamily(), c.family);
        EXPECT_EQ(installed.grab('W', c.italic), own.grab('W', c.italic));
    }
}

// Root may read any file; scripts/test.sh runs this once more as an unprivileged user.
TEST(FontFileBytes, AFontFileWithoutReadPermissionIsNamedSo) {
    if (!testing::AccessRightsAreChecked()) {
        GTEST_SKIP() << testing::kAccessRightsUnchecked;
    }
    const testing::ScratchFolder folder("zw-unreadable");
    const std::filesystem::path locked = folder.path() / "locked.ttf";
    std::filesystem::copy_file(DejaVuFile("DejaVuSans.ttf"), locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write);
    FontSpec font;
    font.file = locked.string();
    SCOPED_TRACE("an unreadable file");
    ExpectRefused(font, "keine Leseberechtigung");
}

// The window keeps its face across runs; the system may update or remove the font file
// meanwhile. A mapped file cut short would end the program with SIGBUS at the next glyph
// read from the lost pages.
TEST(FontFileBytes, AFontFileCutShortOrReplacedUnderAKeptFaceChangesNothingDrawn) {
    const testing::ScratchFolder folder("zw-shrinking");
    const std::filesystem::path copy = folder.path() / "Sans.ttf";
    FontSpec font = testing::DejaVu("DejaVuSans.ttf", 12);
    std::vector<CellGrid> before;
    {
        FreeTypeCapture original(font);
        for (int code = 32; code <= 255; ++code) {
            before.push_back(original.grab(static_cast<unsigned char>(code)));
        }
    }
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by another file" : "cut short in place");
        std::filesystem::remove(copy);
        std::filesystem::copy_file(DejaVuFile("DejaVuSans.ttf"), copy);
        font.file = copy.string();
        FreeTypeCapture kept(font);
        EXPECT_EQ(kept.grab('A'), before['A' - 32]);
        if (replaced) {
            std::filesystem::remove(copy);
            std::filesystem::copy_file(DejaVuFile("DejaVuSerif.ttf"), copy);
        } else {
            std::filesystem::resize_file(copy, 64);
        }
        for (int code = 32; code <= 255; ++code) {
            ASSERT_EQ(kept.grab(static_cast<unsigned char>(code)), before[code - 32]) << code;
        }
    }
}

TEST(FontFileBytes, TheFacesOfOneFileShareOneCopyUntilTheFileChanges) {
    const testing::ScratchFolder folder("zw-shared-bytes");
    const std::filesystem::path copy = folder.path() / "Sans.ttf";
    std::filesystem::copy_file(DejaVuFile("DejaVuSans.ttf"), copy);
    const auto first = FontFileBytes::Read(copy.string());
    const auto second = FontFileBytes::Read(copy.string());
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(first->size(), std::filesystem::file_size(copy));

    // Rewritten: another size and another time, so it is read anew; the old copy stays
    // whole for the faces that hold it.
    const std::uintmax_t oldSize = first->size();
    std::filesystem::resize_file(copy, oldSize / 2);
    const auto after = FontFileBytes::Read(copy.string());
    EXPECT_NE(after.get(), first.get());
    EXPECT_EQ(after->size(), oldSize / 2);
    EXPECT_EQ(first->size(), oldSize);
}

TEST(FontFileBytes, AFileLargerThanAnyFontIsRefusedBeforeItIsRead) {
    const testing::ScratchFolder folder("zw-huge-font");
    const std::filesystem::path huge = folder.path() / "huge.ttf";
    std::filesystem::copy_file(DejaVuFile("DejaVuSans.ttf"), huge);
    // Sparse: no disk or memory is spent on the rest.
    std::filesystem::resize_file(huge, kMaxFontFileBytes + 1);
    FontSpec font;
    font.file = huge.string();
    ExpectRefused(font, "zu groß für eine Schriftdatei");
}

// A family no system has; "MS Sans Serif" would do on Linux, but every Windows has it.
TEST(FreeTypeRasteriser, AFamilyThatIsNotInstalledIsRefusedNotSubstituted) {
    EXPECT_FALSE(IsFamilyInstalled("Zeichenwerk Nirgends"));
    EXPECT_FALSE(IsFamilyInstalled(""));
    EXPECT_TRUE(IsFamilyInstalled("DejaVu Sans"));
    EXPECT_TRUE(IsFamilyInstalled("DejaVu Serif"));
    EXPECT_TRUE(IsFamilyInstalled("dejavu sans"));
    EXPECT_FALSE(IsFamilyInstalled("sans-serif")); // an alias, not a family

    FreeTypeRasteriser rasteriser;
    FontSpec missing;
    missing.family = "Zeichenwerk Nirgends";
    try {
        rasteriser.setFont(missing);
        ADD_FAILURE() << "a substitute was drawn";
    } catch (const CaptureError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Zeichenwerk Nirgends\" ist nicht installiert"),
                  std::string::npos)
            << error.what();
    }
    FontSpec installed;
    installed.family = "dejavu sans";
    rasteriser.setFont(installed);
    EXPECT_EQ(rasteriser.drawnFamily(), "DejaVu Sans");
}

} // namespace
} // namespace zw
