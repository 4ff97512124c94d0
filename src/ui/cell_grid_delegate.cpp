#include "ui/cell_grid_delegate.h"

#include "ui/cell_grid_model.h"

#include <QPainter>

namespace zw {

// Painted by hand rather than through the style: the working grid is repainted once
// per character during a run, and the style's item painting is many times slower.
void CellGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool enabled = option.state.testFlag(QStyle::State_Enabled);
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    if (option.state.testFlag(QStyle::State_Selected)) {
        QColor highlight = option.palette.color(group, QPalette::Highlight);
        highlight.setAlpha(110);
        painter->fillRect(option.rect, highlight);
    }
    const QColor ink = option.palette.color(group, QPalette::Text);
    if (index.data(CellGridModel::InkRole).toBool()) {
        painter->fillRect(option.rect.adjusted(1, 1, -1, -1), ink);
        return;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        return;
    }
    painter->save();
    painter->setFont(option.font);
    painter->setPen(ink);
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace zw
