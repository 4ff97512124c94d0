// The conversion of whole ranges of real fonts, read back with a decoder and
// compared glyph by glyph with what the capture draws, shifted by the edge edits.

#include "font/conversion_job.h"

#include "capture/freetype_rasteriser.h"
#include "font/bascom_font.h"
#include "font/font_file.h"
#include "model/char_tables.h"
#include "support/dejavu.h"
#include "support/font_text_decoder.h"
#include "support/grid_text.h"
#include "support/rasteriser_ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zw {
namespace {

using testing::DecodedFont;
using testing::DecodeFontText;
using testing::InkGridOf;
using testing::RowsOf;
using testing::ValueStyle;

// Edits of the overlay as differences to the counts "Start" found.
struct EdgeDelta {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

struct FontCase {
    const char* name;
    const char* file;
    int pointSize;
    bool bold;
    bool underline;
    int last;
    std::vector<int> emptiedCodes;
    EdgeDelta delta;
    bool trimAll; // every edge to 0 instead of a delta
    ValueFormat format;
};

class RealFontConversion : public ::testing::Test {
  protected:
    // "Start" and the edits of the overlay that bring its edges to the counts wanted.
    void Prepare(const FontCase& c) {
        FontSpec font;
        font.file = testing::DejaVuFile(c.file);
        font.pointSize = c.pointSize;
        font.bold = c.bold;
        font.underline = c.underline;
        job_ = std::make_unique<ConversionJob>(std::make_unique<FreeTypeRasteriser>());
        job_->setFont(font);
        capture_ = std::make_unique<GlyphCapture>(std::make_unique<FreeTypeRasteriser>());
        capture_->setFont(font);
        RunSettings settings;
        settings.to = c.last;
        settings.blankCodes = c.emptiedCodes;
        settings.labelName = "Test";
        settings.format = c.format;
        job_->setSettings(settings);
        job_->start();
        cell_ = job_->glyphCell();
        original_ = job_->originalEdges();
        changed_ = c.trimAll
                       ? BlankEdges{0, 0, 0, 0}
                       : BlankEdges{original_.top + c.delta.top, original_.bottom + c.delta.bottom,
                                    original_.left + c.delta.left, original_.right + c.delta.right};
        job_->reachEdges({changed_.top, changed_.bottom, changed_.left, changed_.right});
        height_ = cell_.height - original_.top + changed_.top - original_.bottom + changed_.bottom;
        width_ = cell_.width - original_.left + changed_.left - original_.right + changed_.right;
    }

    FontText Convert(const RunObserver& observer = {}) { return job_->convert(observer); }

    int DrawnCode(const FontCase& c, int code) const {
        const auto& blanks = c.emptiedCodes;
        return std::find(blanks.begin(), blanks.end(), code) != blanks.end() ? 32 : code;
    }

    // What a line has to describe: the captured glyph moved by the edits at the top
    // and left, cut to the header's size, and blank below H in the last band.
    std::vector<std::string> ExpectedBits(int drawnCode, int bandRows) {
        CellGrid captured(1, 1);
        capture_->captureChain(static_cast<unsigned char>(drawnCode), false, captured);
        const int shiftDown = changed_.top - original_.top;
        const int shiftRight = changed_.left - original_.left;
        CellGrid expected(width_, bandRows);
        for (int r = 0; r < height_; ++r) {
            for (int c = 0; c < width_; ++c) {
                if (captured.isInk(c - shiftRight, r - shiftDown)) {
                    expected.setCell(c, r, "*");
                }
            }
        }
        return RowsOf(expected);
    }

    std::unique_ptr<ConversionJob> job_;
    // A capture apart from the job's, for the glyphs the lines have to describe.
    std::unique_ptr<GlyphCapture> capture_;
    GlyphCell cell_;
    BlankEdges original_;
    BlankEdges changed_;
    int height_ = 0;
    int width_ = 0;
};

const FontCase kCases[] = {
    {"space only", "DejaVuSans.ttf", 12, false, false, 32, {}, {}, false, ValueFormat::Dezimal},
    {"equal counts", "DejaVuSans.ttf", 12, false, false, 255, {}, {}, false, ValueFormat::Dezimal},
    {"two top rows deleted, one left column inserted",
     "DejaVuSans.ttf",
     12,
     false,
     false,
     126,
     {},
     {-2, 0, +1, 0},
     false,
     ValueFormat::Dezimal},
    {"one right column inserted",
     "DejaVuSerif.ttf",
     10,
     false,
     false,
     255,
     {},
     {0, 0, 0, +1},
     false,
     ValueFormat::Dezimal},
    {"emptied cells",
     "DejaVuSansMono.ttf",
     9,
     false,
     false,
     127,
     {40, 65, 90},
     {},
     false,
     ValueFormat::Dezimal},
    {"HEX", "DejaVuSans.ttf", 10, false, false, 255, {}, {-1, -1, 0, 0}, false, ValueFormat::Hex},
    {"two rows below ink in the last row",
     "DejaVuSans.ttf",
     12,
     false,
     true,
     255,
     {},
     {0, +2, 0, 0},
     false,
     ValueFormat::Dezimal},
    {"bold trimmed on every edge",
     "DejaVuSans-Bold.ttf",
     14,
     true,
     false,
     255,
     {},
     {},
     true,
     ValueFormat::Hex},
    {"tall glyphs over three bands",
     "DejaVuSerif-Bold.ttf",
     20,
     true,
     false,
     126,
     {},
     {+1, +1, +2, +2},
     false,
     ValueFormat::Dezimal},
};

TEST_F(RealFontConversion, EveryLineDescribesExactlyItsGlyphAfterTheEdits) {
    for (const FontCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Prepare(c);
        ASSERT_GE(original_.top + c.delta.top, 0);
        ASSERT_GE(original_.bottom + c.delta.bottom, 0);
        ASSERT_GE(original_.left + c.delta.left, 0);
        ASSERT_GE(original_.right + c.delta.right, 0);

        EXPECT_EQ(job_->changedEdges(), changed_);
        int refused = 0;
        RunObserver observer;
        observer.editRefused = [&](const InkGrid&) { ++refused; };
        const FontText result = Convert(observer);
        EXPECT_EQ(refused, 0);
        EXPECT_TRUE(result.cutInkCodes.empty());
        ASSERT_EQ(result.lines.size(), static_cast<std::size_t>(c.last - 32 + 1 + 4));

        const DecodedFont font = DecodeFontText(result.lines);
        EXPECT_EQ(font.label, "Test");
        EXPECT_EQ(font.headerLine, BuildHeaderLine(height_, width_));
        const int bands = BandCount(height_);
        for (int code = 32; code <= c.last; ++code) {
            SCOPED_TRACE("code " + std::to_string(code));
            const testing::DecodedGlyph& line = font.glyphs.at(static_cast<std::size_t>(code - 32));
            const int drawn = DrawnCode(c, code);
            EXPECT_EQ(line.valueCount, bands * width_);
            EXPECT_EQ(RowsOf(line.bits), ExpectedBits(drawn, bands * 8));
            // No comment for "(", ")", "_", nor for a control code or a byte Windows-1252
            // leaves undefined, which would put a raw byte into the text.
            const bool bare = drawn == 127 || drawn == 129 || drawn == 141 || drawn == 143 ||
                              drawn == 144 || drawn == 157 || code == 40 || code == 41 ||
                              code == 95;
            const std::string comment = bare ? "" : OneCharText(drawn);
            EXPECT_EQ(line.comment, comment);
            EXPECT_EQ(line.style,
                      c.format == ValueFormat::Hex ? ValueStyle::Hex : ValueStyle::Decimal);
        }
    }
}

// "Start" names the codes the code page leaves without a character apart from those the
// font lacks, and those the cell cuts, each with its character; the conversion repeats
// them; a code typed over is drawn as the space and named by none.
TEST_F(RealFontConversion, StartNamesMissingAndCutGlyphs) {
    FontCase c = kCases[1];
    c.pointSize = 8;
    c.emptiedCodes = {74, 129};
    Prepare(c);
    const std::vector<RunWarning>& found = job_->startWarnings();
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].kind, RunWarning::Kind::NoCharacterInCodePage);
    EXPECT_EQ(found[0].codes, (std::vector<int>{127, 141, 143, 144, 157}));
    EXPECT_FALSE(IsFault(found[0]));
    EXPECT_EQ(found[0].text, "In Windows-1252 ist Code 127 ein Steuerzeichen und sind die Codes "
                             "141, 143, 144, 157 nicht belegt; die Schrift zeichnet dort ihr "
                             "Ersatzzeichen (meist ein Kästchen).");
    EXPECT_EQ(found[1].kind, RunWarning::Kind::CutAtCell);
    EXPECT_TRUE(IsFault(found[1]));
    ASSERT_FALSE(found[1].codes.empty());
    EXPECT_EQ(found[1].codes.front(), 64);
    EXPECT_EQ(std::count(found[1].codes.begin(), found[1].codes.end(), 74), 0)
        << "J was typed over";
    EXPECT_NE(found[1].text.find("Codes 64 @, "), std::string::npos) << found[1].text;
    EXPECT_NE(found[1].text.find(", 137 ‰, "), std::string::npos) << found[1].text;

    const FontText text = Convert();
    ASSERT_GE(text.warnings.size(), 2U);
    EXPECT_EQ(text.warnings[0].text, found[0].text);
    EXPECT_EQ(text.warnings[1].text, found[1].text);
    EXPECT_EQ(text.warnings[1].codes, found[1].codes);
}

TEST_F(RealFontConversion, TheSpaceAloneGivesOneBlankLine) {
    const FontCase& c = kCases[0];
    Prepare(c);
    const FontText result = Convert();
    ASSERT_EQ(result.lines.size(), 5U);
    std::string zeros;
    for (int k = 0; k < BandCount(cell_.height) * cell_.width; ++k) {
        zeros += k == 0 ? "0" : ",0";
    }
    EXPECT_EQ(result.lines[3], ".db " + zeros + " ;  ");
}

TEST_F(RealFontConversion, EqualCountsRunNoStepAndKeepTheCellSize) {
    const FontCase& c = kCases[1];
    Prepare(c);
    int steps = 0;
    RunObserver observer;
    observer.afterEdits = [&](const InkGrid&, bool, bool) { ++steps; };
    observer.editRefused = [&](const InkGrid&) { ++steps; };
    const FontText result = Convert(observer);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(result.lines[2], BuildHeaderLine(cell_.height, cell_.width));
}

TEST_F(RealFontConversion, TheEditedCasesChangeTheHeaderAsTheEditsSay) {
    Prepare(kCases[2]);
    ASSERT_GE(original_.top, 2);
    EXPECT_EQ(height_, cell_.height - 2);
    EXPECT_EQ(width_, cell_.width + 1);
    EXPECT_EQ(Convert().lines[2], BuildHeaderLine(cell_.height - 2, cell_.width + 1));
}

// The font of this case has ink in its last row (the underline), so the second
// blank row has to go below the first, not between it and the ink.
TEST_F(RealFontConversion, TwoRowsBelowAnInkedLastRowReachEveryCharacter) {
    const FontCase& c = kCases[6];
    Prepare(c);
    ASSERT_EQ(original_.bottom, 0);
    int edited = 0;
    int refused = 0;
    RunObserver observer;
    observer.afterEdits = [&](const InkGrid& working, bool rows, bool) {
        edited += rows && working.height() == cell_.height + 2 ? 1 : 0;
    };
    observer.editRefused = [&](const InkGrid&) { ++refused; };
    Convert(observer);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(edited, c.last - 32 + 1) << "every character got both rows";
}

struct InkCellCase {
    const char* name;
    const char* file;
    int pointSize;
    bool italic;
    bool underline;
    bool trimAll;
    // Codes whose ink the font's own cell cuts, so the case shows what the cell by ink
    // mends; with ink left of the font's cell, every glyph moves right.
    std::vector<int> cutByTheFontsCell;
    bool reachesLeft;
    bool reachesUp; // with ink above the font's cell, every glyph moves down
};

using InkPixels = std::set<std::pair<int, int>>; // column, row from the font cell's corner

// The ink of a character as the rasteriser itself tells it, at a corner far enough from
// every edge that nothing is cut.
InkPixels ReferenceInk(FreeTypeRasteriser& rasteriser, int code) {
    constexpr int kMargin = 64;
    rasteriser.setCellCorner(kMargin, kMargin);
    InkGrid ink;
    EXPECT_EQ(
        InkGridOf(rasteriser, static_cast<unsigned char>(code), 3 * kMargin, 3 * kMargin, ink),
        InkTaken::Whole);
    InkPixels pixels;
    for (int r = 0; r < ink.height(); ++r) {
        for (int c = 0; c < ink.width(); ++c) {
            if (ink.ink(c, r)) {
                pixels.emplace(c - kMargin, r - kMargin);
            }
        }
    }
    return pixels;
}

// With the cell by ink no glyph loses a pixel: every line describes exactly the
// rasteriser's own ink of its character, also after the edges are trimmed, in a cell that
// is the font's grown no further than that ink needs; and nothing is reported cut.
TEST(RealFontInkCell, EveryLineHoldsAllTheInkOfItsCharacter) {
    const InkCellCase cases[] = {
        {"DejaVu Sans 8 pt: @ and ‰ reach right, J down and left",
         "DejaVuSans.ttf",
         8,
         false,
         false,
         false,
         {'@', 'J', 0x89},
         true,
         false},
        {"the oblique face of DejaVu Sans 8 pt: j, J and A reach left",
         "DejaVuSans-Oblique.ttf",
         8,
         true,
         false,
         false,
         {'j', 'J', 'A'},
         true,
         false},
        {"DejaVu Serif 12 pt slanted, underlined, trimmed on every edge: j, J, _ reach left",
         "DejaVuSerif.ttf",
         12,
         true,
         true,
         true,
         {'j', 'J', '_'},
         true,
         false},
        {"DejaVu Math TeX Gyre 12 pt: the accents of Š, À, Ü reach above, j left",
         "DejaVuMathTeXGyre.ttf",
         12,
         false,
         false,
         false,
         {0x8A, 0xC0, 0xDC, 'j'},
         true,
         true},
        {"DejaVu Sans Mono 10 pt: ink within the cell keeps the font's cell",
         "DejaVuSansMono.ttf",
         10,
         false,
         false,
         false,
         {},
         false,
         false},
    };
    for (const InkCellCase& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec font;
        font.file = testing::DejaVuFile(c.file);
        font.pointSize = c.pointSize;
        font.italic = c.italic;
        font.underline = c.underline;

        FreeTypeRasteriser reference;
        reference.setFont(font);
        GlyphCapture byTheFont(std::make_unique<FreeTypeRasteriser>());
        byTheFont.setFont(font);
        const GlyphCell fontCell = byTheFont.measureCell(c.italic);
        for (const int code : c.cutByTheFontsCell) {
            InkGrid cut;
            EXPECT_EQ(InkGridOf(byTheFont.rasteriser(), static_cast<unsigned char>(code),
                                fontCell.width, fontCell.height, cut),
                      InkTaken::CutOff)
                << "code " << code << " fits the font's cell";
        }

        font.cell = FontSpec::Cell::Ink;
        ConversionJob job(std::make_unique<FreeTypeRasteriser>());
        job.setFont(font);
        RunSettings settings;
        settings.labelName = "Tinte";
        job.setSettings(settings);
        job.start();
        for (const RunWarning& warning : job.startWarnings()) {
            EXPECT_NE(warning.kind, RunWarning::Kind::CutAtCell) << warning.text;
        }
        const GlyphCell cell = job.glyphCell();
        EXPECT_EQ(cell.shiftRight > 0, c.reachesLeft);
        EXPECT_EQ(cell.shiftDown > 0, c.reachesUp);
        if (c.trimAll) {
            job.reachEdges({0, 0, 0, 0});
        }
        const BlankEdges original = job.originalEdges();
        const BlankEdges changed = job.changedEdges();
        const int moveRight = changed.left - original.left + cell.shiftRight;
        const int moveDown = changed.top - original.top + cell.shiftDown;
        const FontText text = job.convert();
        EXPECT_TRUE(text.cutInkCodes.empty());
        // What the font or the code page lacks, never cut ink.
        for (const RunWarning& warning : text.warnings) {
            EXPECT_TRUE(warning.kind == RunWarning::Kind::MissingGlyph ||
                        warning.kind == RunWarning::Kind::NoCharacterInCodePage)
                << warning.text;
        }

        const DecodedFont decoded = DecodeFontText(text.lines);
        ASSERT_EQ(decoded.glyphs.size(), 224U);
        int left = 0;
        int top = 0;
        int right = fontCell.width;
        int bottom = fontCell.height;
        for (int code = 32; code <= 255; ++code) {
            SCOPED_TRACE("code " + std::to_string(code));
            const InkPixels expected = ReferenceInk(reference, code);
            for (const auto& [x, y] : expected) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
            const CellGrid& bits = decoded.glyphs[static_cast<std::size_t>(code - 32)].bits;
            InkPixels packed;
            for (int r = 0; r < bits.rowCount(); ++r) {
                for (int col = 0; col < bits.colCount(); ++col) {
                    if (bits.isInk(col, r)) {
                        packed.emplace(col - moveRight, r - moveDown);
                    }
                }
            }
            EXPECT_EQ(packed, expected);
        }
        EXPECT_EQ(cell, (GlyphCell{bottom - top, right - left, -left, -top}))
            << "the font's cell and every glyph's ink box, nothing more";
    }
}

TEST_F(RealFontConversion, TheSameSettingsGiveTheSameText) {
    const FontCase& c = kCases[7];
    Prepare(c);
    const std::vector<std::string> first = Convert().lines;
    Prepare(c);
    EXPECT_EQ(Convert().lines, first);
}

// The label offered for a font names the face's family, its own style and the style
// drawn on top of it, and follows the overlay's size through the edge edits.
TEST(SuggestedLabelOfAJob, NamesFamilyStyleAndTheCellAfterTheEdits) {
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    EXPECT_EQ(job.suggestedLabel(), "MyFont8x16") << "no font yet";
    const struct {
        const char* file;
        bool bold;
        bool italic;
        std::string family;
    } cases[] = {
        {"DejaVuSans.ttf", false, false, "DejaVuSans"},
        {"DejaVuSans-Bold.ttf", false, false, "DejaVuSansBold"},
        {"DejaVuSans.ttf", true, false, "DejaVuSansBold"},
        {"DejaVuSans-Bold.ttf", true, true, "DejaVuSansBoldItalic"},
        {"DejaVuSans-Oblique.ttf", false, true, "DejaVuSansOblique"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        FontSpec font;
        font.file = testing::DejaVuFile(c.file);
        font.pointSize = 12;
        font.bold = c.bold;
        font.italic = c.italic;
        job.setFont(font);
        job.start();
        const std::string cell =
            std::to_string(job.overlay().width()) + "x" + std::to_string(job.overlay().height());
        EXPECT_EQ(job.suggestedLabel(), c.family + cell);
    }
    const std::string before = job.suggestedLabel();
    job.reachEdges({.top = 0, .bottom = 0, .left = 0, .right = 0});
    EXPECT_NE(job.suggestedLabel(), before) << "the trimmed overlay is smaller";
    EXPECT_EQ(job.suggestedLabel(), "DejaVuSansOblique" + std::to_string(job.overlay().width()) +
                                        "x" + std::to_string(job.overlay().height()));
}

// The font a conversion gives is the font its text reads back as, so that the fronts
// show and lay out the font they were given instead of reading back the text they were
// given with it: the header, every glyph in the header's cell, the comment line, the
// blank codes its comments name, the warnings about the header.
TEST_F(RealFontConversion, TheFontIsTheFontItsTextReadsBackAs) {
    const auto expectSameFont = [](const BascomFont& made, const BascomFont& read) {
        EXPECT_EQ(made.label, read.label);
        EXPECT_EQ(made.bands, read.bands);
        EXPECT_EQ(made.width, read.width);
        EXPECT_EQ(made.spacing, read.spacing);
        EXPECT_EQ(made.firstCode, read.firstCode);
        EXPECT_EQ(made.lastCode(), read.lastCode());
        EXPECT_EQ(made.firstGlyphLine, read.firstGlyphLine);
        EXPECT_EQ(made.leadingComments, read.leadingComments);
        EXPECT_EQ(made.valueFormat, read.valueFormat);
        EXPECT_EQ(made.warnings, read.warnings);
        // "(", ")" and "_" carry no comment, so none tells that they were drawn blank.
        std::vector<int> commented = made.blankCodes;
        std::erase_if(commented, [](int code) { return code == 40 || code == 41 || code == 95; });
        EXPECT_EQ(commented, read.blankCodes);
        for (int code = made.firstCode; code <= std::min(made.lastCode(), read.lastCode());
             ++code) {
            EXPECT_EQ(RowsOf(made.glyph(code)), RowsOf(read.glyph(code))) << "code " << code;
        }
    };
    for (const FontCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Prepare(c);
        const FontText text = Convert();
        expectSameFont(text.font, ReadFontText(FontTextBytes(text.lines)));
    }
    // The comment line, a spacing wider than a character and a size field over its byte.
    FontCase large = kCases[2];
    large.pointSize = 40;
    large.emptiedCodes = {65, 95, 200};
    Prepare(large);
    RunSettings settings = job_->settings();
    settings.commandComment = true;
    settings.spacing = 255;
    job_->setSettings(settings);
    const FontText text = Convert();
    ASSERT_EQ(text.font.leadingComments.size(), 1U);
    EXPECT_EQ(text.font.warnings.size(), 2U);
    expectSameFont(text.font, ReadFontText(FontTextBytes(text.lines)));
}

} // namespace
} // namespace zw
