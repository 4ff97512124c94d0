#pragma once
// The pixels of one glyph, large enough to hit one by one: the left mouse button sets
// pixels, the right one clears them, dragging paints; the keyboard moves a cursor cell
// and the space bar flips it. Every stroke (press, drag, release) is one change.

#include "model/ink_grid.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

namespace zw {

class GlyphEditGrid : public QWidget {
    Q_OBJECT
  public:
    // Cells are never drawn smaller than this, so that one pixel can be hit.
    static constexpr int kMinCellSize = 12;
    // ... nor larger than this, so that a small glyph does not fill a large page.
    static constexpr int kMaxCellSize = 40;

    explicit GlyphEditGrid(QWidget* parent = nullptr);

    // Shows the glyph; its height is 8 rows per band, and a stronger line marks the
    // border between bands. A stroke under way is dropped without a signal.
    void setGlyph(const InkGrid& glyph);
    const InkGrid& glyph() const { return glyph_; }

    // Where cells are drawn at the widget's present size.
    int cellSize() const;
    QRect cellRect(int col, int row) const;
    // The cell the keyboard works on.
    QPoint cursorCell() const { return cursor_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // A stroke has ended and changed the glyph from `before` to `after`; glyph() is
    // `after` already.
    void glyphEdited(const zw::InkGrid& before, const zw::InkGrid& after);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct Stroke {
        Qt::MouseButton button;
        bool ink;
        InkGrid before;
        QPoint last; // the cell painted last, possibly outside the glyph
    };

    QPoint origin() const;
    // The cell under a point of the widget, also outside the glyph.
    QPoint cellAt(QPoint pos) const;
    // Paints every cell on the straight line between two cells, so a fast drag leaves
    // no gaps.
    void paintLine(QPoint from, QPoint to, bool ink);

    InkGrid glyph_;
    std::optional<Stroke> stroke_;
    QPoint cursor_{0, 0};
};

} // namespace zw
