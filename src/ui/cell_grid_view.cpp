#include "ui/cell_grid_view.h"

#include "ui/cell_grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zw {

CellGridView::CellGridView(QWidget* parent) : QTableView(parent) {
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
    syncCurrentCell();
}

void CellGridView::syncCellsFromGrid(int firstCol, int firstRow, int lastCol, int lastRow) {
    if (model_ == nullptr) {
        return;
    }
    model_->refreshCells(firstCol, firstRow, lastCol, lastRow);
    syncCurrentCell();
}

void CellGridView::syncCurrentCell() {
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

// Painted here rather than through QTableView's own painting: that builds a full item
// option and asks the style for every cell, which costs many times more, and the
// working grid is repainted once per character while "Start" runs.
void CellGridView::paintEvent(QPaintEvent* event) {
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    const int cols = model_ != nullptr ? model_->columnCount() : 0;
    if (rows == 0 || cols == 0) {
        return;
    }
    const QRect dirty = event->rect();
    const int firstRow = rowAt(dirty.top());
    const int firstCol = columnAt(dirty.left());
    if (firstRow < 0 || firstCol < 0) {
        return; // the dirty part lies beyond the last cell
    }
    const int lastRow = rowAt(dirty.bottom()) < 0 ? rows - 1 : rowAt(dirty.bottom());
    const int lastCol = columnAt(dirty.right()) < 0 ? cols - 1 : columnAt(dirty.right());

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::Text);
    QColor highlight = palette().color(group, QPalette::Highlight);
    highlight.setAlpha(110);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor gridLine = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const QModelIndex current = currentIndex();

    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(ink);
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r);
        const int height = rowHeight(r) - 1; // the last pixel row is the grid line
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect cell(columnViewportPosition(c), y, columnWidth(c) - 1, height);
            const QModelIndex index = model_->index(r, c);
            if (index == current) {
                painter.fillRect(cell, highlight);
            }
            if (index.data(CellGridModel::InkRole).toBool()) {
                painter.fillRect(cell.adjusted(1, 1, -1, -1), ink);
                continue;
            }
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty()) {
                painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine, text);
            }
        }
    }

    // The grid lines as one-pixel rectangles: a filled rectangle is a plain span fill,
    // while drawLine goes through the raster engine's line stroker, which took most of
    // the time of repainting the working grid once per character.
    const int top = rowViewportPosition(firstRow);
    const int bottom = rowViewportPosition(lastRow) + rowHeight(lastRow) - 1;
    const int left = columnViewportPosition(firstCol);
    const int right = columnViewportPosition(lastCol) + columnWidth(lastCol) - 1;
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r) + rowHeight(r) - 1;
        painter.fillRect(QRect(left, y, right - left + 1, 1), gridLine);
    }
    for (int c = firstCol; c <= lastCol; ++c) {
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        painter.fillRect(QRect(x, top, 1, bottom - top + 1), gridLine);
    }
}

} // namespace zw
