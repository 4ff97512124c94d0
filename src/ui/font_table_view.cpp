/*
 * Lays a font's codes out from 32 upwards in rows of cells, paints each glyph magnified above its
 * number, and turns clicks and keys into a chosen code. Font, zoom and column count settle the
 * geometry: cellSize() gives one cell, cellRect() and codeAt() convert between codes and
 * positions, and sizeHint() adds up the rows. Painting, hit testing and scrolling share these, so
 * a change to the cell's layout belongs in cellSize(). The font is held by pointer and read again
 * at each paint.
 */
#include "ui/font_table_view.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace zw {

namespace {

constexpr int kPad = 3; // between a cell's frame and its glyph
constexpr int kNumberHeight = 14;
constexpr int kGlyphTarget = 40; // glyphs are magnified until about this tall

} // namespace

FontTableView::FontTableView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The height is fixed to sizeHint(), so a layout does not stretch the rows apart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FontTableView::setFont(const BascomFont* font) {
    font_ = font;
    // The chosen code survives a change of font if the new one holds it; otherwise the choice goes
    // back to the first cell.
    if (font_ && !font_->holds(current_)) {
        current_ = 32;
    }
    // The cell size depends on the font, so the columns are worked out again for the width given
    // last.
    fitWidth(room_);
}

void FontTableView::fitWidth(int width) {
    room_ = width;
    const int cell = cellSize().width();
    // Without a width or a font the full sixteen columns stand. A room narrower than one cell
    // still gives one column, which keeps the divisions by columns_ valid. With cells 38 pixels
    // wide, a room of 400 gives 10 columns.
    columns_ = room_ > 0 && cell > 0 ? std::clamp(room_ / cell, 1, kColumns) : kColumns;
    updateGeometry();
    resize(sizeHint());
    update();
}

void FontTableView::setLook(const DisplayLook& look) {
    look_ = look;
    update();
}

void FontTableView::setEditedCodes(const QSet<int>& codes) {
    edited_ = codes;
    update();
}

// Does not check the code: one the font does not hold scrolls nothing and frames no cell. It emits
// no signal either, so a caller can set the code without causing a codeClicked().
void FontTableView::setCurrentCode(int code) {
    current_ = code;
    showCurrentCell();
    update();
}

// The page shows the table in a scroll area; a cell moved to by the keys or chosen in
// the editor may lie outside what it shows.
void FontTableView::showCurrentCell() {
    const QRect cell = cellRect(current_);
    if (cell.isEmpty()) {
        return;
    }
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget()) {
        // The cell's coordinates are this widget's own, so only the area that scrolls this very
        // widget can use them; one further out is passed over.
        if (auto* area = qobject_cast<QScrollArea*>(above); area && area->widget() == this) {
            // The centre with half the cell as margin on each side brings the whole cell into
            // view, not just a point of it.
            area->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2 + 1,
                                cell.height() / 2 + 1);
            return;
        }
    }
}

int FontTableView::zoom() const {
    if (!font_) {
        return 1;
    }
    const int height = 8 * std::max(font_->bands, 1);
    // One band is 8 rows: 40 / 8 = 5 is cut to 4, two bands give 40 / 16 = 2, and six give 40 / 48
    // = 0, raised to 1.
    return std::clamp(kGlyphTarget / height, 1, 4);
}

QSize FontTableView::cellSize() const {
    if (!font_) {
        return {0, 0};
    }
    const int z = zoom();
    const int glyphWidth = std::max(font_->width, 1) * z;
    // A narrow glyph must not make the cell too narrow for a three-digit number.
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("255")) + 2;
    return {std::max(glyphWidth, numberWidth) + 2 * kPad,
            8 * std::max(font_->bands, 1) * z + 2 * kPad + kNumberHeight};
}

QRect FontTableView::cellRect(int code) const {
    if (!font_ || !font_->holds(code)) {
        return {};
    }
    const QSize cell = cellSize();
    // With 16 columns, code 50 has index 18 and lies in column 2 of row 1, both counted from 0.
    const int index = code - 32;
    return {QPoint((index % columns_) * cell.width(), (index / columns_) * cell.height()), cell};
}

int FontTableView::codeAt(QPoint point) const {
    if (!font_) {
        return -1;
    }
    const QSize cell = cellSize();
    // A point right of the last column would otherwise count as a cell of the next row.
    if (point.x() < 0 || point.y() < 0 || point.x() >= columns_ * cell.width()) {
        return -1;
    }
    const int code = 32 + (point.y() / cell.height()) * columns_ + point.x() / cell.width();
    return font_->holds(code) ? code : -1;
}

QSize FontTableView::sizeHint() const {
    if (!font_ || font_->glyphs.empty()) {
        return {200, 40};
    }
    const QSize cell = cellSize();
    const int count = static_cast<int>(font_->glyphs.size());
    // Rounds up, so a last row only partly filled gets its height: 20 glyphs in 16 columns need 2
    // rows.
    const int rows = (count + columns_ - 1) / columns_;
    // The extra pixel holds the right and bottom frame lines, which drawRect() puts just beyond
    // the cell's rectangle.
    return {std::min(count, columns_) * cell.width() + 1, rows * cell.height() + 1};
}

void FontTableView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().base());
    if (!font_) {
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Kein Font"));
        return;
    }
    const int z = zoom();
    const QColor frame = palette().mid().color();
    // While the keys move it, the chosen cell is filled as a chosen item of a list is.
    const bool focused = hasFocus();
    for (int code = 32; code <= font_->lastCode(); ++code) {
        const QRect cell = cellRect(code);
        if (!cell.intersects(event->rect())) {
            continue;
        }
        const bool highlighted = focused && code == current_;
        if (highlighted) {
            // Leaves out the top and left pixels, where the frame lines run.
            painter.fillRect(cell.adjusted(1, 1, 0, 0), palette().highlight());
        }
        const InkGrid& glyph = font_->glyph(code);
        const int width = font_->width;
        const int height = 8 * font_->bands;
        const QRect picture(cell.left() + (cell.width() - width * z) / 2, cell.top() + kPad,
                            width * z, height * z);
        painter.fillRect(picture, look_.background);
        // Bounded by the font's size and the glyph's own: a smaller glyph leaves background, and a
        // larger one is cut at the picture's edge.
        for (int r = 0; r < height && r < glyph.height(); ++r) {
            const std::uint8_t* row = glyph.row(r);
            for (int c = 0; c < width && c < glyph.width(); ++c) {
                if (row[c] != 0) {
                    painter.fillRect(picture.left() + c * z, picture.top() + r * z, z, z,
                                     look_.ink);
                }
            }
        }
        painter.setPen(highlighted ? palette().highlightedText().color()
                                   : palette().text().color());
        painter.drawText(QRect(cell.left(), picture.bottom() + 1, cell.width(), kNumberHeight),
                         Qt::AlignCenter, QString::number(code));
        painter.setPen(frame);
        painter.drawRect(cell);
        if (edited_.contains(code)) {
            // A filled corner: edited by hand since the text was converted or opened.
            const QPoint corner = cell.topRight();
            const QPolygon mark({corner, corner + QPoint(-8, 0), corner + QPoint(0, 8)});
            painter.setBrush(QColor(230, 120, 0));
            painter.setPen(Qt::NoPen);
            painter.drawPolygon(mark);
            // drawRect() fills with the current brush, so a brush left set would paint over this
            // cell and the ones after it.
            painter.setBrush(Qt::NoBrush);
        }
        if (code == current_) {
            painter.setPen(QPen(palette().highlight().color(), 2));
            // Drawn inside the cell, so that the frames of the neighbours painted later do not
            // cover it.
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
        if (highlighted) {
            // The focus frame: dotted inside the cell, around the glyph and its number.
            painter.setPen(QPen(palette().highlightedText().color(), 1, Qt::DotLine));
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
        }
    }
}

void FontTableView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Reached by the keyboard, the table shows where the keys start. A click brings the
    // focus before the press is read, so scrolling then would move the cell clicked.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        showCurrentCell();
    }
    update();
}

void FontTableView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Without the focus the cell loses its fill and dotted frame and keeps only the solid one.
    update();
}

void FontTableView::mousePressEvent(QMouseEvent* event) {
    const int code = codeAt(event->position().toPoint());
    if (code >= 0 && event->button() == Qt::LeftButton) {
        setCurrentCode(code);
        emit codeClicked(code);
    }
}

void FontTableView::keyPressEvent(QKeyEvent* event) {
    if (!font_) {
        QWidget::keyPressEvent(event);
        return;
    }
    int code = current_;
    switch (event->key()) {
    case Qt::Key_Left:
        code -= 1;
        break;
    case Qt::Key_Right:
        code += 1;
        break;
    case Qt::Key_Up:
        // Steps by the columns shown now, so the move stays in its column after fitWidth() has
        // changed their number.
        code -= columns_;
        break;
    case Qt::Key_Down:
        code += columns_;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Moving by the arrow keys only changes the choice; these keys report it, as a click does.
        emit codeClicked(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // A step past the first or last code is dropped and the choice stays. Left and right run on
    // across row ends: with 16 columns, left from 48 goes to 47, at the end of the row above.
    if (font_->holds(code)) {
        setCurrentCode(code);
    }
}

} // namespace zw
