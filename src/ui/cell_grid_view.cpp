#include "ui/cell_grid_view.h"

#include "ui/cell_grid_delegate.h"
#include "ui/cell_grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace zw {

CellGridView::CellGridView(QWidget* parent) : QTableView(parent) {
    setItemDelegate(new CellGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, &CellGridView::cellClicked);
}

void CellGridView::setGridModel(CellGridModel* model) {
    model_ = model;
    setModel(model);
    horizontalHeader()->setVisible(model->grid().fixedRows() > 0);
    verticalHeader()->setVisible(model->grid().fixedCols() > 0);
    syncFromGrid();
}

void CellGridView::syncFromGrid() {
    if (model_ == nullptr) {
        return;
    }
    model_->refresh();
    const CellGrid& grid = model_->grid();
    const QModelIndex wanted = model_->indexOfCell(grid.currentCol(), grid.currentRow());
    if (wanted.isValid() && wanted != currentIndex()) {
        syncing_ = true;
        selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::ClearAndSelect);
        syncing_ = false;
    }
}

void CellGridView::setCellSize(int width, int height) {
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(width);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setFixedWidth(width);
    horizontalHeader()->setFixedHeight(height);
}

void CellGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (!syncing_ && model_ != nullptr && current.isValid()) {
        CellGrid& grid = model_->grid();
        const int col = model_->gridCol(current);
        const int row = model_->gridRow(current);
        // During a run the grid may already be smaller than the view still shows.
        if (col < grid.colCount() && row < grid.rowCount()) {
            grid.setCurrentCol(col);
            grid.setCurrentRow(row);
        }
    }
    QTableView::currentChanged(current, previous);
}

void CellGridView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    if (currentIndex() != before) {
        emit cellClicked();
    }
}

} // namespace zw
