// "Konvertieren (ohne Speichern)": the font text in the memo, decoded again and compared
// with the glyphs captured apart from the window, the states after the run, and the
// warnings about characters that the header cannot describe.

#include "window_test.h"

#include "capture/freetype_rasteriser.h"
#include "capture/glyph_capture.h"
#include "model/char_tables.h"
#include "model/font_text.h"
#include "support/font_text_decoder.h"
#include "ui/cell_grid_view.h"
#include "ui/qt_code_page.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
#include <QtTest/QTest>

#include <ostream>

namespace zw {
namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    for (const QString& line : memo.toPlainText().split(QLatin1Char('\n'))) {
        lines.push_back(
            ToCodePage(CodePage::of(CodePageId::Windows1252), line).value_or("<not Windows-1252>"));
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The ink a decoded character line describes in the header's height; rows of its
// last band below that height must be blank.
std::vector<std::string> Picture(const testing::DecodedGlyph& line, int height) {
    std::vector<std::string> picture = InkPicture(line.bits);
    for (std::size_t r = static_cast<std::size_t>(height); r < picture.size(); ++r) {
        EXPECT_EQ(picture[r].find('#'), std::string::npos) << "a bit below the glyph";
    }
    picture.resize(static_cast<std::size_t>(height));
    return picture;
}

class ConversionWindowTest : public WindowTest {
  protected:
    std::vector<std::string> memoLines() const {
        return MemoLines(*widget<QPlainTextEdit>("Memo1"));
    }
    testing::DecodedFont memoFont() const { return testing::DecodeFontText(memoLines()); }
};

TEST_F(ConversionWindowTest, TheRange32To32GivesOneLineForTheBlank) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    layOutRange(32);
    click("Button7");
    click("Button8");
    const int height = text("Edit1").toInt();
    const int width = text("Edit2").toInt();
    const testing::DecodedFont font = memoFont();
    EXPECT_EQ(font.label, "MyFont8x16");
    EXPECT_EQ(font.headerLine, BuildHeaderLine(height, width));
    ASSERT_EQ(font.glyphs.size(), 1u);
    EXPECT_EQ(font.glyphs[0].valueCount, BandCount(height) * width);
    EXPECT_EQ(Picture(font.glyphs[0], height),
              std::vector<std::string>(static_cast<std::size_t>(height),
                                       std::string(static_cast<std::size_t>(width), '.')));
    EXPECT_EQ(font.glyphs[0].comment, " ") << "the comment is the blank itself";
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

TEST_F(ConversionWindowTest, AfterARunOnlyFontRangeAndSavingCanBeUsed) {
    openWindowWithFakeFont([] {
        FakeFont font;
        font.widthOfW = 1;
        font.widthOfPercent = 3;
        font.cellHeight = 3;
        font.glyphs['A'] = {".#.", "#.#", "###"};
        return font;
    }());
    chooseFont(std::nullopt);
    layOutRange('A');
    click("Button7");
    setText("Edit12", QStringLiteral("Klein"));
    widget<QLineEdit>("Edit9")->setText(QStringLiteral("/tmp/früher.font"));
    click("Button8");

    const struct {
        const char* name;
        bool enabled;
    } states[] = {{"Button2", true},   {"Button6", true},     {"SpinEdit2", true},
                  {"Button10", true},  {"Button7", false},    {"Button8", false},
                  {"Button11", false}, {"Button12", false},   {"Button13", false},
                  {"Button14", false}, {"RadioGroup1", false}};
    for (const auto& state : states) {
        EXPECT_EQ(enabled(state.name), state.enabled) << state.name;
    }
    EXPECT_EQ(text("Edit9"), QString());
    EXPECT_EQ(text("Edit8"), QStringLiteral("A")) << "the last code converted";
    EXPECT_EQ(window->currentCode(), 'A');
    EXPECT_EQ(text("Edit13"), QStringLiteral("3"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("3"));
    EXPECT_EQ(InkPicture(window->workingGrid()), (std::vector<std::string>{".#.", "#.#", "###"}));
    const auto lines = memoLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(3 + ('A' - 32 + 1) + 1));
    EXPECT_EQ(lines[0], "Klein:");
    EXPECT_EQ(lines[lines.size() - 2], ".db 6,5,6 ; A");
}

struct FormatCase {
    const char* name;
    const char* radio;
    bool hex;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class EditedConversionTest : public ConversionWindowTest,
                             public ::testing::WithParamInterface<FormatCase> {};

// Two blank rows off the top and one blank column in front of the overlay: every
// character line must describe exactly its own glyph so edited.
TEST_P(EditedConversionTest, EveryLineDescribesItsGlyphAfterTheEdgeEdits) {
    openWindow();
    const FontSpec font = DejaVu("DejaVuSans.ttf", 12);
    chooseFont(font);
    layOutRange(126);
    click("Button7");
    ASSERT_GE(std::stoi(originalCounts()[0]), 2) << "the font needs two blank rows on top";
    const int height = text("Edit1").toInt();
    const int width = text("Edit2").toInt();

    clickCell("StringGrid4", 0, 0);
    click("Button11");
    click("Button11");
    click("Button14");
    ASSERT_EQ(text("Edit13"), QString::number(height - 2));
    ASSERT_EQ(text("Edit14"), QString::number(width + 1));
    // An emptied range-table cell: the code is packed as the blank.
    auto* rangeView = widget<CellGridView>("StringGrid3");
    rangeView->model()->setData(rangeView->model()->index(0, 'K' - 32), QString());
    widget<QRadioButton>(GetParam().radio)->setChecked(true);
    click("Button8");

    const testing::DecodedFont decoded = memoFont();
    ASSERT_EQ(decoded.glyphs.size(), 95u);
    EXPECT_EQ(decoded.headerLine, BuildHeaderLine(height - 2, width + 1))
        << "the header stays decimal";
    GlyphCapture alone(std::make_unique<FreeTypeRasteriser>());
    alone.setFont(font);
    CellGrid glyph(1, 1);
    for (int code = 32; code <= 126; ++code) {
        const int drawn = code == 'K' ? 32 : code;
        alone.captureChain(static_cast<unsigned char>(drawn), false, glyph);
        std::vector<std::string> expected = InkPicture(glyph);
        expected.erase(expected.begin(), expected.begin() + 2);
        for (std::string& row : expected) {
            row.insert(row.begin(), '.');
        }
        const testing::DecodedGlyph& line = decoded.glyphs[static_cast<std::size_t>(code - 32)];
        EXPECT_EQ(Picture(line, height - 2), expected) << "code " << code;
        EXPECT_EQ(line.style,
                  GetParam().hex ? testing::ValueStyle::Hex : testing::ValueStyle::Decimal)
            << "code " << code;
        const bool noComment = code == '(' || code == ')' || code == '_';
        EXPECT_EQ(line.comment, noComment ? std::string() : OneCharText(drawn)) << "code " << code;
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, EditedConversionTest,
                         ::testing::Values(FormatCase{"Dezimal", "RadioDezimal", false},
                                           FormatCase{"HEX", "RadioHex", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionWindowTest, ZeichenUebernehmenCopiesTheGlyphGridIntoTheWorkingGrid) {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 4;
    font.cellHeight = 3;
    font.glyphs['!'] = {"#..#", ".##.", "#..#"};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    clickCell("StringGrid4", 0, 0);
    click("Button14");
    ASSERT_EQ(text("Edit14"), QStringLiteral("5"));
    clickCell("StringGrid2", '!' - 32, 1);

    click("Button9"); // hidden, but a click runs its handler
    EXPECT_EQ(InkPicture(window->workingGrid()),
              (std::vector<std::string>{"#..#", ".##.", "#..#"}));
    EXPECT_EQ(text("Edit13"), QStringLiteral("3"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("4"));
}

TEST_F(ConversionWindowTest, TwoRowsAddedBelowInkedLastRowsReachEveryCharacterWithoutABox) {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 2;
    font.glyphs['!'] = {".#.", ".#."};
    font.glyphs['"'] = {"#.#", "..."};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('"');
    click("Button7");
    ASSERT_EQ(originalCounts()[1], "0");
    // The user appends twice at the bottom, making the new last row current in between.
    clickCell("StringGrid4", 0, 1);
    click("Button12");
    clickCell("StringGrid4", 0, 2);
    click("Button12");
    ASSERT_EQ(changedCounts()[1], "2");
    click("Button8");

    EXPECT_TRUE(dialogs.shownTexts().empty()) << dialogs.shownTexts().front().toStdString();
    const testing::DecodedFont decoded = memoFont();
    ASSERT_EQ(decoded.glyphs.size(), 3u);
    EXPECT_EQ(decoded.headerLine, ".db 1,3,3,0");
    EXPECT_EQ(Picture(decoded.glyphs[1], 4),
              (std::vector<std::string>{".#.", ".#.", "...", "..."}));
    EXPECT_EQ(Picture(decoded.glyphs[2], 4),
              (std::vector<std::string>{"#.#", "...", "...", "..."}));
    EXPECT_EQ(text("Edit13"), QStringLiteral("4"));
}

// Each character is drawn into the working grid at the font's size before its edits
// make it larger again: a current cell below the font's last row moves onto that row
// and stays there, also when the run shows the characters only once a frame.
TEST_F(ConversionWindowTest, TheCurrentCellEndsWhereTheCharactersSizesLeftIt) {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 2;
    font.glyphs['!'] = {".#.", ".#."};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('!');
    click("Button7");
    clickCell("StringGrid4", 0, 1);
    click("Button12");
    clickCell("StringGrid4", 0, 2);
    click("Button12");
    clickCell("StringGrid4", 2, 3);
    ASSERT_EQ(window->workingGrid().rowCount(), 4);
    click("Button8");

    EXPECT_TRUE(dialogs.shownTexts().empty());
    const CellGrid& working = window->workingGrid();
    EXPECT_EQ(working.rowCount(), 4);
    EXPECT_EQ(working.currentRow(), 1) << "the last row of the font's two";
    EXPECT_EQ(working.currentCol(), 2);
    const QModelIndex shown = widget<CellGridView>("StringGrid4")->currentIndex();
    EXPECT_EQ(shown.row(), 1);
    EXPECT_EQ(shown.column(), 2);
}

// "!" and "#" are typed over while "Start" runs and put back before the conversion: the
// bottom row that the overlay left blank holds their ink. Its deletion is refused on
// them, each with the guard's message, and their ink below the header's cell is named.
TEST_F(ConversionWindowTest, InkOutsideTheHeadersCellIsNamedOnceAfterTheRun) {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 3;
    font.glyphs['!'] = {"#..", "...", "#.."};
    font.glyphs['"'] = {".#.", "...", "..."};
    font.glyphs['#'] = {"..#", "...", "..#"};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange('#');
    auto* range = widget<CellGridView>("StringGrid3")->model();
    for (const int code : {'!', '#'}) {
        range->setData(range->index(0, code - 32), QStringLiteral("x"));
    }
    click("Button7");
    clickCell("StringGrid4", 0, 2);
    click("Button11");
    ASSERT_EQ(text("Edit13"), QStringLiteral("2"));
    range->setData(range->index(0, '!' - 32), QStringLiteral("!"));
    range->setData(range->index(0, '#' - 32), QStringLiteral("#"));
    click("Button8");

    EXPECT_EQ(dialogs.texts(DialogKind::Message),
              std::vector<QString>(
                  2, QStringLiteral("Nicht möglich, da Pixel in Zeile / Spalte vorhanden.")));
    const auto shown = warnings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("33 !, 35 #"))) << shown[0].toStdString();
    EXPECT_FALSE(shown[0].contains(QStringLiteral("34")));
    const testing::DecodedFont decoded = memoFont();
    ASSERT_EQ(decoded.headerLine, ".db 1,3,3,0");
    ASSERT_EQ(decoded.glyphs.size(), 4u);
    EXPECT_EQ(Picture(decoded.glyphs[1], 2), (std::vector<std::string>{"#..", "..."}))
        << "cut to the header's two rows";
}

// The working grid shows each character of a conversion as it is drawn; at the end it
// shows the last one as the repeated edits left it, and the size fields its size.
TEST_F(ConversionWindowTest, TheWorkingGridEndsOnTheLastCharacterAsItsEditsLeftIt) {
    const struct {
        const char* name;
        int to;
        std::vector<std::string> working;
        QString rows;
        std::size_t messages;
    } cases[] = {
        {"the top row deleted", '"', {"#.#", "..."}, QStringLiteral("2"), 0},
        // "#" stood blank for "Start"; its ink in the top row refuses the deletion, and
        // the edited '"' before it is no longer what the grid shows.
        {"the deletion refused", '#', {"#..", "...", "..."}, QStringLiteral("3"), 1},
    };
    // A cell of 3 × 3 whose top row is blank but for "#".
    const FakeFont font{.widthOfW = 1,
                        .widthOfPercent = 3,
                        .cellHeight = 3,
                        .glyphs = {{'!', {"...", ".#.", ".#."}},
                                   {'"', {"...", "#.#", "..."}},
                                   {'#', {"#..", "...", "..."}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWindowWithFakeFont(font);
        dialogs.calls.clear();
        chooseFont(std::nullopt);
        layOutRange(c.to);
        auto* range = widget<CellGridView>("StringGrid3")->model();
        range->setData(range->index(0, '#' - 32), QStringLiteral("x"));
        click("Button7");
        clickCell("StringGrid4", 0, 0);
        click("Button11");
        ASSERT_EQ(text("Edit13"), QStringLiteral("2"));
        range->setData(range->index(0, '#' - 32), QStringLiteral("#"));
        click("Button8");

        EXPECT_EQ(InkPicture(window->workingGrid()), c.working);
        EXPECT_EQ(text("Edit13"), c.rows);
        EXPECT_EQ(text("Edit14"), QStringLiteral("3"));
        EXPECT_EQ(dialogs.texts(DialogKind::Message).size(), c.messages);
    }
}

// The warnings of "Start" and of the conversion wait under "Hinweise:" beside the
// working grid instead of a box to click away each: the codes Windows-1252 leaves without
// a character once as what they are, the cut glyphs each with its character, and a click
// or Enter on a character's entry shows that glyph as the ANSI table does.
TEST_F(ConversionWindowTest, WarningsAreListedAndAnEntryShowsItsGlyph) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 8));
    showPage("TabSheet2");
    auto* list = widget<QListWidget>("ListBox1");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isVisible()) << "no run, nothing to say";
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Hinweise"));

    // The row of a code's entry, "    74 J".
    const auto entryOf = [list](const QString& entry) {
        const QList<QListWidgetItem*> found =
            list->findItems(QStringLiteral("    ") + entry, Qt::MatchExactly);
        return found.size() == 1 ? found.front() : nullptr;
    };
    for (const char* button : {"Button7", "Button8"}) {
        SCOPED_TRACE(button);
        dialogs.calls.clear();
        click(button);
        EXPECT_EQ(dialogs.shownTexts(), std::vector<QString>{}) << "no box";
        EXPECT_TRUE(list->isVisible());
        const std::vector<QString> shown = warnings();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], QStringLiteral("In Windows-1252 ist Code 127 ein Steuerzeichen und "
                                           "sind die Codes 129, 141, 143, 144, 157 nicht belegt; "
                                           "die Schrift zeichnet dort ihr Ersatzzeichen (meist "
                                           "ein Kästchen)."));
        EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Bei den Codes 64 @, 74 J, ")))
            << shown[1].toStdString();
        EXPECT_EQ(entryOf(QStringLiteral("129")), nullptr) << "the gaps are one sentence";

        QListWidgetItem* j = entryOf(QStringLiteral("74 J"));
        ASSERT_NE(j, nullptr);
        list->scrollToItem(j);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(j).center());
        EXPECT_EQ(window->currentCode(), 74);
        EXPECT_EQ(window->ansiTable().currentCol(), 74 - kFirstCode);
        EXPECT_EQ(text("Edit8"), QStringLiteral("J"));

        QListWidgetItem* per = entryOf(QStringLiteral("137 ‰"));
        ASSERT_NE(per, nullptr);
        list->setFocus();
        list->setCurrentItem(per);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(window->currentCode(), 137);
        EXPECT_EQ(text("Edit8"), QStringLiteral("‰"));
    }
    EXPECT_EQ(dialogs.shownTexts(), std::vector<QString>{});
}

TEST_F(ConversionWindowTest, ASizeFieldTooSmallForTheCharacterIsWarnedAboutOnce) {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 60;
    font.cellHeight = 40;
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange(34);
    click("Button7");
    click("Button8");
    const auto shown = warnings();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("300"))) << shown[0].toStdString();
    EXPECT_EQ(memoLines()[2], ".db 5,60,44,0");
}

// The label is the font text's first line and the name SETFONT selects it by; one a
// BASCOM program cannot use is refused with its reason, and the window stays as it was.
TEST_F(ConversionWindowTest, ALabelThatBascomCannotUseIsRefusedBeforeAnythingChanges) {
    const struct {
        QString label;
        QString reason;
    } cases[] = {
        {QStringLiteral("Schrift→1"), QStringLiteral("„→“")},
        {QString(), QStringLiteral("leer")},
        {QStringLiteral("8x16"), QStringLiteral("„8“")},
        {QStringLiteral("Mein Font"), QStringLiteral("Leerzeichen")},
        {QStringLiteral("Font:"), QStringLiteral("„:“")},
        {QStringLiteral("Schrift_ä"), QStringLiteral("„ä“")},
        {QStringLiteral("Zeile\nZwei"), QStringLiteral("Zeilenumbruch")},
        {QString(33, QLatin1Char('Z')), QStringLiteral("33 Zeichen")},
    };
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 3;
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange(33);
    click("Button7");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        setMemo(QStringLiteral("bisher"));
        setText("Edit12", c.label);
        ASSERT_EQ(text("Edit12"), c.label);
        const std::size_t shownBefore = dialogs.shownTexts().size();
        click("Button8");
        ASSERT_EQ(dialogs.shownTexts().size(), shownBefore + 1);
        const QString shown = dialogs.texts(DialogKind::Error).back();
        EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();
        EXPECT_EQ(memo(), QStringLiteral("bisher"));
        for (const char* name : {"Button2", "Button6", "Button7", "Button8", "Button10", "Button11",
                                 "RadioGroup1", "SpinEdit2"}) {
            EXPECT_TRUE(enabled(name)) << name;
        }
    }
}

} // namespace
} // namespace zw
