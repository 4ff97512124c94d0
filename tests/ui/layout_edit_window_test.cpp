// The four edits of the working grid after "Start": guarded against ink, Edit13/Edit14
// and the "Geändert" counts following, the "Original" counts untouched. Every row case
// runs a second time turned by a quarter, as a column case.

#include "window_test.h"

#include <algorithm>

#include <ostream>

namespace zw {
namespace {

enum class Edit { Delete, Insert };

struct EditCase {
    const char* name;
    std::vector<std::string> overlay; // '#' ink
    int current;                      // the row clicked before the edit
    Edit edit;
    int presses;
    std::vector<std::string> after;
    std::size_t refusals;
    std::string top; // "Geändert" counts afterwards
    std::string bottom;
};

std::vector<std::string> Turned(const std::vector<std::string>& rows) {
    std::vector<std::string> columns(rows.front().size(), std::string(rows.size(), '.'));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            columns[c][r] = rows[r][c];
        }
    }
    return columns;
}

const EditCase kEditCases[] = {
    {"deleteWithInkIsRefused",
     {"...", ".#.", "..."},
     1,
     Edit::Delete,
     1,
     {"...", ".#.", "..."},
     1,
     "1",
     "1"},
    {"deleteBlankTopRow",
     {"...", "...", ".#.", "..."},
     0,
     Edit::Delete,
     1,
     {"...", ".#.", "..."},
     0,
     "1",
     "1"},
    {"deleteLastRowTwiceFollowsTheLastRow",
     {".#.", "...", "..."},
     2,
     Edit::Delete,
     2,
     {".#."},
     0,
     "0",
     "0"},
    {"deleteBlankInnerRowLeavesTheCounts",
     {".#.", "...", ".#."},
     1,
     Edit::Delete,
     1,
     {".#.", ".#."},
     0,
     "0",
     "0"},
    {"insertAtRow0WithInkGoesOnTop",
     {".#.", "..."},
     0,
     Edit::Insert,
     1,
     {"...", ".#.", "..."},
     0,
     "1",
     "1"},
    {"insertAtInkedLastRowAppendsThenRefuses",
     {"...", ".#."},
     1,
     Edit::Insert,
     2,
     {"...", ".#.", "..."},
     1,
     "1",
     "1"},
    {"insertAtBlankLastRowTwiceAppendsTwo",
     {".#.", "..."},
     1,
     Edit::Insert,
     2,
     {".#.", "...", "...", "..."},
     0,
     "0",
     "3"},
    {"insertAtInkedInnerRowIsRefused",
     {"...", ".#.", "..."},
     1,
     Edit::Insert,
     1,
     {"...", ".#.", "..."},
     1,
     "1",
     "1"},
    {"insertBelowBlankInnerRow",
     {".#.", "...", ".#."},
     1,
     Edit::Insert,
     1,
     {".#.", "...", "...", ".#."},
     0,
     "0",
     "0"},
    {"insertIntoOneRowGridIsAllowed", {"#.."}, 0, Edit::Insert, 1, {"...", "#.."}, 0, "1", "0"},
    {"deleteTheBlankOnlyRowKeepsOneRow", {"..."}, 0, Edit::Delete, 1, {"..."}, 0, "0", "0"},
};

struct EditRun {
    EditCase edit;
    bool turned; // the column twin
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const EditRun& r, std::ostream* out) {
    *out << r.edit.name << (r.turned ? " (columns)" : " (rows)");
}

class LayoutEditTest : public WindowTest, public ::testing::WithParamInterface<EditRun> {};

TEST_P(LayoutEditTest, EditOfTheCurrentLine) {
    const EditCase& c = GetParam().edit;
    const bool turned = GetParam().turned;
    const auto overlay = turned ? Turned(c.overlay) : c.overlay;
    const auto after = turned ? Turned(c.after) : c.after;
    const int height = static_cast<int>(overlay.size());
    const int width = static_cast<int>(overlay.front().size());

    FakeFont font;
    font.cellHeight = height;
    font.widthOfPercent = width;
    font.widthOfW = 0; // narrower than "%", so the cell is exactly as wide as "%"
    font.glyphs['!'] = overlay;
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    ASSERT_EQ(InkPicture(window->workingGrid()), overlay);
    const auto original = originalCounts();

    clickCell("StringGrid4", turned ? c.current : 0, turned ? 0 : c.current);
    const char* button = c.edit == Edit::Delete ? (turned ? "Button13" : "Button11")
                                                : (turned ? "Button14" : "Button12");
    for (int i = 0; i < c.presses; ++i) {
        click(button);
    }

    EXPECT_EQ(InkPicture(window->workingGrid()), after);
    EXPECT_EQ(
        dialogs.texts(DialogKind::Message),
        std::vector<QString>(
            c.refusals, QStringLiteral("Nicht möglich, da Pixel in Zeile / Spalte vorhanden.")));
    EXPECT_EQ(dialogs.calls.size(), 1 + c.refusals) << "the font chooser and the refusals only";
    EXPECT_EQ(text("Edit13"), QString::number(window->workingGrid().rowCount()));
    EXPECT_EQ(text("Edit14"), QString::number(window->workingGrid().colCount()));
    EXPECT_EQ(text(turned ? "Edit14" : "Edit13"),
              QString::number(static_cast<int>(c.after.size())));
    EXPECT_EQ(originalCounts(), original);
    const auto changed = changedCounts();
    if (turned) {
        EXPECT_EQ(changed[2], c.top);
        EXPECT_EQ(changed[3], c.bottom);
        EXPECT_EQ(changed[0], original[0]) << "a column edit leaves the row counts";
        EXPECT_EQ(changed[1], original[1]);
    } else {
        EXPECT_EQ(changed[0], c.top);
        EXPECT_EQ(changed[1], c.bottom);
        EXPECT_EQ(changed[2], original[2]) << "a row edit leaves the column counts";
        EXPECT_EQ(changed[3], original[3]);
    }
}

std::vector<EditRun> AllRuns() {
    std::vector<EditRun> runs;
    for (const EditCase& c : kEditCases) {
        runs.push_back({c, false});
        runs.push_back({c, true});
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(RowsAndColumns, LayoutEditTest, ::testing::ValuesIn(AllRuns()),
                         [](const auto& info) {
                             return std::string(info.param.edit.name) +
                                    (info.param.turned ? "_columns" : "_rows");
                         });

TEST_F(WindowTest, TheCurrentRowAfterAnEditIsTheOneTheGridOperationLeaves) {
    FakeFont font;
    font.cellHeight = 4;
    font.widthOfPercent = 2;
    font.widthOfW = 0;
    font.glyphs['!'] = {"..", "#.", "..", ".."};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    clickCell("StringGrid4", 1, 3);
    click("Button11");
    EXPECT_EQ(window->workingGrid().currentRow(), 2) << "deleting the last row moves up";
    click("Button11");
    EXPECT_EQ(window->workingGrid().currentRow(), 1);
    EXPECT_EQ(dialogs.texts(DialogKind::Message).size(), 0u);
    click("Button11");
    EXPECT_EQ(dialogs.texts(DialogKind::Message).size(), 1u) << "row 1 holds ink";
    EXPECT_EQ(InkPicture(window->workingGrid()), (std::vector<std::string>{"..", "#."}));
}

} // namespace
} // namespace zw
