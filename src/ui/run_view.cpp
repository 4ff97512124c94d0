#include "ui/run_view.h"

#include "model/cell_grid.h"
#include "model/char_tables.h"
#include "model/ink_grid.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/dialogs.h"
#include "ui/error_text.h"
#include "ui/qt_code_page.h"
#include "ui/surface_view.h"
#include "ui/warning_list.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>

#include <algorithm>
#include <string>
#include <vector>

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

// While it lives, the event loop handles what arrives for `window` except its picture:
// the request to paint it waits for the next pass of the loop. Only the toolkit asks
// for a picture that way, once for all that changed, so holding it back loses nothing.
class PictureHeldBack : public QObject {
  public:
    explicit PictureHeldBack(QWidget* window) : window_(window) {
        window_->installEventFilter(this);
    }
    ~PictureHeldBack() override {
        window_->removeEventFilter(this);
        if (held_) {
            QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest),
                                        Qt::LowEventPriority);
        }
    }
    PictureHeldBack(const PictureHeldBack&) = delete;
    PictureHeldBack& operator=(const PictureHeldBack&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::UpdateRequest) {
            held_ = true;
            return true;
        }
        return false;
    }

  private:
    QWidget* window_;
    bool held_ = false;
};

// The bar at `value`, painted with the rest of the window rather than at once.
void SetProgress(QProgressBar& progress, int value) {
    progress.setUpdatesEnabled(false);
    progress.setValue(value);
    progress.setUpdatesEnabled(true);
}

} // namespace

SwitchNotices::SwitchNotices(const QList<QWidget*>& controls) : controls_(controls) {
    QCoreApplication::instance()->installEventFilter(this);
}

SwitchNotices::~SwitchNotices() {
    deliver();
}

void SwitchNotices::deliver() {
    if (!holding_) {
        return;
    }
    holding_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    for (const Held& held : held_) {
        if (held.widget != nullptr && held.widget->isEnabled() != held.enabledBefore) {
            QEvent changed(QEvent::EnabledChange);
            QCoreApplication::sendEvent(held.widget, &changed);
        }
    }
    held_.clear();
}

bool SwitchNotices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::EnabledChange || !watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    // A button held down lets go of it when it is switched off.
    const auto* button = qobject_cast<QAbstractButton*>(widget);
    if ((button != nullptr && button->isDown()) || !isRunControl(widget)) {
        return false;
    }
    const bool seen = std::any_of(held_.begin(), held_.end(),
                                  [widget](const Held& held) { return held.widget == widget; });
    if (!seen) {
        // The notice comes after the switch.
        held_.push_back({widget, !widget->isEnabled()});
    }
    return true;
}

bool SwitchNotices::isRunControl(const QWidget* widget) const {
    return std::any_of(controls_.begin(), controls_.end(), [widget](const QWidget* control) {
        return control == widget || control->isAncestorOf(widget);
    });
}

RunView::RunView(const Widgets& widgets, const Grids& grids, ConversionJob& job, Dialogs& dialogs,
                 std::uint8_t& currentCode)
    : widgets_(widgets), grids_(grids), job_(job), dialogs_(dialogs), currentCode_(currentCode) {}

RunView::Run::Run(RunView& view, const QList<QWidget*>& busy)
    : view_(view), notices_(std::make_unique<SwitchNotices>(busy)), restore_(busy),
      noInput_(view.widgets_.window) {
    view_.notices_ = notices_.get();
    ApplyStateRow(busy, false);
    view_.frame_.start();
    view_.lastGlyph_.reset();
    view_.pending_ = {};
    view_.characterCodePage_ = nullptr;
}

RunView::Run::~Run() {
    view_.notices_ = nullptr;
    if (!finished_) {
        view_.widgets_.warnings->clear();
    }
}

bool RunView::Run::execute(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        view_.showPending();
        view_.showSwitches();
        view_.widgets_.warnings->clear();
        view_.dialogs_.showError(ErrorText(error));
        return false;
    }
    view_.showPending();
    if (view_.lastGlyph_) {
        view_.grids_.glyph.showInk(*view_.lastGlyph_);
    }
    return true;
}

void RunView::Run::finish(const QList<QWidget*>& done, const std::vector<RunWarning>& warnings) {
    ApplyStateRow(done, true);
    restore_.keep();
    finished_ = true;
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
        pending_.overlay = true;
        endCharacter(step);
    };
    return observer;
}

RunObserver RunView::conversionObserver(const CodePage& codePage) {
    characterCodePage_ = &codePage;
    RunObserver observer;
    observer.afterCharacter = [this](const RunStep& step) {
        beginCharacter(step);
        pending_.character = step.drawnCode;
        keepWorking(step.working);
        endCharacter(step);
    };
    // Each edit repeated on a character shows its size and recounts its edges into
    // the "Geändert" column, as the edit buttons do on the overlay.
    observer.afterEdits = [this](const InkGrid& working, bool rowsEdited, bool colsEdited) {
        keepWorking(working);
        writeCounts(2, CountBlankEdges(working), rowsEdited, colsEdited);
    };
    // The message waits for the user, who sees the window as the run stands, the working
    // grid as the refused edit left it.
    observer.editRefused = [this](const InkGrid& working) {
        // The size fields show the character's size until its edits are through.
        const std::optional<std::pair<int, int>> size = pending_.size;
        keepWorking(working);
        pending_.size = size;
        showPending();
        showSwitches();
        dialogs_.showMessage(kPixelsInLine);
    };
    return observer;
}

void RunView::keepWorking(const InkGrid& working) {
    pending_.leastCols =
        pending_.working ? std::min(pending_.leastCols, working.width()) : working.width();
    pending_.leastRows =
        pending_.working ? std::min(pending_.leastRows, working.height()) : working.height();
    pending_.working = working;
    pending_.size = std::pair{working.height(), working.width()};
}

void RunView::beginCharacter(const RunStep& step) {
    currentCode_ = static_cast<std::uint8_t>(step.drawnCode);
    lastGlyph_ = step.glyph;
}

void RunView::endCharacter(const RunStep& step) {
    // A screen shows a new picture about every 16 ms; painting after each of 224
    // characters cost the run ten times the engine's work and showed no more. The last
    // character of a run is always shown.
    const bool last = step.code == job_.settings().to;
    if (frame_.elapsed() < kFrameMilliseconds && !last) {
        return;
    }
    showPending();
    // The glyph grid lies on another page than "Start" and the conversion; while it is
    // not seen, it waits for the run's last glyph.
    if (widgets_.glyphView->isVisible() && lastGlyph_) {
        grids_.glyph.showInk(*lastGlyph_);
    }
    SetProgress(*widgets_.progress, step.code);
    job_.capture().show(static_cast<unsigned char>(step.drawnCode));
    widgets_.surface->showPicture();
    if (last) {
        // The command ends a moment after its last character, and the window's picture
        // of its end shows this character too: painted now, it would be painted over
        // within the same frame. The loop still runs, and drops the keys and clicks the
        // run met, which would otherwise reach the controls once the run is over.
        const PictureHeldBack held(widgets_.window);
        QCoreApplication::processEvents();
    } else {
        showSwitches();
        QCoreApplication::processEvents();
    }
    frame_.start();
}

void RunView::showSwitches() {
    if (notices_ != nullptr) {
        notices_->deliver();
    }
}

void RunView::showPending() {
    showOverlay();
    showWorking();
    if (pending_.character && characterCodePage_ != nullptr) {
        widgets_.character->setText(
            FromCodePage(*characterCodePage_, OneCharText(*pending_.character)));
        pending_.character.reset();
    }
    if (pending_.size) {
        showSize(pending_.size->first, pending_.size->second);
        pending_.size.reset();
    }
}

void RunView::showOverlay() {
    if (!pending_.overlay) {
        return;
    }
    pending_.overlay = false;
    // The overlay only gains ink, so only its inked part of the working grid is written
    // and compared, and only what changed there is repainted.
    const InkGrid& overlay = job_.overlay();
    const InkBounds ink = overlay.inkBounds();
    if (!ink.empty()) {
        grids_.working.changeCells(ink.left, ink.top, ink.right, ink.bottom,
                                   [&](CellGrid& working) { AddInk(working, overlay, ink); });
    }
}

void RunView::showWorking() {
    if (!pending_.working) {
        return;
    }
    grids_.working.change([this](CellGrid& working) {
        // Sizes never go below one line, and a current cell always lies inside.
        working.setCurrentCol(std::min(working.currentCol(), std::max(pending_.leastCols, 1) - 1));
        working.setCurrentRow(std::min(working.currentRow(), std::max(pending_.leastRows, 1) - 1));
        ShowInk(*pending_.working, working);
    });
    pending_.working.reset();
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
    case EditOutcome::TooLarge:
        dialogs_.showMessage(QStringLiteral(
            "Die Zeichenzelle hätte damit mehr als 255 Zeilen oder Spalten; mehr fasst eine "
            "BASCOM-Fontdatei nicht. Es wurde nichts eingefügt."));
        break;
    }
}

} // namespace zw
