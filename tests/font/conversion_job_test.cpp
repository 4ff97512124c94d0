// The conversion job on a rasteriser whose glyphs are drawn as strings, so every
// overlay and every expected line can be worked out by hand (top row bit 0).

#include "font/conversion_job.h"

#include "font/bascom_font.h"
#include "model/code_page.h"
#include "support/fake_rasteriser.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zw {
namespace {

using testing::FakeFont;
using testing::FakeRasteriser;
using testing::InkFromRows;
using testing::RowsOf;

// Cell 5 rows; "W" 2 and "%" 4 wide: 4 columns upright, 2 + 1 = 3 italic.
std::shared_ptr<FakeFont> SmallFont() {
    auto font = std::make_shared<FakeFont>();
    font->widthOfW = 2;
    font->widthOfPercent = 4;
    font->cellHeight = 5;
    font->glyphs = {
        {'A', {".##.", "#..#", "####", "#..#", "...."}},
        {'B', {"###.", "#..#", "###.", "#..#", "###."}},
        {'(', {"..#.", ".#..", ".#..", "..#.", "...."}},
        {'_', {"....", "....", "....", "....", "####"}},
    };
    return font;
}

class ConversionJobTest : public ::testing::Test {
  protected:
    ConversionJobTest() : font_(SmallFont()), job_(std::make_unique<FakeRasteriser>(font_)) {
        job_.setFont(FontSpec{});
    }

    void Range(int from, int to, std::vector<int> blanks = {}) {
        RunSettings settings = job_.settings();
        settings.from = from;
        settings.to = to;
        settings.blankCodes = std::move(blanks);
        job_.setSettings(settings);
    }
    // "Start", then an overlay of the given size (as unrecorded edits would leave it).
    void StartWithOverlayOf(int height, int width) {
        job_.start();
        InkGrid overlay = job_.overlay();
        overlay.resize(width, height);
        job_.setOverlay(overlay);
    }
    static std::string LineOf(const FontText& text, int from, int code) {
        return text.lines.at(static_cast<std::size_t>(3 + code - from));
    }

    std::shared_ptr<FakeFont> font_;
    ConversionJob job_;
};

TEST_F(ConversionJobTest, StartLaysTheInkOfTheRangeOverOneAnotherAndCountsItsEdges) {
    const struct {
        const char* name;
        int from, to;
        std::vector<int> blanks;
        std::vector<std::string> overlay;
        BlankEdges edges;
        std::vector<std::pair<int, int>> steps; // code, drawn code
    } cases[] = {
        {"A and B",
         'A',
         'B',
         {},
         {"***.", "*..*", "****", "*..*", "***."},
         {0, 0, 0, 0},
         {{'A', 'A'}, {'B', 'B'}}},
        {"a parenthesis alone",
         '(',
         '(',
         {},
         {"..*.", ".*..", ".*..", "..*.", "...."},
         {0, 1, 1, 1},
         {{'(', '('}}},
        {"B typed over draws the space",
         'A',
         'B',
         {'B'},
         {".**.", "*..*", "****", "*..*", "...."},
         {0, 1, 0, 0},
         {{'A', 'A'}, {'B', ' '}}},
        {"no ink: each count one less than the size",
         ' ',
         ' ',
         {},
         std::vector<std::string>(5, "...."),
         {4, 4, 3, 3},
         {{' ', ' '}}},
        {"an empty range", 'B', 'A', {}, std::vector<std::string>(5, "...."), {4, 4, 3, 3}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Range(c.from, c.to, c.blanks);
        std::vector<std::pair<int, int>> steps;
        std::vector<std::string> lastOverlaySeen;
        InkGrid united(4, 5);
        RunObserver observer;
        observer.afterCharacter = [&](const RunStep& step) {
            steps.emplace_back(step.code, step.drawnCode);
            lastOverlaySeen = RowsOf(step.working);
            for (int row = 0; row < united.height(); ++row) {
                for (int col = 0; col < united.width(); ++col) {
                    if (step.glyph.ink(col, row)) {
                        united.set(col, row);
                    }
                }
            }
            EXPECT_EQ(step.working, united) << "the overlay so far is the glyphs shown so far";
        };
        job_.start(observer);
        EXPECT_TRUE(job_.started());
        EXPECT_EQ(RowsOf(job_.overlay()), c.overlay);
        EXPECT_EQ(job_.originalEdges(), c.edges);
        EXPECT_EQ(job_.changedEdges(), c.edges);
        EXPECT_EQ(steps, c.steps);
        if (!steps.empty()) {
            EXPECT_EQ(lastOverlaySeen, c.overlay) << "the observer sees the overlay grow";
            EXPECT_EQ(job_.lastDrawnCode(), steps.back().second);
        }
    }
}

TEST_F(ConversionJobTest, EachStartCapturesTheRangeAfresh) {
    Range('A', 'A');
    job_.start();
    font_->glyphs['A'] = {"#...", "....", "....", "....", "...."};
    job_.start();
    EXPECT_EQ(RowsOf(job_.overlay()),
              (std::vector<std::string>{"*...", "....", "....", "....", "...."}));
}

TEST_F(ConversionJobTest, WhatCannotBeDoneIsRefused) {
    ConversionJob fresh(std::make_unique<FakeRasteriser>(font_));
    EXPECT_THROW(fresh.start(), JobError) << "no font";
    EXPECT_THROW(job_.convert(), JobError) << "no Start";
    EXPECT_EQ(job_.edit(LineEdit::DeleteRow, 0), EditOutcome::NoOverlay);
    RunSettings beyond;
    beyond.from = 250;
    beyond.to = 256;
    EXPECT_THROW(job_.setSettings(beyond), std::out_of_range);
    EXPECT_EQ(job_.settings(), RunSettings{}) << "the settings stay";
    RunSettings unusableLabel;
    unusableLabel.to = 'B';
    unusableLabel.labelName = "Mein Font";
    EXPECT_THROW(job_.setSettings(unusableLabel), JobError);
    EXPECT_EQ(job_.settings(), RunSettings{}) << "the settings stay";
    for (const int spacing : {-1, 256}) {
        RunSettings beyondAByte;
        beyondAByte.spacing = spacing;
        EXPECT_THROW(job_.setSettings(beyondAByte), std::out_of_range) << spacing;
        EXPECT_EQ(job_.settings(), RunSettings{}) << "the settings stay";
    }
    // Written in "&H", the largest font would outgrow what a text read may be.
    RunSettings notOffered;
    notOffered.format = ValueFormat::AmpersandHex;
    EXPECT_THROW(job_.setSettings(notOffered), std::out_of_range);
    EXPECT_EQ(job_.settings(), RunSettings{}) << "the settings stay";
}

TEST_F(ConversionJobTest, ARefusedFontLeavesTheJobAsItWas) {
    Range('A', 'A');
    job_.start();
    const FontSpec before = job_.font();
    FontSpec larger;
    larger.pointSize = 300;
    font_->cellHeight = 300;
    EXPECT_THROW(job_.setFont(larger), CaptureError);
    font_->cellHeight = 5;
    EXPECT_EQ(job_.font(), before);
    EXPECT_EQ(job_.glyphCell(), (GlyphCell{5, 4}));
    EXPECT_TRUE(job_.started());

    job_.setFont(before);
    EXPECT_TRUE(job_.started()) << "the same font keeps the overlay";
    FontSpec italic;
    italic.italic = true;
    job_.setFont(italic);
    EXPECT_FALSE(job_.started()) << "another font drops it";
    EXPECT_EQ(job_.glyphCell(), (GlyphCell{5, 3})) << "the italic cell rule";
}

// The cell by ink is settled by "Start" from the glyphs of the range, before the first
// character; by the font's rules the same range keeps the font's cell and loses the ink
// beyond it.
TEST_F(ConversionJobTest, TheCellByInkIsSettledAtStartFromTheRangesGlyphs) {
    font_->glyphs['C'] = {".##...", "#..#..", "#.....", "#..#..", ".##.#.", ".....#"};
    const struct {
        const char* name;
        FontSpec::Cell rule;
        std::vector<int> blanks;
        GlyphCell cell;
        std::vector<std::string> overlay;
    } cases[] = {
        {"by the font's rules",
         FontSpec::Cell::Font,
         {},
         {5, 4},
         {"***.", "*..*", "****", "*..*", "***."}},
        {"by the ink",
         FontSpec::Cell::Ink,
         {},
         {6, 6},
         {"***...", "*..*..", "****..", "*..*..", "***.*.", ".....*"}},
        {"by the ink, the wide glyph typed over",
         FontSpec::Cell::Ink,
         {'C'},
         {5, 4},
         {"***.", "*..*", "****", "*..*", "***."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec font;
        font.cell = c.rule;
        FontSpec another;
        another.family = "another";
        job_.setFont(another);
        job_.setFont(font);
        EXPECT_EQ(job_.glyphCell(), (GlyphCell{5, 4})) << "the font's cell until \"Start\"";
        Range('A', 'C', c.blanks);
        std::vector<std::string> events;
        RunObserver observer;
        observer.cellSettled = [&](const GlyphCell& cell) {
            events.push_back(std::to_string(cell.height) + "x" + std::to_string(cell.width));
        };
        observer.afterCharacter = [&](const RunStep& step) {
            EXPECT_EQ(step.glyph.width(), c.cell.width);
            EXPECT_EQ(step.glyph.height(), c.cell.height);
            events.push_back(std::string(1, static_cast<char>(step.code)));
        };
        job_.start(observer);
        const std::string settled =
            std::to_string(c.cell.height) + "x" + std::to_string(c.cell.width);
        EXPECT_EQ(events, (std::vector<std::string>{settled, "A", "B", "C"}));
        EXPECT_EQ(job_.glyphCell(), c.cell);
        EXPECT_EQ(job_.fontCell(), (GlyphCell{5, 4})) << "a single glyph keeps the font's cell";
        EXPECT_EQ(RowsOf(job_.overlay()), c.overlay);
        EXPECT_EQ(job_.convert().lines.at(2), BuildHeaderLine(c.cell.height, c.cell.width));
    }
}

TEST_F(ConversionJobTest, EditsRecountOnlyTheirOwnDirection) {
    Range('(', '(');
    job_.start(); // "(": edges 0, 1, 1, 1
    ASSERT_EQ(job_.edit(LineEdit::DeleteRow, 0), EditOutcome::InkInTheWay);
    ASSERT_EQ(job_.edit(LineEdit::DeleteRow, 4), EditOutcome::Done);
    EXPECT_EQ(job_.changedEdges(), (BlankEdges{0, 0, 1, 1}));
    // Ink put in by hand is seen by the guards but counted only by the next edit.
    InkGrid overlay = job_.overlay();
    overlay.set(0, 0);
    job_.setOverlay(overlay);
    EXPECT_EQ(job_.edit(LineEdit::DeleteCol, 0), EditOutcome::InkInTheWay);
    ASSERT_EQ(job_.edit(LineEdit::InsertRow, 0), EditOutcome::Done);
    EXPECT_EQ(job_.changedEdges(), (BlankEdges{1, 0, 1, 1}));
    ASSERT_EQ(job_.edit(LineEdit::InsertCol, 3), EditOutcome::Done);
    EXPECT_EQ(job_.changedEdges(), (BlankEdges{1, 0, 0, 2}));
    EXPECT_EQ(job_.originalEdges(), (BlankEdges{0, 1, 1, 1}));
}

// Only what the conversion can repeat on every character: blank lines of the margins,
// and blank lines added at the edges or within the margins.
TEST_F(ConversionJobTest, EditsBetweenInkAreRefusedAsTheConversionCouldNotRepeatThem) {
    font_->glyphs['!'] = {"#...", "....", "#...", "....", "...."};
    const struct {
        const char* name;
        LineEdit edit;
        int line;
        EditOutcome outcome;
    } cases[] = {
        {"delete a blank row between ink", LineEdit::DeleteRow, 1, EditOutcome::NotAtTheEdge},
        {"insert below a blank row between ink", LineEdit::InsertRow, 1, EditOutcome::NotAtTheEdge},
        {"delete a row with ink", LineEdit::DeleteRow, 2, EditOutcome::InkInTheWay},
        {"insert below an inner row with ink", LineEdit::InsertRow, 2, EditOutcome::InkInTheWay},
        {"delete a blank row of the bottom margin", LineEdit::DeleteRow, 3, EditOutcome::Done},
        {"insert within the bottom margin", LineEdit::InsertRow, 3, EditOutcome::Done},
        {"insert on top of ink", LineEdit::InsertRow, 0, EditOutcome::Done},
        {"delete a blank column of the right margin", LineEdit::DeleteCol, 2, EditOutcome::Done},
        {"insert left of ink", LineEdit::InsertCol, 0, EditOutcome::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Range('!', '!');
        job_.start();
        const InkGrid before = job_.overlay();
        EXPECT_EQ(job_.edit(c.edit, c.line), c.outcome);
        EXPECT_EQ(job_.overlay() == before, c.outcome != EditOutcome::Done);
    }
    // A range without ink is all margin.
    Range(' ', ' ');
    job_.start();
    EXPECT_EQ(job_.edit(LineEdit::DeleteRow, 2), EditOutcome::Done);
    EXPECT_EQ(job_.edit(LineEdit::InsertCol, 1), EditOutcome::Done);
}

// A font text's header holds at most 255 rows and 255 columns: an insertion that would
// make more is refused as it is asked for, and the overlay stays convertible.
TEST_F(ConversionJobTest, AnInsertionPastTheLargestCellIsRefused) {
    const struct {
        const char* name;
        int width, height;
        LineEdit edit;
    } cases[] = {{"rows", 4, kMaxGlyphSide, LineEdit::InsertRow},
                 {"columns", kMaxGlyphSide, 8, LineEdit::InsertCol}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Range(' ', ' ');
        job_.start();
        job_.setOverlay(InkGrid(c.width, c.height));
        EXPECT_EQ(job_.edit(c.edit, 0), EditOutcome::TooLarge);
        EXPECT_EQ(job_.overlay().width(), c.width);
        EXPECT_EQ(job_.overlay().height(), c.height);
        EXPECT_NO_THROW(job_.convert());
        const LineEdit remove =
            c.edit == LineEdit::InsertRow ? LineEdit::DeleteRow : LineEdit::DeleteCol;
        ASSERT_EQ(job_.edit(remove, 0), EditOutcome::Done);
        EXPECT_EQ(job_.edit(c.edit, 0), EditOutcome::Done) << "one less: room for one";
    }
}

TEST_F(ConversionJobTest, FramesTheCharacterLinesWithLabelAsmHeaderAndEnd) {
    RunSettings settings;
    settings.from = '@';
    settings.to = 'B';
    settings.labelName = "Klein";
    job_.setSettings(settings);
    job_.start();
    const FontText text = job_.convert();
    const std::vector<std::string> expected = {
        "Klein:",
        "$asm",
        ".db 1,4,4,0",
        ".db 0,0,0,0 ; @",
        ".db 14,5,5,14 ; A",
        ".db 31,21,21,10 ; B",
        "$end asm",
    };
    EXPECT_EQ(text.lines, expected);
    EXPECT_TRUE(text.cutInkCodes.empty());
    EXPECT_FALSE(text.sizeFieldOverflow);
    EXPECT_TRUE(text.warnings.empty());
    EXPECT_EQ(text.lastDrawnCode, 'B');
}

// The command comment line stands on one line or not at all: a font whose path or name
// holds a line break would leave half a command as a line no BASIC reads.
TEST_F(ConversionJobTest, TheCommandCommentIsOneLineOrRefused) {
    const struct {
        const char* file;
        const char* family;
        bool refused;
    } cases[] = {
        {"/fonts/Sans.ttf", "", false}, {"/fonts/new\nline.ttf", "", true},
        {"/fonts/cr\r.ttf", "", true},  {"", "Tab\tFamily", true},
        {"", "Delete\x7F", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::string(c.family));
        FontSpec font;
        font.file = c.file;
        font.family = c.family;
        job_.setFont(font);
        RunSettings settings;
        settings.to = 'B';
        settings.commandComment = true;
        job_.setSettings(settings);
        job_.start();
        if (c.refused) {
            EXPECT_THROW(job_.convert(), JobError);
        } else {
            const FontText text = job_.convert();
            EXPECT_EQ(text.lines.at(0).rfind("' zeichenwerk-cli --font-file /fonts/Sans.ttf ", 0),
                      0u)
                << text.lines.at(0);
            EXPECT_EQ(text.lines.at(1), "MyFont8x16:");
        }
    }
}

TEST_F(ConversionJobTest, TheSpacingIsTheHeadersFourthByteAndChangesNothingElse) {
    RunSettings settings;
    settings.from = '@';
    settings.to = 'B';
    job_.setSettings(settings);
    job_.start();
    const FontText fixed = job_.convert();
    settings.spacing = 2;
    job_.setSettings(settings);
    std::vector<std::string> expected = fixed.lines;
    expected[2] = ".db 1,4,4,2";
    EXPECT_EQ(job_.convert().lines, expected);
}

TEST_F(ConversionJobTest, AnEmptyRangeGivesNoCharacterLine) {
    Range(40, 39);
    job_.start();
    const FontText text = job_.convert();
    EXPECT_EQ(text.lines,
              (std::vector<std::string>{"MyFont8x16:", "$asm", ".db 1,4,4,0", "$end asm"}));
    EXPECT_EQ(text.lastDrawnCode, -1);
}

TEST_F(ConversionJobTest, ATypedOverCodeDrawsTheBlankAndCommentsIt) {
    const struct {
        const char* name;
        int code;
        bool typedOver;
        std::string line;
    } cases[] = {
        {"own character", 'A', false, ".db 14,5,5,14 ; A"},
        {"typed over", 'A', true, ".db 0,0,0,0 ;  "},
        {"parenthesis has no comment", '(', false, ".db 0,6,9,0 ; "},
        {"typed-over parenthesis has no comment either", '(', true, ".db 0,0,0,0 ; "},
        {"underscore has no comment", '_', false, ".db 16,16,16,16 ; "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Range(32, 95, c.typedOver ? std::vector<int>{c.code} : std::vector<int>{});
        job_.start();
        EXPECT_EQ(LineOf(job_.convert(), 32, c.code), c.line);
    }
}

TEST_F(ConversionJobTest, HexWritesEveryValueWithDollarAndTwoDigitsButTheHeaderDecimal) {
    RunSettings settings;
    settings.from = 'A';
    settings.to = 'B';
    settings.format = ValueFormat::Hex;
    job_.setSettings(settings);
    StartWithOverlayOf(9, 4);
    const FontText text = job_.convert();
    EXPECT_EQ(text.lines[2], ".db 2,4,8,0");
    EXPECT_EQ(text.lines[3], ".db $0E,$05,$05,$0E,$00,$00,$00,$00 ; A");
    EXPECT_EQ(text.lines[4], ".db $1F,$15,$15,$0A,$00,$00,$00,$00 ; B");
}

TEST_F(ConversionJobTest, TheObserverSeesEachGlyphBeforeItsEdgesAreEdited) {
    Range('@', 'B', {'B'});
    job_.start();
    ASSERT_EQ(job_.edit(LineEdit::InsertRow, 0),
              EditOutcome::Done); // one row on top of every character
    std::vector<std::pair<int, int>> steps;
    std::vector<std::vector<std::string>> before;
    std::vector<std::vector<std::string>> after;
    RunObserver observer;
    observer.afterCharacter = [&](const RunStep& step) {
        steps.emplace_back(step.code, step.drawnCode);
        before.push_back(RowsOf(step.working));
        EXPECT_EQ(step.working, step.glyph);
    };
    observer.afterEdits = [&](const InkGrid& working, bool rows, bool cols) {
        EXPECT_TRUE(rows);
        EXPECT_FALSE(cols);
        after.push_back(RowsOf(working));
    };
    const FontText text = job_.convert(observer);
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{'@', '@'}, {'A', 'A'}, {'B', ' '}}));
    ASSERT_EQ(before.size(), 3U);
    EXPECT_EQ(before[1], (std::vector<std::string>{".**.", "*..*", "****", "*..*", "...."}));
    EXPECT_EQ(after[1], (std::vector<std::string>{"....", ".**.", "*..*", "****", "*..*", "...."}));
    EXPECT_EQ(text.lines[2], ".db 1,4,4,0");
    EXPECT_EQ(LineOf(text, '@', 'A'), ".db 28,10,10,28 ; A");
}

// Two rows wanted below a last row that holds ink: each goes below the one before,
// for every character, with no refusal.
TEST_F(ConversionJobTest, RowsAtTheBottomAreAppendedBelowInkWithoutRefusal) {
    Range('A', '_');
    job_.start(); // "_" inks the last row
    ASSERT_EQ(job_.edit(LineEdit::InsertRow, 4), EditOutcome::Done);
    ASSERT_EQ(job_.edit(LineEdit::InsertRow, 5), EditOutcome::Done);
    ASSERT_EQ(job_.changedEdges().bottom, 2);
    int refused = 0;
    std::vector<std::string> last;
    RunObserver observer;
    observer.editRefused = [&](const InkGrid&) { ++refused; };
    observer.afterEdits = [&](const InkGrid& working, bool, bool) { last = RowsOf(working); };
    const FontText text = job_.convert(observer);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(last,
              (std::vector<std::string>{"....", "....", "....", "....", "****", "....", "...."}));
    EXPECT_TRUE(text.cutInkCodes.empty());
}

// B and "_" were typed over when "Start" ran and are back when the conversion runs:
// the bottom row that the overlay left blank holds their ink, so its deletion is refused
// on them, reported, and their ink below the header's cell is named.
TEST_F(ConversionJobTest, ARefusedEditIsReportedAndTheRunGoesOn) {
    Range('A', '_', {'B', '_'});
    job_.start();
    ASSERT_EQ(job_.originalEdges().bottom, 1);
    ASSERT_EQ(job_.edit(LineEdit::DeleteRow, 4), EditOutcome::Done);
    Range('A', '_');
    std::vector<int> refusedHeights;
    RunObserver observer;
    observer.editRefused = [&](const InkGrid& working) {
        refusedHeights.push_back(working.height());
    };
    const FontText text = job_.convert(observer);
    EXPECT_EQ(refusedHeights, (std::vector<int>{5, 5})) << "B and _, each left as it was";
    EXPECT_EQ(text.cutInkCodes, (std::vector<int>{'B', '_'}));
    EXPECT_EQ(text.lines.size(), static_cast<std::size_t>('_' - 'A' + 1 + 4));
    EXPECT_EQ(LineOf(text, 'A', 'B'), ".db 15,5,5,10 ; B");
}

struct FitCase {
    const char* name;
    int height;
    int width;
    std::string header;
    std::string lineA;
    std::vector<int> cutInkCodes;
    std::string warned; // the codes as the warning names them
};

// Edits the edge counts do not record leave the glyphs at another size than the
// header's: every line still has the header's size, ink cut off is reported.
TEST_F(ConversionJobTest, EveryLineIsPackedAtTheHeadersSize) {
    const FitCase cases[] = {
        {"smaller: ink beyond is cut",
         4,
         3,
         ".db 1,3,3,0",
         ".db 14,5,5 ; A",
         {'A', 'B', '_'},
         "65 A, 66 B, 95 _"},
        {"larger: padded with blanks",
         9,
         5,
         ".db 2,5,10,0",
         ".db 14,5,5,14,0,0,0,0,0,0 ; A",
         {},
         ""},
        {"narrower only",
         5,
         1,
         ".db 1,1,1,0",
         ".db 14 ; A",
         {'(', 'A', 'B', '_'},
         "40 (, 65 A, 66 B, 95 _"},
        {"lower only: row 4 of B and _ cut",
         4,
         4,
         ".db 1,4,4,0",
         ".db 14,5,5,14 ; A",
         {'B', '_'},
         "66 B, 95 _"},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Range('(', '_');
        StartWithOverlayOf(c.height, c.width);
        const FontText text = job_.convert();
        // The font holds each glyph as its line describes it: in the header's cell of
        // whole bands, cut at its rows and columns, blank below its last row.
        ASSERT_EQ(text.font.glyphs.size(), static_cast<std::size_t>('_' - '(' + 1));
        for (int code = '('; code <= '_'; ++code) {
            const InkGrid& glyph = text.font.glyph(code);
            EXPECT_EQ(glyph.width(), c.width) << code;
            ASSERT_EQ(glyph.height(), 8 * BandCount(c.height)) << code;
            for (int r = c.height; r < glyph.height(); ++r) {
                EXPECT_FALSE(glyph.rowHasInk(r)) << code << ", row " << r;
            }
        }
        EXPECT_EQ(text.lines[2], c.header);
        EXPECT_EQ(LineOf(text, '(', 'A'), c.lineA);
        EXPECT_EQ(text.cutInkCodes, c.cutInkCodes);
        ASSERT_EQ(text.warnings.size(), c.cutInkCodes.empty() ? 0U : 1U);
        if (!c.cutInkCodes.empty()) {
            EXPECT_EQ(text.warnings[0].kind, RunWarning::Kind::CutInk);
            EXPECT_EQ(text.warnings[0].codes, c.cutInkCodes);
            EXPECT_NE(text.warnings[0].text.find("Zeichen " + c.warned + " lagen"),
                      std::string::npos)
                << text.warnings[0].text;
        }
    }
}

TEST_F(ConversionJobTest, FlagsASizeFieldThatCannotHoldBandsTimesWidth) {
    const struct {
        int height;
        int width;
        bool overflow;
    } cases[] = {
        {5, 4, false},   {64, 31, false}, {64, 32, true},
        {17, 85, false}, {17, 86, true},  {255, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        Range('A', 'A');
        StartWithOverlayOf(c.height, c.width);
        const FontText text = job_.convert();
        EXPECT_EQ(text.sizeFieldOverflow, c.overflow);
        EXPECT_EQ(text.lines.size(), 5U) << "the text is made all the same";
        const bool warned = !text.warnings.empty() &&
                            text.warnings.back().kind == RunWarning::Kind::SizeFieldOverflow;
        EXPECT_EQ(warned, c.overflow);
    }
}

TEST_F(ConversionJobTest, ACellOver255IsRefusedBeforeAnyLine) {
    for (const auto& [height, width] : {std::pair{256, 4}, {5, 256}}) {
        Range('A', 'A');
        StartWithOverlayOf(height, width);
        try {
            job_.convert();
            ADD_FAILURE() << "no error for " << height << " x " << width;
        } catch (const JobError& error) {
            EXPECT_NE(std::string(error.what()).find("höchstens 255 × 255"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ConversionJobTest, ReachingEdgesChangesTheOverlayAndTheChangedCountsOnly) {
    Range('(', '(');
    job_.start();
    job_.reachEdges({0, 0, 0, 0});
    EXPECT_EQ(RowsOf(job_.overlay()), (std::vector<std::string>{".*", "*.", "*.", ".*"}));
    EXPECT_EQ(job_.changedEdges(), (BlankEdges{0, 0, 0, 0}));
    EXPECT_EQ(job_.originalEdges(), (BlankEdges{0, 1, 1, 1}));
    EXPECT_EQ(job_.convert().lines[3], ".db 6,9 ; ");
}

TEST_F(ConversionJobTest, TheSameStateGivesTheSameText) {
    Range(32, 95, {'B'});
    job_.start();
    job_.reachEdges({1, 0, {}, 2});
    const FontText first = job_.convert();
    EXPECT_EQ(job_.convert().lines, first.lines);
}

} // namespace
} // namespace zw
