#include "ui/cell_grid_model.h"

#include "model/ink_grid.h"
#include "ui/qt_code_page.h"

#include <algorithm>

namespace zw {

CellGridModel::CellGridModel(CellGrid&& grid, QObject* parent)
    : QAbstractTableModel(parent), kept_(std::make_unique<CellGrid>(std::move(grid))),
      grid_(*kept_), shownRows_(gridRowsShown()), shownCols_(gridColsShown()),
      shownRevision_(grid_.revision()) {}

CellGridModel::CellGridModel(CellGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shownRows_(gridRowsShown()),
      shownCols_(gridColsShown()), shownRevision_(grid.revision()) {}

CellGridModel::~CellGridModel() = default;

void CellGridModel::showInk(const InkGrid& ink) {
    change([&ink](CellGrid& grid) { ShowInk(ink, grid); });
}

void CellGridModel::setCurrentCell(int col, int row) {
    grid_.setCurrentCol(col);
    grid_.setCurrentRow(row);
}

int CellGridModel::gridRowsShown() const {
    return std::max(0, grid_.rowCount() - grid_.fixedRows());
}

int CellGridModel::gridColsShown() const {
    return std::max(0, grid_.colCount() - grid_.fixedCols());
}

void CellGridModel::setEditable(bool editable) {
    editable_ = editable;
}

void CellGridModel::setCodePage(const CodePage& codePage) {
    if (&codePage == codePage_) {
        return;
    }
    // Every text and header may read differently; the view compares the bytes it showed,
    // which stay the same, so nothing short of a reset makes it paint them anew.
    beginResetModel();
    codePage_ = &codePage;
    endResetModel();
    emit gridChanged();
}

void CellGridModel::setShownTexts(std::map<std::pair<int, int>, ShownText> texts) {
    if (texts.empty() && shownTexts_.empty()) {
        return;
    }
    // As with a new code page: the views compare the bytes they showed, which stay.
    beginResetModel();
    shownTexts_ = std::move(texts);
    endResetModel();
    emit gridChanged();
}

QString CellGridModel::shownText(int col, int row) const {
    const std::string& text = grid_.cell(col, row);
    if (const auto shown = shownTexts_.find({col, row});
        shown != shownTexts_.end() && shown->second.bytes == text) {
        return shown->second.text;
    }
    return FromCodePage(*codePage_, text);
}

void CellGridModel::setDrawsCells(bool draws) {
    if (draws == drawsCells_) {
        return;
    }
    drawsCells_ = draws;
    if (shownRows_ > 0 && shownCols_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, shownCols_ - 1));
    }
}

void CellGridModel::refresh() {
    refreshCells(grid_.fixedCols(), grid_.fixedRows(), grid_.colCount() - 1, grid_.rowCount() - 1);
}

void CellGridModel::refreshCells(int firstCol, int firstRow, int lastCol, int lastRow) {
    reportCells(firstCol, firstRow, lastCol, lastRow);
    emit gridChanged();
}

void CellGridModel::reportCells(int firstCol, int firstRow, int lastCol, int lastRow) {
    if (gridRowsShown() != shownRows_ || gridColsShown() != shownCols_) {
        beginResetModel();
        shownRows_ = gridRowsShown();
        shownCols_ = gridColsShown();
        shownRevision_ = grid_.revision();
        endResetModel();
        return;
    }
    if (grid_.revision() == shownRevision_) {
        return;
    }
    shownRevision_ = grid_.revision();
    const int top = std::max(firstRow - grid_.fixedRows(), 0);
    const int left = std::max(firstCol - grid_.fixedCols(), 0);
    const int bottom = std::min(lastRow - grid_.fixedRows(), shownRows_ - 1);
    const int right = std::min(lastCol - grid_.fixedCols(), shownCols_ - 1);
    if (top <= bottom && left <= right) {
        emit dataChanged(index(top, left), index(bottom, right));
    }
    if (grid_.fixedRows() > 0 && shownCols_ > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, shownCols_ - 1);
    }
    if (grid_.fixedCols() > 0 && shownRows_ > 0) {
        emit headerDataChanged(Qt::Vertical, 0, shownRows_ - 1);
    }
}

QModelIndex CellGridModel::indexOfCell(int col, int row) const {
    return index(row - grid_.fixedRows(), col - grid_.fixedCols());
}

int CellGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownCols_;
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const std::string& text = grid_.cell(gridCol(index), gridRow(index));
    switch (role) {
    case Qt::EditRole:
        return FromCodePage(*codePage_, text);
    case Qt::DisplayRole:
        return drawsCells_ ? shownText(gridCol(index), gridRow(index)) : QVariant();
    case InkRole:
        return showsInk_ && drawsCells_ && text == "*";
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (orientation == Qt::Horizontal && grid_.fixedRows() > 0) {
        return FromCodePage(*codePage_, grid_.cell(section + grid_.fixedCols(), 0));
    }
    if (orientation == Qt::Vertical && grid_.fixedCols() > 0) {
        return FromCodePage(*codePage_, grid_.cell(0, section + grid_.fixedRows()));
    }
    return {};
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !editable_) {
        return false;
    }
    const QString text = value.toString();
    const auto bytes = ToCodePage(*codePage_, text);
    if (!bytes) {
        emit textRefused(text, FirstCharacterOutside(*codePage_, text));
        return false;
    }
    grid_.setCell(gridCol(index), gridRow(index), *bytes);
    shownRevision_ = grid_.revision();
    emit dataChanged(index, index);
    return true;
}

} // namespace zw
