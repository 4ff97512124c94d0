// What a grid view leaves on the screen after the program changed its grid, compared
// with a full painting of the grid as it is: the views repaint only the cells that
// changed, so a change they miss would stay on the screen.

#include "support/fake_rasteriser.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/surface_view.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zw {
namespace {

class CellGridPaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.setCell(3, 2, "*");
        model = std::make_unique<CellGridModel>(grid);
        model->setShowsInk(true);
        model->setEditable(true);
        view.setGridModel(model.get());
        view.setCellSize(15, 15);
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QApplication::processEvents();
    }

    // The screen's picture of the view, and the view painted whole as it is now.
    std::pair<QImage, QImage> screenAndTruth() {
        QApplication::processEvents();
        const QImage screen =
            view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage truth = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return {screen.copy(QRect(QPoint(0, 0), truth.size())), truth};
    }

    CellGrid grid{40, 30};
    std::unique_ptr<CellGridModel> model;
    CellGridView view;
};

TEST_F(CellGridPaintTest, TheScreenShowsTheGridAfterEveryKindOfChange) {
    const struct {
        const char* name;
        std::function<void(CellGrid&, CellGridView&)> change;
    } cases[] = {
        {"ink added and removed",
         [](CellGrid& g, CellGridView& v) {
             g.setCell(3, 2, "");
             g.setCell(5, 6, "*");
             v.syncFromGrid();
         }},
        {"a text cell",
         [](CellGrid& g, CellGridView& v) {
             g.setCell(1, 1, "x");
             v.syncFromGrid();
         }},
        {"a part reported",
         [](CellGrid& g, CellGridView& v) {
             g.setCell(8, 8, "*");
             v.syncCellsFromGrid(8, 8, 8, 8);
         }},
        {"painted before it was reported, then undone and reported",
         [](CellGrid& g, CellGridView& v) {
             g.setCell(9, 3, "*");
             v.viewport()->repaint();
             g.setCell(9, 3, "");
             v.syncFromGrid();
         }},
        {"a new size",
         [](CellGrid& g, CellGridView& v) {
             g.setSize(12, 7);
             g.setCell(11, 6, "*");
             v.syncFromGrid();
         }},
        {"scrolled, then changed",
         [](CellGrid& g, CellGridView& v) {
             v.verticalScrollBar()->setValue(5);
             QApplication::processEvents();
             g.setCell(2, 12, "*");
             v.syncFromGrid();
         }},
        {"the current cell moved",
         [](CellGrid& g, CellGridView& v) {
             g.setCurrentCol(4);
             g.setCurrentRow(4);
             v.syncFromGrid();
         }},
        {"cells no longer drawn",
         [this](CellGrid&, CellGridView& v) {
             model->setDrawsCells(false);
             v.syncFromGrid();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(grid, view);
        const auto [screen, truth] = screenAndTruth();
        ASSERT_FALSE(truth.isNull());
        EXPECT_TRUE(screen == truth);
    }
}

// The drawing surface copies only the part of the picture that changed.
TEST(SurfacePaintTest, TheScreenShowsTheLastDrawing) {
    auto font = std::make_shared<testing::FakeFont>();
    font->glyphs['A'] = {"..##..", ".#..#.", "######", "#....#"};
    font->glyphs['B'] = {"#####.", "#....#", "#####."};
    testing::FakeRasteriser rasteriser(font);
    SurfaceView view;
    view.setRasteriser(&rasteriser);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto screenAndTruth = [&view] {
        QApplication::processEvents();
        const QImage screen =
            view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage truth = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return std::pair{screen.copy(QRect(QPoint(0, 0), truth.size())), truth};
    };
    for (const char code : {'A', 'B', 'A', ' '}) {
        SCOPED_TRACE(code);
        rasteriser.fill(kSurfaceBackground);
        rasteriser.drawCharacter(static_cast<unsigned char>(code), kSurfaceBackground);
        view.showPicture();
        const auto [screen, truth] = screenAndTruth();
        EXPECT_TRUE(screen == truth);
    }
    view.showBackground();
    const auto [screen, truth] = screenAndTruth();
    EXPECT_TRUE(screen == truth);
}

} // namespace
} // namespace zw
