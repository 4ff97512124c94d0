#include "ui/cell_grid_view.h"

#include "ui/cell_grid_model.h"
#include "ui/qt_code_page.h"

#include <QAccessible>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <utility>

namespace zw {

// Sizes of header sections by their text, as one font and style measure them.
struct CellGridView::HeaderMeasures {
    QString way;
    QHash<QString, QSize> sizes;
};

namespace {

// A header that measures the text of each section once. QTableView asks a shown header
// for its size hint whenever it sets up its geometry again, and the header measures up
// to 200 sections each time: with the two character tables that was a sixth of the
// window's start. A section's size depends on its text and on the header's font and
// style alone, as no section here has a font, an icon or a size of its own.
class MeasuredOnceHeader : public QHeaderView {
  public:
    explicit MeasuredOnceHeader(Qt::Orientation orientation, QWidget* parent)
        : QHeaderView(orientation, parent),
          measures_(std::make_shared<CellGridView::HeaderMeasures>()) {
        // As QTableView sets up the headers it makes itself.
        setSectionsClickable(true);
    }

    const std::shared_ptr<CellGridView::HeaderMeasures>& measures() const { return measures_; }
    void measureWith(std::shared_ptr<CellGridView::HeaderMeasures> measures) {
        measures_ = std::move(measures);
    }

    // The table gives a header its size hint's thickness, bounded by the header's least
    // and greatest thickness; a header of a fixed thickness (setCellSize) gets that
    // whatever its sections' texts ask for, and measuring up to 200 of them for the hint
    // was a twentieth of the window's start. Only the table asks, and only for the
    // thickness; the length is what the header's sections take.
    QSize sizeHint() const override {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight()) {
            return {length(), maximumHeight()};
        }
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth()) {
            return {maximumWidth(), length()};
        }
        return QHeaderView::sizeHint();
    }

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        if (model() == nullptr) {
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        }
        const Look look{isSortIndicatorShown(), defaultAlignment()};
        if (way_.isEmpty() || !(look == look_)) {
            look_ = look;
            way_ = font().key() + QStringLiteral("|%1|%2|%3")
                                      .arg(reinterpret_cast<quintptr>(style()))
                                      .arg(look.sortIndicator)
                                      .arg(look.alignment.toInt());
        }
        if (measures_->way != way_) {
            measures_->way = way_;
            measures_->sizes.clear();
        }
        const QString text = model()->headerData(logicalIndex, orientation()).toString();
        auto found = measures_->sizes.constFind(text);
        if (found == measures_->sizes.constEnd()) {
            found =
                measures_->sizes.insert(text, QHeaderView::sectionSizeFromContents(logicalIndex));
        }
        return *found;
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            way_.clear();
        }
        QHeaderView::changeEvent(event);
    }

  private:
    struct Look {
        bool sortIndicator = false;
        Qt::Alignment alignment;
        bool operator==(const Look&) const = default;
    };
    std::shared_ptr<CellGridView::HeaderMeasures> measures_;
    mutable Look look_;
    mutable QString way_;
};

} // namespace

CellGridView::CellGridView(QWidget* parent) : QTableView(parent) {
    setHorizontalHeader(new MeasuredOnceHeader(Qt::Horizontal, this));
    setVerticalHeader(new MeasuredOnceHeader(Qt::Vertical, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // The arrow keys move within the grid; Tab and Shift+Tab lead on to the window's
    // next and previous control, else a grid would keep the keyboard for good.
    setTabKeyNavigation(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this, &CellGridView::cellClicked);
    // paintEvent covers every pixel of the viewport, its background included.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void CellGridView::measureHeadersWith(const CellGridView& other) {
    for (const auto& [mine, theirs] : {std::pair{horizontalHeader(), other.horizontalHeader()},
                                       std::pair{verticalHeader(), other.verticalHeader()}}) {
        auto* header = dynamic_cast<MeasuredOnceHeader*>(mine);
        const auto* source = dynamic_cast<const MeasuredOnceHeader*>(theirs);
        if (header != nullptr && source != nullptr) {
            header->measureWith(source->measures());
        }
    }
}

void CellGridView::setGridModel(CellGridModel* model) {
    if (model_ != nullptr) {
        disconnect(model_, &CellGridModel::gridChanged, this, &CellGridView::syncCurrentCell);
    }
    model_ = model;
    shown_.reset();
    // Hidden first: a shown header measures the text of up to 200 of its sections when
    // it gets the model, which costs the window's start more than the rest of a view.
    horizontalHeader()->setVisible(model->grid().fixedRows() > 0);
    verticalHeader()->setVisible(model->grid().fixedCols() > 0);
    setModel(model);
    connect(model_, &CellGridModel::gridChanged, this, &CellGridView::syncCurrentCell);
    syncFromGrid();
}

void CellGridView::syncFromGrid() {
    if (model_ != nullptr) {
        model_->refresh();
    }
}

void CellGridView::syncCellsFromGrid(int firstCol, int firstRow, int lastCol, int lastRow) {
    if (model_ != nullptr) {
        model_->refreshCells(firstCol, firstRow, lastCol, lastRow);
    }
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
        const CellGrid& grid = model_->grid();
        const int col = model_->gridCol(current);
        const int row = model_->gridRow(current);
        // During a run the grid may already be smaller than the view still shows.
        if (col < grid.colCount() && row < grid.rowCount()) {
            model_->setCurrentCell(col, row);
        }
    }
    QTableView::currentChanged(current, previous);
}

void CellGridView::reset() {
    shown_.reset();
    QTableView::reset();
}

bool CellGridView::ShownCells::sameSight(const ShownCells& other) const {
    return firstRow == other.firstRow && firstCol == other.firstCol && rows == other.rows &&
           cols == other.cols && modelRows == other.modelRows && modelCols == other.modelCols &&
           drawsCells == other.drawsCells && showsInk == other.showsInk;
}

// The program reports every change of a grid, and after most of them only a few cells
// look different, or none in sight: while "Konvertieren" runs the whole working grid
// is reported once per character. Only the cells whose texts changed are repainted.
void CellGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    const std::optional<QRect> changed = changedCellsInSight(topLeft, bottomRight);
    if (!changed) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
    } else if (!changed->isEmpty()) {
        QTableView::dataChanged(model_->index(changed->top(), changed->left()),
                                model_->index(changed->bottom(), changed->right()), roles);
    }
}

std::optional<QRect> CellGridView::changedCellsInSight(const QModelIndex& topLeft,
                                                       const QModelIndex& bottomRight) {
    // An open editor, a hidden view and assistive tools get the whole range, as before.
    if (model_ == nullptr || topLeft.model() != model_ || bottomRight.model() != model_ ||
        !isVisible() || state() == QAbstractItemView::EditingState || QAccessible::isActive()) {
        shown_.reset();
        return std::nullopt;
    }
    const CellGrid& grid = model_->grid();
    ShownCells sight;
    sight.modelRows = model_->rowCount();
    sight.modelCols = model_->columnCount();
    sight.drawsCells = model_->drawsCells();
    sight.showsInk = model_->showsInk();
    const QRect area = viewport()->rect();
    sight.firstRow = rowAt(area.top());
    sight.firstCol = columnAt(area.left());
    if (sight.firstRow >= 0 && sight.firstCol >= 0) {
        const int lastRow = rowAt(area.bottom()) < 0 ? sight.modelRows - 1 : rowAt(area.bottom());
        const int lastCol =
            columnAt(area.right()) < 0 ? sight.modelCols - 1 : columnAt(area.right());
        sight.rows = lastRow - sight.firstRow + 1;
        sight.cols = lastCol - sight.firstCol + 1;
    }
    const auto text = [&](int row, int col) -> const std::string& {
        return grid.cell(col + grid.fixedCols(), row + grid.fixedRows());
    };

    if (!shown_ || !shown_->sameSight(sight)) {
        // Scrolled, resized or drawn differently: the range is repainted as reported,
        // and what it shows from now on is the start for the next comparison.
        sight.texts.reserve(static_cast<std::size_t>(sight.rows) *
                            static_cast<std::size_t>(sight.cols));
        for (int r = 0; r < sight.rows; ++r) {
            for (int c = 0; c < sight.cols; ++c) {
                sight.texts.push_back(text(sight.firstRow + r, sight.firstCol + c));
            }
        }
        shown_ = std::move(sight);
        return std::nullopt;
    }

    QRect changed;
    const int top = std::max(topLeft.row(), shown_->firstRow);
    const int bottom = std::min(bottomRight.row(), shown_->firstRow + shown_->rows - 1);
    const int left = std::max(topLeft.column(), shown_->firstCol);
    const int right = std::min(bottomRight.column(), shown_->firstCol + shown_->cols - 1);
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            std::string& shownText = shown_->texts[shown_->at(r, c)];
            const std::string& now = text(r, c);
            if (shownText != now) {
                shownText = now;
                changed |= QRect(c, r, 1, 1);
            }
        }
    }
    return changed;
}

bool CellGridView::holdsShownTexts(int firstRow, int lastRow, int firstCol, int lastCol) const {
    if (!shown_ || shown_->drawsCells != model_->drawsCells() ||
        shown_->showsInk != model_->showsInk()) {
        return false;
    }
    const CellGrid& grid = model_->grid();
    const int top = std::max(firstRow, shown_->firstRow);
    const int bottom = std::min(lastRow, shown_->firstRow + shown_->rows - 1);
    const int left = std::max(firstCol, shown_->firstCol);
    const int right = std::min(lastCol, shown_->firstCol + shown_->cols - 1);
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (shown_->texts[shown_->at(r, c)] !=
                grid.cell(c + grid.fixedCols(), r + grid.fixedRows())) {
                return false;
            }
        }
    }
    return true;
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
// working grid is repainted once per character while "Start" runs. The cells are read
// from the grid itself, without an index and a variant per cell.
//
// A row is copied out of two prepared strips, the empty one for runs of cells without
// ink and the inked one for runs of ink cells, so each pixel is written once. Drawing
// the grid lines cell by cell took most of the time before: a one pixel wide line is a
// span of one pixel on every scanline. The strips carry the background too, which is
// why the viewport does not fill it first.
void CellGridView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
    const QRect dirty = event->rect();
    const int rows = model_ != nullptr ? model_->rowCount() : 0;
    const int cols = model_ != nullptr ? model_->columnCount() : 0;
    const int firstRow = rows > 0 ? rowAt(dirty.top()) : -1;
    const int firstCol = cols > 0 ? columnAt(dirty.left()) : -1;
    if (firstRow < 0 || firstCol < 0) {
        painter.fillRect(dirty, background); // the dirty part lies beyond the last cell
        return;
    }
    const int lastRow = rowAt(dirty.bottom()) < 0 ? rows - 1 : rowAt(dirty.bottom());
    const int lastCol = columnAt(dirty.right()) < 0 ? cols - 1 : columnAt(dirty.right());
    // The paint shows the grid as it is now. Where that is not what was last reported,
    // a change reached the screen before its report, and comparing the next report with
    // the shown texts would miss what the screen shows: compare afresh then.
    if (shown_ && !holdsShownTexts(firstRow, lastRow, firstCol, lastCol)) {
        shown_.reset();
    }

    const int cellsRight = columnViewportPosition(lastCol) + columnWidth(lastCol);
    const int cellsBottom = rowViewportPosition(lastRow) + rowHeight(lastRow);
    if (dirty.right() >= cellsRight) {
        painter.fillRect(QRect(QPoint(cellsRight, dirty.top()), dirty.bottomRight()), background);
    }
    if (dirty.bottom() >= cellsBottom) {
        painter.fillRect(QRect(QPoint(dirty.left(), cellsBottom),
                               QPoint(std::min(dirty.right(), cellsRight - 1), dirty.bottom())),
                         background);
    }

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::Text);
    QColor highlight = palette().color(group, QPalette::Highlight);
    highlight.setAlpha(110);
    painter.setFont(font());
    painter.setPen(ink);
    prepareStrips(background.color(), ink);

    // Where each column of the dirty part lies in the viewport and in the strips.
    const int colsShown = lastCol - firstCol + 1;
    std::vector<int> viewX(static_cast<std::size_t>(colsShown));
    std::vector<int> stripX(static_cast<std::size_t>(colsShown));
    std::vector<int> widths(static_cast<std::size_t>(colsShown));
    for (int i = 0; i < colsShown; ++i) {
        viewX[i] = columnViewportPosition(firstCol + i);
        stripX[i] = horizontalHeader()->sectionPosition(firstCol + i);
        widths[i] = columnWidth(firstCol + i);
    }

    const CellGrid& grid = model_->grid();
    const bool drawsCells = model_->drawsCells();
    const bool showsInk = drawsCells && model_->showsInk();
    const QModelIndex current = currentIndex();
    const int currentRow = current.isValid() ? current.row() : -1;
    const int currentCol = current.isValid() ? current.column() : -1;
    const qreal ratio = stripRatio_;
    const auto isInk = [&](int r, int c) {
        return showsInk && grid.isInk(c + grid.fixedCols(), r + grid.fixedRows());
    };

    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = rowViewportPosition(r);
        const int height = rowHeight(r);
        if (height <= 0) {
            continue;
        }
        const RowStrips& strips = stripsFor(height);
        for (int first = 0; first < colsShown;) {
            const bool inkRun = isInk(r, firstCol + first);
            int last = first;
            while (last + 1 < colsShown && isInk(r, firstCol + last + 1) == inkRun) {
                ++last;
            }
            const QRect run(viewX[first], y, viewX[last] + widths[last] - viewX[first], height);
            const QRect part = run & dirty;
            if (!part.isEmpty()) {
                const QRectF source(part.translated(stripX[first] - viewX[first], -y).toRectF());
                painter.drawImage(QRectF(part), inkRun ? strips.ink : strips.plain,
                                  QRectF(source.topLeft() * ratio, source.size() * ratio));
            }
            first = last + 1;
        }

        if (!drawsCells && r != currentRow) {
            continue;
        }
        for (int i = 0; i < colsShown; ++i) {
            const int c = firstCol + i;
            const bool isCurrent = r == currentRow && c == currentCol;
            const std::string& text = grid.cell(c + grid.fixedCols(), r + grid.fixedRows());
            const bool inkCell = isInk(r, c);
            if (!isCurrent && (!drawsCells || text.empty() || inkCell)) {
                continue;
            }
            const QRect cell(viewX[i], y, widths[i] - 1, height - 1); // without its grid lines
            if (isCurrent) {
                painter.fillRect(cell, background);
                painter.fillRect(cell, highlight);
                if (inkCell) {
                    painter.fillRect(cell.adjusted(1, 1, -1, -1), ink);
                    continue;
                }
            }
            if (drawsCells && !text.empty()) {
                painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                                 model_->shownText(c + grid.fixedCols(), r + grid.fixedRows()));
            }
        }
    }
}

void CellGridView::prepareStrips(const QColor& background, const QColor& ink) {
    const int cols = model_->columnCount();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QColor gridLine = gridLineColour();
    const bool withInk = model_->showsInk(); // only the glyph grids; the tables' strips are wide
    bool same = static_cast<int>(stripColumnWidths_.size()) == cols &&
                background == stripBackground_ && ink == stripInk_ && gridLine == stripGridLine_ &&
                ratio == stripRatio_ && withInk == stripsHaveInk_;
    for (int c = 0; same && c < cols; ++c) {
        same = columnWidth(c) == stripColumnWidths_[static_cast<std::size_t>(c)];
    }
    if (same) {
        return;
    }
    strips_.clear();
    stripColumnWidths_.resize(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        stripColumnWidths_[static_cast<std::size_t>(c)] = columnWidth(c);
    }
    stripBackground_ = background;
    stripInk_ = ink;
    stripGridLine_ = gridLine;
    stripRatio_ = ratio;
    stripsHaveInk_ = withInk;
}

const CellGridView::RowStrips& CellGridView::stripsFor(int height) {
    for (const RowStrips& strips : strips_) {
        if (strips.height == height) {
            return strips;
        }
    }
    // A stretched last row gives a new height with every resize of the window.
    if (strips_.size() >= 4) {
        strips_.clear();
    }

    int width = 0;
    for (const int columnWidth : stripColumnWidths_) {
        width += columnWidth;
    }
    const auto draw = [&](bool withInk) {
        QImage image((QSizeF(width, height) * stripRatio_).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(stripRatio_);
        QPainter painter(&image);
        // In the order of painting cell by cell: background, ink, then the grid lines
        // over them, the horizontal one first.
        painter.fillRect(QRect(0, 0, width, height), stripBackground_);
        int x = 0;
        if (withInk) {
            for (const int columnWidth : stripColumnWidths_) {
                painter.fillRect(QRect(x, 0, columnWidth - 1, height - 1).adjusted(1, 1, -1, -1),
                                 stripInk_);
                x += columnWidth;
            }
        }
        painter.fillRect(QRect(0, height - 1, width, 1), stripGridLine_);
        x = 0;
        for (const int columnWidth : stripColumnWidths_) {
            painter.fillRect(QRect(x + columnWidth - 1, 0, 1, height), stripGridLine_);
            x += columnWidth;
        }
        return image;
    };
    RowStrips strips;
    strips.height = height;
    strips.plain = draw(false);
    if (stripsHaveInk_) {
        strips.ink = draw(true);
    }
    strips_.push_back(std::move(strips));
    return strips_.back();
}

QColor CellGridView::gridLineColour() {
    if (!gridLine_) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        gridLine_ = QColor::fromRgba(
            static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    }
    return *gridLine_;
}

void CellGridView::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
        gridLine_.reset();
        break;
    default:
        break;
    }
    QTableView::changeEvent(event);
}

} // namespace zw
