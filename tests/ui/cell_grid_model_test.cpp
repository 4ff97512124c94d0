// The table model and view that show a CellGrid: header rows and columns become header
// sections, the program's changes reach the view in one signal, and the current cell
// is the same in the grid and in the view both ways.

#include "model/cell_grid.h"
#include "model/ink_grid.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>

namespace zw {
namespace {

TEST(CellGridModelTest, HeaderRowAndColumnBecomeSectionsAndTheRestCells) {
    CellGrid grid(3, 5, 1, 1);
    grid.setCell(1, 0, "Original");
    grid.setCell(0, 1, "Zeile oben");
    grid.setCell(1, 1, "7");
    grid.setCell(2, 4, "\xE4"); // ä in Windows-1252
    CellGridModel model(grid);

    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Original"));
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("Zeile oben"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("7"));
    EXPECT_EQ(model.data(model.index(3, 1)).toString(), QStringLiteral("ä"));
    EXPECT_EQ(model.indexOfCell(2, 4), model.index(3, 1));
    EXPECT_FALSE(model.indexOfCell(0, 0).isValid()) << "a header cell is no cell of the model";
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0) << "a table has no children";
}

TEST(CellGridModelTest, RefreshSendsOneResetForANewSizeAndOneDataChangeForNewTexts) {
    CellGrid grid(4, 3);
    CellGridModel model(grid);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.refresh();
    EXPECT_EQ(resets.count() + changes.count(), 0) << "an unchanged grid sends nothing";

    for (int c = 0; c < 4; ++c) {
        grid.setCell(c, 1, "*");
    }
    model.refresh();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.index(0, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.index(2, 3));

    grid.setRowCount(7);
    model.refresh();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 7);
}

TEST(CellGridModelTest, AnotherCodePageShowsTheSameBytesAnewAndTakesItsOwnCharacters) {
    CellGrid grid(3, 2, 1, 1);
    grid.setCell(1, 1, "\xC6");
    grid.setCell(1, 0, "\xC6");
    CellGridModel model(grid);
    model.setEditable(true);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Æ"));

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy refused(&model, &CellGridModel::textRefused);
    model.setCodePage(CodePage::of(CodePageId::Windows1251));
    EXPECT_EQ(resets.count(), 1) << "the view compares bytes, which did not change";
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("Ж"));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Ж"));

    EXPECT_TRUE(model.setData(model.index(0, 1), QStringLiteral("Я")));
    EXPECT_EQ(grid.cell(2, 1), "\xDF");
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("Æ")));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][1].toString(), QStringLiteral("Æ"));
    EXPECT_EQ(grid.cell(2, 1), "\xDF");

    model.setCodePage(CodePage::of(CodePageId::Windows1251));
    EXPECT_EQ(resets.count(), 1) << "the same code page again changes nothing";
}

TEST(CellGridModelTest, InkShowsOnlyInAGlyphGridWhileItDrawsItsCells) {
    CellGrid grid(2, 1);
    grid.setCell(0, 0, "*");
    grid.setCell(1, 0, "x");
    CellGridModel model(grid);
    EXPECT_FALSE(model.data(model.index(0, 0), CellGridModel::InkRole).toBool())
        << "in a character table \"*\" is the asterisk";
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("*"));
    model.setShowsInk(true);
    model.setDrawsCells(false);
    EXPECT_FALSE(model.data(model.index(0, 0), CellGridModel::InkRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), QStringLiteral("x"));

    model.setDrawsCells(true);
    EXPECT_TRUE(model.data(model.index(0, 0), CellGridModel::InkRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, 1), CellGridModel::InkRole).toBool());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("x"));
}

struct TypedCell {
    const char* name;
    QString typed;
    bool stored;
    std::string bytes; // the cell afterwards
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const TypedCell& c, std::ostream* out) {
    *out << c.name;
}

class CellGridModelEditTest : public ::testing::TestWithParam<TypedCell> {};

TEST_P(CellGridModelEditTest, TypedTextIsStoredAsWindows1252OrRefused) {
    const TypedCell& c = GetParam();
    CellGrid grid(2, 2, 0, 1);
    grid.setCell(0, 1, "A");
    CellGridModel model(grid);
    model.setEditable(true);
    QSignalSpy refused(&model, &CellGridModel::textRefused);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    EXPECT_EQ(model.setData(model.index(0, 0), c.typed), c.stored);
    EXPECT_EQ(grid.cell(0, 1), c.bytes);
    EXPECT_EQ(refused.count(), c.stored ? 0 : 1);
    EXPECT_EQ(changes.count(), c.stored ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CellGridModelEditTest,
    ::testing::Values(TypedCell{"plain", QStringLiteral("x"), true, "x"},
                      TypedCell{"empty", QString(), true, ""},
                      TypedCell{"euro", QStringLiteral("€"), true, "\x80"},
                      TypedCell{"yDiaeresis", QStringLiteral("ÿ"), true, "\xFF"},
                      TypedCell{"omega", QStringLiteral("Ω"), false, "A"},
                      TypedCell{"letterThenArrow", QStringLiteral("a→"), false, "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellGridModelTest, NotEditableRefusesEveryText) {
    CellGrid grid(1, 1);
    CellGridModel model(grid);
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("x")));
    EXPECT_EQ(grid.cell(0, 0), "");
}

class CellGridViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        model = std::make_unique<CellGridModel>(grid);
        view.setGridModel(model.get());
        view.resize(400, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    CellGrid grid{6, 2, 0, 1};
    std::unique_ptr<CellGridModel> model;
    CellGridView view;
};

TEST_F(CellGridViewTest, AClickMakesTheCellCurrentInTheGrid) {
    QSignalSpy clicked(&view, &CellGridView::cellClicked);
    const QModelIndex cell = model->indexOfCell(4, 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    EXPECT_EQ(grid.currentCol(), 4);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(CellGridViewTest, ArrowKeysMoveTheGridsCurrentCellAndCountAsClicks) {
    QSignalSpy clicked(&view, &CellGridView::cellClicked);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(grid.currentCol(), 2);
    EXPECT_EQ(grid.currentRow(), 1) << "the header row can never be current";
    EXPECT_EQ(clicked.count(), 2);
    QTest::keyClick(&view, Qt::Key_Up);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(clicked.count(), 2) << "a key that moves nothing is no click";
}

TEST_F(CellGridViewTest, AProgramChangeOfTheCurrentCellMovesTheView) {
    QSignalSpy clicked(&view, &CellGridView::cellClicked);
    grid.setCurrentCol(5);
    view.syncFromGrid();
    EXPECT_EQ(view.currentIndex(), model->indexOfCell(5, 1));
    EXPECT_EQ(clicked.count(), 0) << "the program's move is not the user's click";

    grid.setColCount(3); // the current column follows to the new last one
    view.syncFromGrid();
    EXPECT_EQ(view.currentIndex(), model->indexOfCell(2, 1));
    EXPECT_EQ(grid.currentCol(), 2);
}

// The window's grids are kept by their models and changed through them; no caller
// tells a view to catch up.
class KeptGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view.setGridModel(&model);
        view.resize(400, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    CellGridModel model{CellGrid(6, 2, 0, 1)};
    CellGridView view;
};

TEST_F(KeptGridTest, TheViewFollowsTheCurrentCellThroughEveryChange) {
    const struct {
        const char* name;
        std::function<void(CellGridModel&)> change;
        int col; // the current cell afterwards, in row 1
    } cases[] = {
        {"moved", [](CellGridModel& m) { m.change([](CellGrid& g) { g.setCurrentCol(5); }); }, 5},
        // A reset leaves the view without a current cell until it is told again.
        {"made smaller", [](CellGridModel& m) { m.change([](CellGrid& g) { g.setColCount(3); }); },
         2},
        {"another code page",
         [](CellGridModel& m) { m.setCodePage(CodePage::of(CodePageId::Windows1251)); }, 2},
        {"ink shown", [](CellGridModel& m) { m.showInk(InkGrid(4, 2)); }, 2},
    };
    QSignalSpy clicked(&view, &CellGridView::cellClicked);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(model);
        EXPECT_EQ(view.currentIndex(), model.indexOfCell(c.col, 1));
        EXPECT_EQ(model.grid().currentCol(), c.col);
    }
    EXPECT_EQ(clicked.count(), 0) << "the program's moves are not the user's clicks";
}

// "Start" writes the ink of each character into its bounds alone: the view hears of
// that rectangle, and a reset only when the size changed.
TEST_F(KeptGridTest, AChangeOfSomeCellsReportsTheirRectangleAlone) {
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.changeCells(2, 1, 3, 1, [](CellGrid& g) { g.setCell(3, 1, "*"); });
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), model.indexOfCell(2, 1));
    EXPECT_EQ(changes[0][1].toModelIndex(), model.indexOfCell(3, 1));
    EXPECT_EQ(resets.count(), 0);

    model.changeCells(0, 1, 0, 1, [](CellGrid&) {});
    EXPECT_EQ(changes.count(), 1) << "nothing changed, nothing to repaint";

    model.change([](CellGrid& g) { g.setColCount(8); });
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.columnCount(), 8);
}

TEST_F(KeptGridTest, AChangeThatThrowsShowsWhatItChangedBefore) {
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    EXPECT_THROW(model.change([](CellGrid& g) {
        g.setCell(1, 1, "x");
        g.setCurrentRow(7);
    }),
                 std::out_of_range);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.data(model.indexOfCell(1, 1)).toString(), QStringLiteral("x"));
}

} // namespace
} // namespace zw
