#include "ui/font_table_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zw {

namespace {

constexpr int kPad = 3; // between a cell's frame and its glyph
constexpr int kNumberHeight = 14;
constexpr int kGlyphTarget = 40; // glyphs are magnified until about this tall

} // namespace

FontTableView::FontTableView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FontTableView::setFont(const BascomFont* font) {
    font_ = font;
    if (font_ && !font_->holds(current_)) {
        current_ = 32;
    }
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

void FontTableView::setCurrentCode(int code) {
    current_ = code;
    update();
}

int FontTableView::zoom() const {
    if (!font_) {
        return 1;
    }
    const int height = 8 * std::max(font_->bands, 1);
    return std::clamp(kGlyphTarget / height, 1, 4);
}

QSize FontTableView::cellSize() const {
    if (!font_) {
        return {0, 0};
    }
    const int z = zoom();
    const int glyphWidth = std::max(font_->width, 1) * z;
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("255")) + 2;
    return {std::max(glyphWidth, numberWidth) + 2 * kPad,
            8 * std::max(font_->bands, 1) * z + 2 * kPad + kNumberHeight};
}

QRect FontTableView::cellRect(int code) const {
    if (!font_ || !font_->holds(code)) {
        return {};
    }
    const QSize cell = cellSize();
    const int index = code - 32;
    return {QPoint((index % kColumns) * cell.width(), (index / kColumns) * cell.height()), cell};
}

int FontTableView::codeAt(QPoint point) const {
    if (!font_) {
        return -1;
    }
    const QSize cell = cellSize();
    if (point.x() < 0 || point.y() < 0 || point.x() >= kColumns * cell.width()) {
        return -1;
    }
    const int code = 32 + (point.y() / cell.height()) * kColumns + point.x() / cell.width();
    return font_->holds(code) ? code : -1;
}

QSize FontTableView::sizeHint() const {
    if (!font_ || font_->glyphs.empty()) {
        return {200, 40};
    }
    const QSize cell = cellSize();
    const int count = static_cast<int>(font_->glyphs.size());
    const int rows = (count + kColumns - 1) / kColumns;
    return {std::min(count, kColumns) * cell.width() + 1, rows * cell.height() + 1};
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
    for (int code = 32; code <= font_->lastCode(); ++code) {
        const QRect cell = cellRect(code);
        if (!cell.intersects(event->rect())) {
            continue;
        }
        const InkGrid& glyph = font_->glyph(code);
        const int width = font_->width;
        const int height = 8 * font_->bands;
        const QRect picture(cell.left() + (cell.width() - width * z) / 2, cell.top() + kPad,
                            width * z, height * z);
        painter.fillRect(picture, look_.background);
        for (int r = 0; r < height && r < glyph.height(); ++r) {
            const std::uint8_t* row = glyph.row(r);
            for (int c = 0; c < width && c < glyph.width(); ++c) {
                if (row[c] != 0) {
                    painter.fillRect(picture.left() + c * z, picture.top() + r * z, z, z,
                                     look_.ink);
                }
            }
        }
        painter.setPen(palette().text().color());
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
            painter.setBrush(Qt::NoBrush);
        }
        if (code == current_) {
            painter.setPen(QPen(palette().highlight().color(), 2));
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
    }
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
        code -= kColumns;
        break;
    case Qt::Key_Down:
        code += kColumns;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit codeClicked(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (font_->holds(code)) {
        setCurrentCode(code);
    }
}

} // namespace zw
