/*
 * Draws one glyph as a block of enlarged square cells and turns mouse strokes and key presses into
 * pixel changes. Cell size and origin are worked out afresh from the widget's size, and both
 * painting and hit testing use them, so a click lands on the cell that is drawn there. A press
 * opens a stroke with a snapshot of the glyph, moves paint into the glyph directly, and the
 * release compares snapshot and result before it reports the change. The space bar reports its
 * flip through the same signal, while setGlyph() replaces the glyph silently.
 */
#include "ui/glyph_edit_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace zw {

namespace {

// What a comfortable cell is when the widget may choose its size.
constexpr int kPreferredCellSize = 20;

} // namespace

GlyphEditGrid::GlyphEditGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Bearbeitungsraster"));
    setAccessibleDescription(
        QStringLiteral("Linke Maustaste setzt Pixel, rechte löscht sie; Ziehen malt. "
                       "Pfeiltasten wählen ein Pixel, die Leertaste kehrt es um."));
    setToolTip(QStringLiteral("Linke Maustaste: Pixel setzen, rechte Maustaste: Pixel "
                              "löschen, Ziehen malt.\nTastatur: Pfeiltasten und Leertaste."));
}

// The glyph needs at least one column and one row: the clamps below and the divisions in
// cellSize() have no meaning for an empty one. No signal goes out, so a receiver of glyphEdited()
// can call this without starting a loop.
void GlyphEditGrid::setGlyph(const InkGrid& glyph) {
    const bool sizeChanged = glyph.width() != glyph_.width() || glyph.height() != glyph_.height();
    glyph_ = glyph;
    stroke_.reset();
    // The cursor cell must stay inside the glyph, because the space bar reads and writes it
    // unchecked. With the cursor at column 12, a new glyph 8 wide moves it to column 7.
    cursor_.setX(std::clamp(cursor_.x(), 0, glyph_.width() - 1));
    cursor_.setY(std::clamp(cursor_.y(), 0, glyph_.height() - 1));
    if (sizeChanged) {
        // Both size hints are computed from the glyph's dimensions, so the layout has to ask for
        // them again.
        updateGeometry();
    }
    update();
}

int GlyphEditGrid::cellSize() const {
    // One pixel is set aside for the closing line at the right and bottom edge. A widget 201 wide
    // and tall with a glyph of 8 by 16 gives min(200 / 8, 200 / 16) = 12. The smaller value wins,
    // so cells stay square.
    const int fit = std::min((width() - 1) / glyph_.width(), (height() - 1) / glyph_.height());
    return std::clamp(fit, kMinCellSize, kMaxCellSize);
}

QPoint GlyphEditGrid::origin() const {
    const int cell = cellSize();
    // Centres the glyph in the spare room. When even the smallest cells do not fit, the difference
    // is negative and the glyph starts at 0, so its top-left corner stays reachable.
    return {std::max(0, (width() - glyph_.width() * cell - 1) / 2),
            std::max(0, (height() - glyph_.height() * cell - 1) / 2)};
}

QRect GlyphEditGrid::cellRect(int col, int row) const {
    const int cell = cellSize();
    const QPoint at = origin();
    return {at.x() + col * cell, at.y() + row * cell, cell, cell};
}

QPoint GlyphEditGrid::cellAt(QPoint pos) const {
    const int cell = cellSize();
    const QPoint at = pos - origin();
    // Rounded towards minus infinity, so that a point left of or above the glyph is
    // outside it rather than in its first column or row.
    const auto floorDiv = [cell](int v) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); };
    // At cell size 20, an offset of -1 gives -((1 + 19) / 20) = -1 and -21 gives -2, where plain
    // division would put -1 into cell 0.
    return {floorDiv(at.x()), floorDiv(at.y())};
}

QSize GlyphEditGrid::sizeHint() const {
    return {glyph_.width() * kPreferredCellSize + 1, glyph_.height() * kPreferredCellSize + 1};
}

QSize GlyphEditGrid::minimumSizeHint() const {
    return {glyph_.width() * kMinCellSize + 1, glyph_.height() * kMinCellSize + 1};
}

// Walks the line with integer error terms (Bresenham), both end cells included. From (0,0) to
// (3,1) dx is 3, dy is -1 and error starts at 2, which paints (0,0), (1,0), (2,1) and (3,1). The
// walk can pass through the ring of cells just outside the glyph, so it relies on InkGrid::set()
// ignoring those.
void GlyphEditGrid::paintLine(QPoint from, QPoint to, bool ink) {
    // Far outside the glyph nothing is painted; keep the walk short.
    const auto clampCell = [this](QPoint p) {
        return QPoint(std::clamp(p.x(), -1, glyph_.width()),
                      std::clamp(p.y(), -1, glyph_.height()));
    };
    from = clampCell(from);
    to = clampCell(to);
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint p = from;
    while (true) {
        glyph_.set(p.x(), p.y(), ink);
        // Tested after painting and before stepping, so a line from a cell to itself, as a plain
        // click makes, paints that one cell and ends.
        if (p == to) {
            break;
        }
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    update();
}

void GlyphEditGrid::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    // A second button pressed during a stroke is refused, so the stroke keeps its first button,
    // its ink and its snapshot.
    if (stroke_ || (button != Qt::LeftButton && button != Qt::RightButton)) {
        event->ignore();
        return;
    }
    const QPoint cell = cellAt(event->position().toPoint());
    // The snapshot has to be taken before the first cell is painted; it becomes the "before" of
    // the signal. A press beside the glyph opens a stroke as well, so a drag can enter from
    // outside.
    stroke_ = Stroke{button, button == Qt::LeftButton, glyph_, cell};
    if (cell.x() >= 0 && cell.y() >= 0 && cell.x() < glyph_.width() && cell.y() < glyph_.height()) {
        cursor_ = cell;
    }
    paintLine(cell, cell, stroke_->ink);
    event->accept();
}

void GlyphEditGrid::mouseMoveEvent(QMouseEvent* event) {
    // There may be no stroke although a button is down: setGlyph() drops the running one.
    if (!stroke_) {
        event->ignore();
        return;
    }
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell != stroke_->last) {
        // The line starts at the cell painted last. Painting that cell again with the same ink
        // changes nothing.
        paintLine(stroke_->last, cell, stroke_->ink);
        stroke_->last = cell;
    }
    event->accept();
}

void GlyphEditGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!stroke_ || event->button() != stroke_->button) {
        event->ignore();
        return;
    }
    // The snapshot is saved and the stroke closed before the signal goes out, since a receiver may
    // call setGlyph(), which resets the stroke.
    const InkGrid before = std::move(stroke_->before);
    stroke_.reset();
    event->accept();
    // A stroke that leaves the pixels as they were, such as setting ink on ink, is not reported.
    if (before != glyph_) {
        // A copy, because glyph_ itself may be replaced while receivers still hold the reference.
        const InkGrid after = glyph_;
        emit glyphEdited(before, after);
    }
}

void GlyphEditGrid::keyPressEvent(QKeyEvent* event) {
    QPoint next = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        next.rx() -= 1;
        break;
    case Qt::Key_Right:
        next.rx() += 1;
        break;
    case Qt::Key_Up:
        next.ry() -= 1;
        break;
    case Qt::Key_Down:
        next.ry() += 1;
        break;
    case Qt::Key_Space: {
        // During a mouse stroke the flip is skipped; otherwise the pixel would be reported here
        // and once more as part of the stroke.
        if (stroke_) {
            break;
        }
        const InkGrid before = glyph_;
        glyph_.set(cursor_.x(), cursor_.y(), !glyph_.ink(cursor_.x(), cursor_.y()));
        update();
        const InkGrid after = glyph_;
        emit glyphEdited(before, after);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // At the border the cursor stays where it is, and the key still counts as handled.
    cursor_.setX(std::clamp(next.x(), 0, glyph_.width() - 1));
    cursor_.setY(std::clamp(next.y(), 0, glyph_.height() - 1));
    update();
}

void GlyphEditGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor frame is drawn while the widget has the focus, so gaining or losing it needs a
    // repaint.
    update();
}

void GlyphEditGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void GlyphEditGrid::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int cell = cellSize();
    const QPoint at = origin();
    const int cols = glyph_.width();
    const int rows = glyph_.height();
    const QRect area(at, QSize(cols * cell, rows * cell));
    const QPalette& colours = palette();
    const QColor paper =
        isEnabled() ? colours.color(QPalette::Base) : colours.color(QPalette::Window);
    const QColor ink = isEnabled() ? colours.color(QPalette::Text)
                                   : colours.color(QPalette::Disabled, QPalette::Text);
    painter.fillRect(area, paper);
    for (int r = 0; r < rows; ++r) {
        const std::uint8_t* cells = glyph_.row(r);
        for (int c = 0; c < cols; ++c) {
            if (cells[c] != 0) {
                painter.fillRect(cellRect(c, r), ink);
            }
        }
    }
    // Thin lines between cells, a stronger one on every band border.
    QColor thin = colours.color(QPalette::Mid);
    painter.setPen(QPen(thin, 1));
    for (int c = 0; c <= cols; ++c) {
        painter.drawLine(at.x() + c * cell, at.y(), at.x() + c * cell, at.y() + rows * cell);
    }
    for (int r = 0; r <= rows; ++r) {
        if (r % 8 != 0) {
            painter.drawLine(at.x(), at.y() + r * cell, at.x() + cols * cell, at.y() + r * cell);
        }
    }
    painter.setPen(QPen(colours.color(QPalette::WindowText), 3));
    for (int r = 0; r <= rows; r += 8) {
        painter.drawLine(at.x(), at.y() + r * cell, at.x() + cols * cell, at.y() + r * cell);
    }
    if (rows % 8 != 0) {
        painter.drawLine(at.x(), at.y() + rows * cell, at.x() + cols * cell, at.y() + rows * cell);
    }
    if (hasFocus()) {
        painter.setPen(QPen(colours.color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(cursor_.x(), cursor_.y()).adjusted(1, 1, -1, -1));
    }
}

} // namespace zw
