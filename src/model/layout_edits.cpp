#include "model/layout_edits.h"

namespace zw {

bool IsRowEdit(LineEdit edit) {
    return edit == LineEdit::DeleteRow || edit == LineEdit::InsertRow;
}

bool EditLine(InkGrid& grid, LineEdit edit, int line) {
    const bool rows = IsRowEdit(edit);
    const int lines = rows ? grid.height() : grid.width();
    if (line < 0 || line >= lines) {
        return false;
    }
    const bool inked = rows ? grid.rowHasInk(line) : grid.colHasInk(line);
    switch (edit) {
    case LineEdit::DeleteRow:
    case LineEdit::DeleteCol:
        if (inked) {
            return false;
        }
        rows ? grid.deleteRow(line) : grid.deleteCol(line);
        return true;
    case LineEdit::InsertRow:
    case LineEdit::InsertCol:
        if (inked && line > 0 && line < lines - 1) {
            return false;
        }
        rows ? grid.insertRow(line) : grid.insertCol(line);
        return true;
    }
    return false;
}

} // namespace zw
