#pragma once
// A table view of one CellGrid that keeps the grid's current cell and the view's
// current cell the same both ways: the user's click or arrow key moves the grid's,
// and every change the model reports moves the view's. It paints
// the cells itself: ink as filled squares, other cells as their text. Of the cells a
// change reports, it repaints those in sight whose texts differ from what it shows.

#include <QImage>
#include <QTableView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zw {

class CellGridModel;

class CellGridView : public QTableView {
    Q_OBJECT
  public:
    explicit CellGridView(QWidget* parent = nullptr);

    void setGridModel(CellGridModel* model);
    CellGridModel* gridModel() const { return model_; }

    // For a grid kept outside the model and changed behind its back: shows the grid as
    // it is now, its size, its cells and its current cell.
    void syncFromGrid();
    // The same when only cells inside this grid rectangle can have changed.
    void syncCellsFromGrid(int firstCol, int firstRow, int lastCol, int lastRow);

    // Every column this wide and every row this high, headers included.
    void setCellSize(int width, int height);
    // The headers share what they measured of their sections' texts with those of
    // `other`: the two character tables show the same codes in the same font.
    void measureHeadersWith(const CellGridView& other);

    struct HeaderMeasures;

    // After the model's reset nothing of what the view showed can be compared with.
    void reset() override;

  signals:
    // A click on a cell, or the current cell moved by the keyboard.
    void cellClicked();

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // One row of cells across every column, background and grid lines drawn, once
    // empty and once with ink in every cell: a row is painted as a few copies out of
    // these instead of a fill per cell and per grid line.
    struct RowStrips {
        int height = 0;
        QImage plain;
        QImage ink;
    };

    // The texts of the cells in sight as they were when the model last reported them,
    // with what decides how a text is drawn.
    struct ShownCells {
        int firstRow = 0;
        int firstCol = 0;
        int rows = 0;
        int cols = 0;
        int modelRows = 0;
        int modelCols = 0;
        bool drawsCells = false;
        bool showsInk = false;
        std::vector<std::string> texts; // row-major
        // Same place, same size, drawn the same way; the texts are not compared.
        bool sameSight(const ShownCells& other) const;
        // Where the text of a model cell inside the shown part lies in texts.
        std::size_t at(int row, int col) const {
            return static_cast<std::size_t>(row - firstRow) * static_cast<std::size_t>(cols) +
                   static_cast<std::size_t>(col - firstCol);
        }
    };

    void syncCurrentCell();
    // The cells in sight whose texts differ from the shown ones, as a model rectangle;
    // nullopt when that cannot be told and the whole range has to be repainted.
    std::optional<QRect> changedCellsInSight(const QModelIndex& topLeft,
                                             const QModelIndex& bottomRight);
    // Whether the cells of this model rectangle still hold the shown texts.
    bool holdsShownTexts(int firstRow, int lastRow, int firstCol, int lastCol) const;
    void prepareStrips(const QColor& background, const QColor& ink);
    const RowStrips& stripsFor(int height);
    QColor gridLineColour();

    CellGridModel* model_ = nullptr;
    bool syncing_ = false;

    std::optional<ShownCells> shown_;

    std::vector<RowStrips> strips_;
    // What the strips were drawn for; any change draws them anew.
    std::vector<int> stripColumnWidths_;
    QColor stripBackground_;
    QColor stripInk_;
    QColor stripGridLine_;
    qreal stripRatio_ = 0;
    bool stripsHaveInk_ = false;
    // Asking the style for it builds a full item option; it changes only with the
    // palette, the style or the widget's state.
    std::optional<QColor> gridLine_;
};

} // namespace zw
