// The four edits of the working grid after "Start": guarded against ink, Edit13/Edit14
// and the "Geändert" counts following, the "Original" counts untouched.

#include "window_test.h"

#include <algorithm>
#include <cctype>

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
    const char* refusal;              // the message of a refused edit, or nullptr
    std::vector<std::string> changed; // "Geändert": top, bottom, left, right
};

const char* const kInk = "Nicht möglich, da Pixel in Zeile / Spalte vorhanden.";
const char* const kNotAtTheEdge =
    "Nicht möglich: Nur leere Zeilen und Spalten an den Rändern lassen sich löschen oder "
    "einfügen. Eine leere Zeile / Spalte zwischen Pixeln kann nicht auf jedes Zeichen "
    "übertragen werden.";

void PrintTo(const HandlerCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const HandlerCase kHandlerCases[] = {
    {"Button11 refuses a row with ink", "Button11",
     {"...", ".#.", "..."}, 0, 1, {"...", ".#.", "..."}, kInk, {"1", "1", "1", "1"}},
    // The conversion repeats only what changes the margins, so it could not repeat these.
    {"Button11 refuses a blank row between ink", "Button11",
     {".#.", "...", ".#."}, 0, 1, {".#.", "...", ".#."}, kNotAtTheEdge, {"0", "0", "1", "1"}},
    {"Button12 refuses a blank row between ink", "Button12",
     {".#.", "...", ".#."}, 0, 1, {".#.", "...", ".#."}, kNotAtTheEdge, {"0", "0", "1", "1"}},
    {"Button12 puts a blank row on top", "Button12",
     {".#.", "..."}, 0, 0, {"...", ".#.", "..."}, nullptr, {"1", "1", "1", "1"}},
    {"Button13 deletes a blank column", "Button13",
     {"...", "..#"}, 0, 0, {"..", ".#"}, nullptr, {"1", "0", "1", "0"}},
    {"Button13 refuses a blank column between ink", "Button13",
     {"#.#", "..."}, 1, 0, {"#.#", "..."}, kNotAtTheEdge, {"0", "1", "0", "0"}},
    {"Button14 appends a blank column at the last one", "Button14",
     {"...", "..#"}, 2, 0, {"....", "..#."}, nullptr, {"1", "0", "2", "1"}},
};
// clang-format on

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
    EXPECT_EQ(dialogs.texts(DialogKind::Message),
              c.refusal == nullptr ? std::vector<QString>{}
                                   : std::vector<QString>{QString::fromUtf8(c.refusal)});
    EXPECT_EQ(text("Edit13"), QString::number(static_cast<int>(c.after.size())));
    EXPECT_EQ(text("Edit14"), QString::number(static_cast<int>(c.after.front().size())));
    EXPECT_EQ(originalCounts(), original);
    EXPECT_EQ(changedCounts(), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LayoutEditTest, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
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

// A font text's header holds at most 255 rows and 255 columns: "Einfügen" that would
// grow the cell past them is refused at once with its reason, and the cell converts.
TEST_F(WindowTest, InsertingPastTheLargestCellIsRefusedAtTheEdit) {
    const struct {
        const char* button;
        const char* size; // the field that counts the grown side
    } cases[] = {{"Button12", "Edit13"}, {"Button14", "Edit14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        FakeFont font;
        font.cellHeight = 254;
        font.widthOfPercent = 254;
        font.widthOfW = 0;
        std::vector<std::string> glyph(254, std::string(254, '.'));
        glyph[127][127] = '#';
        font.glyphs['!'] = glyph;
        dialogs.calls.clear();
        openWindowWithFakeFont(font);
        chooseFont(std::nullopt);
        layOutRange('!');
        click("Button7");
        clickCell("StringGrid4", 0, 0);
        click(c.button);
        ASSERT_EQ(text(c.size), QStringLiteral("255"));
        EXPECT_TRUE(dialogs.shownTexts().empty());
        click(c.button);
        EXPECT_EQ(text(c.size), QStringLiteral("255"));
        EXPECT_EQ(dialogs.shownTexts(),
                  std::vector<QString>{QStringLiteral(
                      "Die Zeichenzelle hätte damit mehr als 255 Zeilen oder Spalten; mehr fasst "
                      "eine BASCOM-Fontdatei nicht. Es wurde nichts eingefügt.")});
        click("Button8");
        EXPECT_EQ(dialogs.shownTexts().size(), 1u) << "the cell converts";
        EXPECT_FALSE(memo().isEmpty());
        window.reset();
    }
}

// Cancelling the font chooser, or confirming the font it started with, changes no font:
// the analysis and its edits stay, and so do the controls that work on them.
TEST_F(WindowTest, AnUnchangedFontKeepsTheAnalysisAndItsEdits) {
    FakeFont font;
    font.cellHeight = 3;
    font.widthOfPercent = 3;
    font.widthOfW = 0;
    font.glyphs['!'] = {"...", ".#.", "..."};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    clickCell("StringGrid4", 0, 0);
    click("Button11"); // the blank top row goes
    const std::vector<std::string> edited = {".#.", "..."};
    ASSERT_EQ(InkPicture(window->workingGrid()), edited);
    const auto changed = changedCounts();

    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "the same font confirmed");
        dialogs.fontAnswers.push_back(cancel ? std::nullopt
                                             : std::optional<FontSpec>(window->chooserFont()));
        click("Button2");
        EXPECT_EQ(InkPicture(window->workingGrid()), edited);
        EXPECT_EQ(changedCounts(), changed);
        EXPECT_EQ(text("Edit13"), QStringLiteral("2"));
        for (const char* control : {"Button8", "Button11", "Button12", "Button13", "Button14"}) {
            EXPECT_TRUE(widget<QWidget>(control)->isEnabled()) << control;
        }
    }
}

} // namespace
} // namespace zw
