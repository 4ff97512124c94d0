#pragma once
// A table view of one CellGrid that keeps the grid's current cell and the view's
// current cell the same both ways: the user's click or arrow key moves the grid's,
// and syncFromGrid() moves the view's after the program changed the grid. It paints
// the cells itself: ink as filled squares, other cells as their text.

#include <QTableView>

namespace zw {

class CellGridModel;

class CellGridView : public QTableView {
    Q_OBJECT
  public:
    explicit CellGridView(QWidget* parent = nullptr);

    void setGridModel(CellGridModel* model);
    CellGridModel* gridModel() const { return model_; }

    // Shows the grid as it is now: its size, its cells and its current cell.
    void syncFromGrid();
    // The same when only cells inside this grid rectangle can have changed.
    void syncCellsFromGrid(int firstCol, int firstRow, int lastCol, int lastRow);

    // Every column this wide and every row this high, headers included.
    void setCellSize(int width, int height);

  signals:
    // A click on a cell, or the current cell moved by the keyboard.
    void cellClicked();

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void syncCurrentCell();

    CellGridModel* model_ = nullptr;
    bool syncing_ = false;
};

} // namespace zw
