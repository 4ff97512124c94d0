#pragma once
// Paints the cells of a grid: a cell holding "*" as a filled square so that a glyph
// is easy to see, every other cell as its text, the current cell highlighted.

#include <QStyledItemDelegate>

namespace zw {

class CellGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace zw
