/*
 * Checks RunOverlay, which draws a range of characters one after another and collects their ink in
 * a working grid. The expected picture is built independently, from single captures of the same
 * codes with a real font through FreeType. A range table decides for each code whether its
 * character or the space is drawn, and a callback records which codes were announced.
 */
#include "capture/overlay.h"

#include "capture_fixture.h"
#include "model/char_tables.h"
#include "support/grid_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace zw {
namespace {

using testing::DejaVu;
using testing::FreeTypeCapture;
using testing::InkCount;

// Column c of the table belongs to code from + c, and row 1 holds the character's text; the tests
// below type over that row.
CellGrid RangeTable(int from, int to) {
    CellGrid table(1, 2);
    LayOutRangeTable(table, from, to);
    return table;
}

// The union of the single captures of `codes`, on a grid of the glyph cell.
CellGrid UnionOf(FreeTypeCapture& f, const std::vector<int>& codes, bool italic) {
    CellGrid all(1, 1);
    for (const int code : codes) {
        const CellGrid glyph = f.grab(static_cast<unsigned char>(code), italic);
        // The ink gathered so far has to survive this call, which relies on every glyph of one
        // style having the same cell size.
        all.setSize(glyph.colCount(), glyph.rowCount());
        for (int r = 0; r < glyph.rowCount(); ++r) {
            for (int c = 0; c < glyph.colCount(); ++c) {
                if (glyph.isInk(c, r)) {
                    all.setCell(c, r, "*");
                }
            }
        }
    }
    return all;
}

// Keeps the capture, both grids and the announced codes together for one test. Codes accumulate in
// `announced` over several runs, so each case uses a new rig.
struct OverlayRig {
    FreeTypeCapture f{DejaVu("DejaVuSans.ttf", 10)};
    CellGrid glyph{20, 20};
    CellGrid working{1, 1};
    std::vector<int> announced;

    // The working grid as "Start" prepares it: the glyph cell's size, emptied.
    void prepareWorking(bool italic = false) {
        // The style must match that of the run that follows, since upright and italic cells differ
        // in width. Only the size of the captured space is used.
        const CellGrid sized = f.grab(' ', italic);
        working = CellGrid(sized.colCount(), sized.rowCount());
    }

    int overlay(const CellGrid& rangeTable, int from, int to, bool italic = false) {
        OverlayRun run;
        run.from = from;
        run.to = to;
        run.italic = italic;
        // The callback holds a pointer to this rig, which is fine because `run` ends with this
        // function.
        run.beforeCharacter = [this](int code) { announced.push_back(code); };
        return RunOverlay(*f.capture, rangeTable, glyph, working, run);
    }
};

TEST(RunOverlay, WorkingGridEndsAsTheUnionOfTheSingleCaptures) {
    for (const bool italic : {false, true}) {
        OverlayRig run;
        run.prepareWorking(italic);
        const CellGrid table = RangeTable(32, 40);
        EXPECT_EQ(run.overlay(table, 32, 40, italic), 40);
        EXPECT_EQ(run.announced, (std::vector<int>{32, 33, 34, 35, 36, 37, 38, 39, 40}));
        // Code 32 is left out of the union because the space adds no ink, though it is still
        // announced.
        EXPECT_EQ(testing::RowsOf(run.working),
                  testing::RowsOf(UnionOf(run.f, {33, 34, 35, 36, 37, 38, 39, 40}, italic)));
        // The glyph grid holds the last character drawn.
        EXPECT_EQ(run.glyph, run.f.grab(40, italic));
    }
}

// A text counts as unchanged only if it is exactly the code's own character: empty, longer and
// lower-case texts all turn 'B' into a space. The result is the character drawn last, so typing
// over 67 returns 32, while typing over 66 still returns 67.
TEST(RunOverlay, ACodeWhoseRangeTableTextChangedDrawsAsTheSpace) {
    const struct {
        int changedCode;
        const char* text;
        std::vector<int> drawn;
        int currentCode;
    } cases[] = {
        {66, "", {65, 67}, 67},
        {66, "Bx", {65, 67}, 67},
        {66, "b", {65, 67}, 67},
        {67, "?", {65, 66}, 32}, // the last code typed over leaves the space as current
    };
    for (const auto& c : cases) {
        OverlayRig run;
        run.prepareWorking();
        // A range of three keeps the union small; the run reads the table from its From.
        CellGrid partTable = RangeTable(65, 67);
        partTable.setCell(c.changedCode - 65, 1, c.text);

        EXPECT_EQ(run.overlay(partTable, 65, 67), c.currentCode) << c.changedCode;
        EXPECT_EQ(testing::RowsOf(run.working), testing::RowsOf(UnionOf(run.f, c.drawn, false)))
            << c.changedCode << " typed over with \"" << c.text << "\"";
    }
}

TEST(RunOverlay, InkAlreadyInTheWorkingGridStays) {
    OverlayRig run;
    run.prepareWorking();
    run.working.setCell(0, 0, "*");
    run.working.setCell(1, 0, "x");
    run.overlay(RangeTable(32, 33), 32, 33);
    EXPECT_EQ(run.working.cell(0, 0), "*");
    EXPECT_EQ(run.working.cell(1, 0), "x");
    EXPECT_GT(InkCount(run.working), 1);
}

TEST(RunOverlay, AnEmptyRangeDrawsNothingAndReportsNoCode) {
    OverlayRig run;
    run.prepareWorking();
    const CellGrid before = run.working;
    // From 40 to 39 holds no code, so -1 comes back and the callback is not called.
    EXPECT_EQ(run.overlay(RangeTable(32, 32), 40, 39), -1);
    EXPECT_TRUE(run.announced.empty());
    EXPECT_EQ(run.working, before);
}

TEST(RunOverlay, ARangeOfBlanksLeavesTheWorkingGridBlank) {
    OverlayRig run;
    run.prepareWorking();
    CellGrid table = RangeTable(32, 35);
    // Columns 1 to 3 are codes 33 to 35; column 0 is the space already. The run therefore returns
    // 32, not 35.
    for (int c = 1; c < 4; ++c) {
        table.setCell(c, 1, "");
    }
    EXPECT_EQ(run.overlay(table, 32, 35), 32);
    EXPECT_EQ(InkCount(run.working), 0);
}

TEST(RunOverlay, ACodeBeyond255IsRefusedBeforeAnythingIsDrawn) {
    OverlayRig run;
    run.prepareWorking();
    // Codes 250 to 255 would be valid, yet none is announced: the end of the range is checked
    // before the first character, not on reaching 256.
    EXPECT_THROW(run.overlay(RangeTable(250, 255), 250, 256), std::out_of_range);
    EXPECT_TRUE(run.announced.empty());
}

} // namespace
} // namespace zw
