#include "ui/run_view.h"

#include "model/cell_grid.h"
#include "model/char_tables.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qt_code_page.h"
#include "ui/surface_view.h"
#include "ui/warning_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <string>

namespace zw {

namespace {

const QString kPixelsInLine =
    QStringLiteral("Nicht möglich, da Pixel in Zeile / Spalte vorhanden.");
const QString kNotAtTheEdge = QStringLiteral(
    "Nicht möglich: Nur leere Zeilen und Spalten an den Rändern lassen sich löschen oder "
    "einfügen. Eine leere Zeile / Spalte zwischen Pixeln kann nicht auf jedes Zeichen "
    "übertragen werden.");

// The ink of `glyph` inside `bounds` added to the ink of `grid`.
void AddInk(CellGrid& grid, const InkGrid& glyph, const InkBounds& bounds) {
    for (int r = bounds.top; r <= bounds.bottom; ++r) {
        for (int c = bounds.left; c <= bounds.right; ++c) {
            if (glyph.ink(c, r) && !grid.isInk(c, r)) {
                grid.setCell(c, r, "*");
            }
        }
    }
}

// The bar at `value`, painted with the rest of the window rather than at once.
void SetProgress(QProgressBar& progress, int value) {
    progress.setUpdatesEnabled(false);
    progress.setValue(value);
    progress.setUpdatesEnabled(true);
}

} // namespace

RunView::RunView(const Widgets& widgets, const Grids& grids, ConversionJob& job, Dialogs& dialogs,
                 std::uint8_t& currentCode)
    : widgets_(widgets), grids_(grids), job_(job), dialogs_(dialogs), currentCode_(currentCode) {}

RunView::Run::Run(RunView& view, const QList<QWidget*>& busy)
    : view_(view), restore_(busy), noInput_(view.widgets_.window) {
    ApplyStateRow(busy, false);
    view_.frame_.start();
    view_.lastGlyph_.reset();
    view_.pendingOverlay_ = {};
    view_.editedWorking_.reset();
    // What the last run warned about belongs to it; a run that fails warns about nothing.
    view_.widgets_.warnings->clear();
}

bool RunView::Run::execute(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        view_.showOverlay();
        view_.showEditedWorking();
        view_.dialogs_.showError(ErrorText(error));
        return false;
    }
    view_.showOverlay();
    view_.showEditedWorking();
    if (view_.lastGlyph_) {
        view_.grids_.glyph.showInk(*view_.lastGlyph_);
    }
    return true;
}

void RunView::Run::finish(const QList<QWidget*>& done, const std::vector<RunWarning>& warnings) {
    ApplyStateRow(done, true);
    restore_.keep();
    view_.widgets_.warnings->showWarnings(warnings, CodePage::of(view_.job_.font().charset));
}

RunObserver RunView::startObserver(int from, int to) {
    {
        // QProgressBar paints itself at once when its range or value changes; the next
        // picture of the window is soon enough.
        widgets_.progress->setUpdatesEnabled(false);
        widgets_.progress->setRange(from, to);
        widgets_.progress->setValue(from);
        widgets_.progress->setUpdatesEnabled(true);
    }
    RunObserver observer;
    // The run's cell is known only once the job has settled it: a cell that holds all
    // the ink grows with the range.
    observer.cellSettled = [this](const GlyphCell& cell) {
        showSize(cell.height, cell.width);
        grids_.working.change([&cell](CellGrid& working) {
            working.setRowCount(cell.height);
            working.setColCount(cell.width);
            working.clearAll();
        });
    };
    observer.afterCharacter = [this](const RunStep& step) {
        beginCharacter(step);
        // The overlay only gains the ink of this glyph, so only that part of the
        // working grid is written and repainted, when the next picture is due.
        const InkBounds ink = step.glyph.inkBounds();
        if (!ink.empty()) {
            InkBounds& pending = pendingOverlay_;
            pending = pending.empty() ? ink
                                      : InkBounds{std::min(pending.left, ink.left),
                                                  std::min(pending.top, ink.top),
                                                  std::max(pending.right, ink.right),
                                                  std::max(pending.bottom, ink.bottom)};
        }
        endCharacter(step);
    };
    return observer;
}

RunObserver RunView::conversionObserver(const CodePage& codePage) {
    RunObserver observer;
    observer.afterCharacter = [this, &codePage](const RunStep& step) {
        beginCharacter(step);
        editedWorking_.reset();
        widgets_.character->setText(FromCodePage(codePage, OneCharText(step.drawnCode)));
        grids_.working.showInk(step.working);
        showWorkingSize();
        endCharacter(step);
    };
    // Each edit repeated on a character shows its size and recounts its edges into
    // the "Geändert" column, as the edit buttons do on the overlay.
    observer.afterEdits = [this](const InkGrid& working, bool rowsEdited, bool colsEdited) {
        editedWorking_ = working;
        // A smaller grid moves a current cell beyond its last line to the last line, and
        // the cell stays there when the next character makes the grid larger again.
        const CellGrid& shown = grids_.working.grid();
        if (shown.currentCol() >= working.width() || shown.currentRow() >= working.height()) {
            showEditedWorking();
        }
        showSize(working.height(), working.width());
        writeCounts(2, CountBlankEdges(working), rowsEdited, colsEdited);
    };
    // The message waits for the user, who sees the working grid as the refused edit
    // left it.
    observer.editRefused = [this](const InkGrid& working) {
        editedWorking_.reset();
        grids_.working.showInk(working);
        dialogs_.showMessage(kPixelsInLine);
    };
    return observer;
}

void RunView::beginCharacter(const RunStep& step) {
    currentCode_ = static_cast<std::uint8_t>(step.drawnCode);
    lastGlyph_ = step.glyph;
    // The glyph grid lies on another page than "Start" and the conversion; while it is
    // not seen, writing every character into it would cost the run time for nothing,
    // and the run shows its last glyph at the end.
    if (widgets_.glyphView->isVisible()) {
        grids_.glyph.showInk(step.glyph);
    }
}

void RunView::endCharacter(const RunStep& step) {
    // A screen shows a new picture about every 16 ms; painting after each of 224
    // characters cost the run ten times the engine's work and showed no more. The last
    // character of a run is always painted.
    const bool last = step.code == job_.settings().to;
    if (frame_.elapsed() < kFrameMilliseconds && !last) {
        return;
    }
    showOverlay();
    SetProgress(*widgets_.progress, step.code);
    job_.capture().show(static_cast<unsigned char>(step.drawnCode));
    widgets_.surface->showPicture();
    QCoreApplication::processEvents();
    frame_.start();
}

void RunView::showOverlay() {
    if (!pendingOverlay_.empty()) {
        const InkBounds ink = pendingOverlay_;
        pendingOverlay_ = {};
        grids_.working.changeCells(
            ink.left, ink.top, ink.right, ink.bottom,
            [&](CellGrid& working) { AddInk(working, job_.overlay(), ink); });
    }
}

void RunView::showEditedWorking() {
    if (editedWorking_) {
        grids_.working.showInk(*editedWorking_);
        editedWorking_.reset();
    }
}

void RunView::showWorkingSize() {
    showSize(grids_.working.grid().rowCount(), grids_.working.grid().colCount());
}

void RunView::showSize(int rows, int cols) {
    // Mostly the same numbers character after character during a conversion.
    for (const auto& [edit, value] :
         {std::pair{widgets_.workingRows, rows}, std::pair{widgets_.workingCols, cols}}) {
        const QString text = QString::number(value);
        if (edit->text() != text) {
            edit->setText(text);
        }
    }
}

void RunView::writeCounts(int column, const BlankEdges& edges, bool rows, bool cols) {
    grids_.analysis.change([&](CellGrid& analysis) {
        if (rows) {
            analysis.setCell(column, 1, std::to_string(edges.top));
            analysis.setCell(column, 2, std::to_string(edges.bottom));
        }
        if (cols) {
            analysis.setCell(column, 3, std::to_string(edges.left));
            analysis.setCell(column, 4, std::to_string(edges.right));
        }
    });
}

void RunView::showRefusal(EditOutcome outcome) {
    switch (outcome) {
    case EditOutcome::Done:
        break;
    case EditOutcome::NotAtTheEdge:
        dialogs_.showMessage(kNotAtTheEdge);
        break;
    case EditOutcome::InkInTheWay:
    case EditOutcome::NoOverlay:
        dialogs_.showMessage(kPixelsInLine);
        break;
    }
}

} // namespace zw
