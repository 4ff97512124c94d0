// The table model and view that show a CellGrid: header rows and columns become header
// sections, the program's changes reach the view in one signal, and the current cell
// is the same in the grid and in the view both ways.

#include "model/cell_grid.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <ostream>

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

} // namespace
} // namespace zw
