// "Bis:" and "Anzeigen / Gitter löschen": the range table laid out for the range, the
// working grid emptied, and a changed range disabling what would use the old one.

#include "window_test.h"

#include "ui/cell_grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSpinBox>
#include <QtTest/QTest>

#include <ostream>

namespace zw {
namespace {

FakeFont SmallFont() {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 4;
    font.glyphs['!'] = {".#.", ".#.", "...", ".#."};
    return font;
}

struct RangeCase {
    const char* name;
    QString typed;
    QString corrected; // "Bis:" after it lost the focus
    int columns;
    std::string lastCode;
    std::string lastCharacter;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << c.name;
}

class RangeLayoutTest : public WindowTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeLayoutTest, TheRangeTableHasOneColumnPerCodeFrom32ToBis) {
    const RangeCase& c = GetParam();
    openWindowWithFakeFont(SmallFont());
    chooseFont(std::nullopt);
    auto* spin = widget<QSpinBox>("SpinEdit2");
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, c.typed);
    widget<QPushButton>("Button6")->setFocus();
    EXPECT_EQ(spin->text(), c.corrected);
    click("Button6");

    const CellGrid& range = window->rangeTable();
    ASSERT_EQ(range.colCount(), c.columns);
    EXPECT_EQ(range.cell(0, 0), "32");
    EXPECT_EQ(range.cell(0, 1), " ");
    EXPECT_EQ(range.cell(c.columns - 1, 0), c.lastCode);
    EXPECT_EQ(range.cell(c.columns - 1, 1), c.lastCharacter);
    EXPECT_EQ(widget<CellGridView>("StringGrid3")->model()->columnCount(), c.columns);
    EXPECT_TRUE(enabled("Button2"));
    EXPECT_TRUE(enabled("Button7"));
}

INSTANTIATE_TEST_SUITE_P(
    Bis, RangeLayoutTest,
    ::testing::Values(RangeCase{"only32", QStringLiteral("32"), QStringLiteral("32"), 1, "32", " "},
                      RangeCase{"upToA", QStringLiteral("65"), QStringLiteral("65"), 34, "65", "A"},
                      RangeCase{"above255", QStringLiteral("300"), QStringLiteral("255"), 224,
                                "255", "\xFF"},
                      RangeCase{"below32", QStringLiteral("5"), QStringLiteral("32"), 1, "32", " "},
                      RangeCase{"empty", QString(), QStringLiteral("32"), 1, "32", " "}),
    [](const auto& info) { return std::string(info.param.name); });

class CharTablesWindowTest : public WindowTest {};

TEST_F(CharTablesWindowTest, ChangingBisDisablesWhatWouldUseTheOldRange) {
    openWindowWithFakeFont(SmallFont());
    chooseFont(std::nullopt);
    layOutRange(40);
    click("Button7");
    ASSERT_TRUE(enabled("Button8"));

    auto* spin = widget<QSpinBox>("SpinEdit2");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    for (const char* name : {"Button2", "Button7", "Button11", "Button12", "Button13", "Button14",
                             "RadioGroup1", "Button8"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"Button6", "SpinEdit2", "Button10", "StringGrid2"}) {
        EXPECT_TRUE(enabled(name)) << name;
    }

    click("Button6");
    EXPECT_TRUE(enabled("Button2"));
    EXPECT_TRUE(enabled("Button7"));
    EXPECT_FALSE(enabled("Button8")) << "the conversion needs a new Start";
    EXPECT_EQ(window->rangeTable().colCount(), 41 - 32 + 1);
}

// The working grid is emptied: editing it or converting it would give blank characters.
TEST_F(CharTablesWindowTest, LayingOutWaitsForTheNextStartBeforeEditsAndConversion) {
    openWindowWithFakeFont(SmallFont());
    chooseFont(std::nullopt);
    layOutRange(40);
    click("Button7");
    ASSERT_TRUE(enabled("Button8"));
    click("Button6");
    for (const char* name :
         {"Button11", "Button12", "Button13", "Button14", "RadioGroup1", "Button8"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    for (const char* name : {"Button2", "Button7", "Button6"}) {
        EXPECT_TRUE(enabled(name)) << name << ": the way on";
    }
    click("Button7");
    EXPECT_TRUE(enabled("Button8"));
}

TEST_F(CharTablesWindowTest, LayingOutDiscardsTableEditsAndMarksButKeepsSizesAndCounts) {
    FakeFont font = SmallFont();
    font.glyphs['!'] = {"...", ".#.", ".#.", "..."};
    openWindowWithFakeFont(font);
    chooseFont(std::nullopt);
    layOutRange(33);
    click("Button7");
    auto* rangeView = widget<CellGridView>("StringGrid3");
    rangeView->model()->setData(rangeView->model()->index(0, 1), QStringLiteral("x"));
    ASSERT_EQ(window->rangeTable().cell(1, 1), "x");
    clickCell("StringGrid4", 0, 0);
    click("Button11");
    ASSERT_EQ(text("Edit13"), QStringLiteral("3"));
    ASSERT_EQ(changedCounts()[0], "0");
    const CellGrid workingBefore = window->workingGrid();
    const auto countsBefore = changedCounts();
    const QString heightBefore = text("Edit13");

    click("Button6");
    EXPECT_EQ(window->rangeTable().cell(1, 1), "!");
    EXPECT_EQ(window->workingGrid().rowCount(), workingBefore.rowCount());
    EXPECT_EQ(window->workingGrid().colCount(), workingBefore.colCount());
    EXPECT_EQ(InkPicture(window->workingGrid()),
              std::vector<std::string>(
                  static_cast<std::size_t>(workingBefore.rowCount()),
                  std::string(static_cast<std::size_t>(workingBefore.colCount()), '.')));
    EXPECT_EQ(changedCounts(), countsBefore);
    EXPECT_EQ(text("Edit13"), heightBefore);
}

TEST_F(CharTablesWindowTest, TypingOverARangeCellStoresWindows1252OrRefusesIt) {
    openWindowWithFakeFont(SmallFont());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    const struct {
        QString typed;
        std::string stored;
        std::size_t errors;
    } cases[] = {{QStringLiteral("€"), "\x80", 0}, {QStringLiteral("Ω"), "\x80", 1}};
    for (const auto& c : cases) {
        typeIntoCell("StringGrid3", 'A' - 32, 1, c.typed);
        EXPECT_EQ(window->rangeTable().cell('A' - 32, 1), c.stored) << c.typed.toStdString();
        EXPECT_EQ(dialogs.texts(DialogKind::Error).size(), c.errors) << c.typed.toStdString();
    }
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error).back().contains(QStringLiteral("Ω")));
}

// The arrow keys move the current cell; Tab and Shift+Tab lead out of a grid to the
// window's next and previous control, from any cell, the last one included.
TEST_F(CharTablesWindowTest, TabLeavesAGridAndArrowKeysMoveWithinIt) {
    openWindowWithFakeFont(SmallFont());
    chooseFont(std::nullopt);
    layOutRange(40);
    click("Button7");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    const struct {
        const char* grid;
        const char* page;
    } grids[] = {{"StringGrid4", "TabSheet2"}, {"StringGrid2", "TabSheet1"}};
    for (const auto& g : grids) {
        showPage(g.page);
        auto* view = widget<CellGridView>(g.grid);
        ASSERT_NE(view, nullptr);
        const int lastCol = view->model()->columnCount() - 1;
        const int lastRow = view->model()->rowCount() - 1;
        ASSERT_GE(lastCol, 1) << g.grid;

        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(view, Qt::Key_Right);
        EXPECT_EQ(view->currentIndex(), view->model()->index(0, 1)) << g.grid;
        QTest::keyClick(view, Qt::Key_Left);
        EXPECT_EQ(view->currentIndex(), view->model()->index(0, 0)) << g.grid;
        if (lastRow >= 1) {
            QTest::keyClick(view, Qt::Key_Down);
            EXPECT_EQ(view->currentIndex(), view->model()->index(1, 0)) << g.grid;
        }
        EXPECT_EQ(QApplication::focusWidget(), view) << g.grid << ": arrows keep the focus";

        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const bool back = modifiers == Qt::ShiftModifier;
            // Tab in the last cell used to wrap to the first one.
            const QModelIndex last = view->model()->index(lastRow, lastCol);
            view->setFocus();
            view->setCurrentIndex(back ? view->model()->index(0, 0) : last);
            const QModelIndex before = view->currentIndex();
            QTest::keyClick(view, back ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            QWidget* focused = QApplication::focusWidget();
            EXPECT_NE(focused, nullptr) << g.grid << (back ? " Shift+Tab" : " Tab");
            EXPECT_NE(focused, view) << g.grid << (back ? " Shift+Tab" : " Tab");
            EXPECT_FALSE(view->isAncestorOf(focused)) << g.grid << (back ? " Shift+Tab" : " Tab");
            EXPECT_EQ(view->currentIndex(), before) << g.grid << (back ? " Shift+Tab" : " Tab");
        }
    }
}

} // namespace
} // namespace zw
