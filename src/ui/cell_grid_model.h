#pragma once
// Shows a CellGrid to a QTableView. The grid keeps the cells and the current cell;
// its header rows and columns become the view's header sections, so no header cell
// can ever be made current. A grid the model keeps itself is changed through the
// model, which tells its views at once; none of them can be left showing an old grid.

#include "model/cell_grid.h"
#include "model/code_page.h"

#include <QAbstractTableModel>

#include <QString>

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace zw {

class InkGrid;

class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // True for a cell whose text is "*" in a grid that shows ink, while its cells are drawn.
    static constexpr int InkRole = Qt::UserRole;

    // A grid the model keeps: the program changes it through change() and changeCells().
    explicit CellGridModel(CellGrid&& grid, QObject* parent = nullptr);
    // A grid kept elsewhere: whoever changes it behind the model's back calls refresh().
    explicit CellGridModel(CellGrid& grid, QObject* parent = nullptr);
    ~CellGridModel() override;

    const CellGrid& grid() const { return grid_; }

    // Changes the grid, then refresh(): the views show it as it is afterwards, also
    // when `edit` throws half-way.
    template <std::invocable<CellGrid&> Change> void change(Change&& edit) {
        changeCells(grid_.fixedCols(), grid_.fixedRows(), grid_.colCount() - 1,
                    grid_.rowCount() - 1, std::forward<Change>(edit));
    }
    // The same when `edit` changes nothing outside the given grid rectangle: the views
    // repaint that part alone.
    template <std::invocable<CellGrid&> Change>
    void changeCells(int firstCol, int firstRow, int lastCol, int lastRow, Change&& edit) {
        try {
            edit(grid_);
        } catch (...) {
            refreshCells(firstCol, firstRow, lastCol, lastRow);
            throw;
        }
        refreshCells(firstCol, firstRow, lastCol, lastRow);
    }
    // The grid made exactly the ink of `ink`, its size included.
    void showInk(const InkGrid& ink);
    // The user moved the current cell in a view, which shows it already.
    void setCurrentCell(int col, int row);

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // On for the glyph grids: a cell holding "*" is ink, not the asterisk of a table.
    void setShowsInk(bool showsInk) { showsInk_ = showsInk; }
    bool showsInk() const { return showsInk_; }
    // The code page the cells' bytes are shown, typed and refused in; Windows-1252 at first.
    void setCodePage(const CodePage& codePage);
    const CodePage& codePage() const { return *codePage_; }
    // Cells (grid column and row) shown as another text while they hold the given bytes:
    // a code of the range table that a map puts another character on shows that
    // character, until the user types over it.
    struct ShownText {
        std::string bytes;
        QString text;
    };
    void setShownTexts(std::map<std::pair<int, int>, ShownText> texts);
    // What a cell shows (grid column and row): its bytes in the code page, or the text
    // given for them.
    QString shownText(int col, int row) const;
    // Off: the cells show neither text nor ink, only the grid's background.
    void setDrawsCells(bool draws);
    bool drawsCells() const { return drawsCells_; }

    // After the grid changed: one reset when its size changed, else one dataChanged
    // over all cells, nothing when the grid is unchanged; then gridChanged().
    void refresh();
    // The same when the caller knows that only cells inside the given grid rectangle
    // changed: the view then repaints that part alone.
    void refreshCells(int firstCol, int firstRow, int lastCol, int lastRow);

    QModelIndex indexOfCell(int col, int row) const;
    int gridCol(const QModelIndex& index) const { return index.column() + grid_.fixedCols(); }
    int gridRow(const QModelIndex& index) const { return index.row() + grid_.fixedRows(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // A typed text held `character`, which the code page cannot hold; the cell kept its text.
    void textRefused(const QString& text, const QString& character);
    // The views were told of a change of the program's (or of a new code page); the
    // grid's current cell may have moved with it.
    void gridChanged();

  private:
    // refreshCells() without the signal to follow the current cell.
    void reportCells(int firstCol, int firstRow, int lastCol, int lastRow);
    int gridRowsShown() const;
    int gridColsShown() const;

    std::unique_ptr<CellGrid> kept_;
    CellGrid& grid_;
    int shownRows_ = 0;
    int shownCols_ = 0;
    std::uint64_t shownRevision_ = 0;
    bool editable_ = false;
    bool drawsCells_ = true;
    bool showsInk_ = false;
    const CodePage* codePage_ = &CodePage::of(CodePageId::Windows1252);
    std::map<std::pair<int, int>, ShownText> shownTexts_;
};

} // namespace zw
