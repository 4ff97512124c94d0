// The four edits of the working grid after "Start": guarded against ink, Edit13/Edit14
// and the "Geändert" counts following, the "Original" counts untouched.

#include "window_test.h"

#include <algorithm>

#include <ostream>

namespace zw {
namespace {

// One case per button: the guard's message, the size field and the "Geändert"
// counts of its direction follow; the rules of the edits themselves are the engine's.
struct HandlerCase {
    const char* name;
    const char* button;
    std::vector<std::string> overlay; // '#' ink
    int col, row;                     // the cell clicked before the edit
    std::vector<std::string> after;
    std::size_t refusals;
    std::vector<std::string> changed; // "Geändert": top, bottom, left, right
};

void PrintTo(const HandlerCase& c, std::ostream* out) {
    *out << c.name;
}

const HandlerCase kHandlerCases[] = {
    {"Button11 refuses a row with ink",
     "Button11",
     {"...", ".#.", "..."},
     0,
     1,
     {"...", ".#.", "..."},
     1,
     {"1", "1", "1", "1"}},
    {"Button12 puts a blank row on top",
     "Button12",
     {".#.", "..."},
     0,
     0,
     {"...", ".#.", "..."},
     0,
     {"1", "1", "1", "1"}},
    {"Button13 deletes a blank column",
     "Button13",
     {"...", "..#"},
     0,
     0,
     {"..", ".#"},
     0,
     {"1", "0", "1", "0"}},
    {"Button14 appends a blank column at the last one",
     "Button14",
     {"...", "..#"},
     2,
     0,
     {"....", "..#."},
     0,
     {"1", "0", "2", "1"}},
};

class LayoutEditTest : public WindowTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(LayoutEditTest, EditOfTheCurrentLine) {
    const HandlerCase& c = GetParam();
    FakeFont font;
    font.cellHeight = static_cast<int>(c.overlay.size());
    font.widthOfPercent = static_cast<int>(c.overlay.front().size());
    font.widthOfW = 0; // narrower than "%", so the cell is exactly as wide as "%"
    font.glyphs['!'] = c.overlay;
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    ASSERT_EQ(InkPicture(window->workingGrid()), c.overlay);
    const auto original = originalCounts();

    clickCell("StringGrid4", c.col, c.row);
    click(c.button);

    EXPECT_EQ(InkPicture(window->workingGrid()), c.after);
    EXPECT_EQ(
        dialogs.texts(DialogKind::Message),
        std::vector<QString>(
            c.refusals, QStringLiteral("Nicht möglich, da Pixel in Zeile / Spalte vorhanden.")));
    EXPECT_EQ(text("Edit13"), QString::number(static_cast<int>(c.after.size())));
    EXPECT_EQ(text("Edit14"), QString::number(static_cast<int>(c.after.front().size())));
    EXPECT_EQ(originalCounts(), original);
    EXPECT_EQ(changedCounts(), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LayoutEditTest, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) { return std::string(info.param.button); });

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
