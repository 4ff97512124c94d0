#pragma once
// How "Start" and the conversion show themselves while they run and when they end: each
// character on the surface and in the glyph grid, the progress, the working grid with
// its size in "Höhe:" and "Breite:", the blank edges counted into the analysis table,
// the refused edits' messages, the error of a run that fails and, in "Hinweise:", the
// warnings of one that got through. The window's handlers decide what runs; this is what the user
// sees of it.

#include "font/conversion_job.h"
#include "ui/control_states.h"
#include "ui/run_input_block.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLineEdit;
class QProgressBar;
class QWidget;

namespace zw {

class CellGridModel;
class CellGridView;
class Dialogs;
class SurfaceView;
class WarningList;

// A run switches its controls off and, when it ends, on again. Each switch tells the
// control, which repaints itself and the part of its group under it; for a run that is
// over before the window paints again that was an eighth of its picture, and showed
// nothing: the controls look as they did. While this lives, the notices of the
// controls' switches (and their children's) wait; they go out at the next picture, or
// when it goes, then only to a control that is not switched as it was before. The
// switch itself is made at once: the controls are off for whatever runs meanwhile.
class SwitchNotices : public QObject {
  public:
    explicit SwitchNotices(const QList<QWidget*>& controls);
    ~SwitchNotices() override;
    SwitchNotices(const SwitchNotices&) = delete;
    SwitchNotices& operator=(const SwitchNotices&) = delete;

    // From now on every control hears of its switches at once; those that were held
    // back are told now.
    void deliver();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Held {
        QPointer<QWidget> widget;
        bool enabledBefore;
    };

    bool isRunControl(const QWidget* widget) const;

    QList<QWidget*> controls_;
    std::vector<Held> held_;
    bool holding_ = true;
};

class RunView {
  public:
    struct Widgets {
        QWidget* window;        // its input is held back while a run goes
        QLineEdit* character;   // the character converted last
        QLineEdit* workingRows; // "Höhe:" under "Datensatzwahl:"
        QLineEdit* workingCols; // "Breite:" under "Datensatzwahl:"
        const CellGridView* glyphView;
        SurfaceView* surface;
        QProgressBar* progress;
        // "Hinweise:": the last run's warnings stay until this run ends with its own, or
        // with none when it fails; the list does not jump about while the run goes.
        WarningList* warnings;
    };
    struct Grids {
        CellGridModel& glyph;
        CellGridModel& working;
        CellGridModel& analysis; // "Original" in column 1, "Geändert" in column 2
    };

    // `currentCode` is the window's current character, which follows the run's.
    RunView(const Widgets& widgets, const Grids& grids, ConversionJob& job, Dialogs& dialogs,
            std::uint8_t& currentCode);

    // One run from the press to its end: while it lives, the controls it switched off
    // stay off and the window takes no input.
    class Run {
      public:
        Run(RunView& view, const QList<QWidget*>& busy);
        // A run that did not get through warns about nothing.
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // Runs the job's step. A step that throws leaves the grids showing what it got
        // to, shows its error and gives false; the controls come back as they were when
        // the Run goes. A step that got through leaves the run's last glyph in the
        // glyph grid.
        bool execute(const std::function<void()>& step);
        // The run got through: `done` switched on, the rest as the run left it, and its
        // warnings in "Hinweise:", where they wait without stopping the user.
        void finish(const QList<QWidget*>& done, const std::vector<RunWarning>& warnings);

      private:
        RunView& view_;
        // Goes after the controls are back as they were, so that it sees their last switch.
        std::unique_ptr<SwitchNotices> notices_;
        EnabledStateGuard restore_;
        const RunInputBlock noInput_;
        bool finished_ = false;
    };

    // "Start" over the codes from..to: the bar runs along them, the working grid takes
    // the run's cell and gains the ink of each glyph.
    RunObserver startObserver(int from, int to);
    // The conversion: each character named in `codePage`, shown as its own working grid
    // with its size, and the edits repeated on it counted as the edit buttons count them.
    RunObserver conversionObserver(const CodePage& codePage);

    void showWorkingSize();
    // Counts into one column of the analysis table: the top and bottom rows, the left
    // and right ones, or both.
    void writeCounts(int column, const BlankEdges& edges, bool rows, bool cols);
    // The message for an edit of the overlay that was not carried out.
    void showRefusal(EditOutcome outcome);

  private:
    void showSize(int rows, int cols);
    // The character's code and glyph, before the working grid takes it.
    void beginCharacter(const RunStep& step);
    // At most once a frame and for the last character: everything the run changed since
    // the window last showed it, then the event loop paints it.
    void endCharacter(const RunStep& step);
    // Everything the run changed that the controls do not show yet, without painting:
    // before each picture, before a message and when the run ends.
    void showPending();
    // The ink "Start" added to the overlay since the working grid showed it last.
    void showOverlay();
    // The conversion's working grid as it stands, with the current cell where showing
    // each of its states in turn would have left it.
    void showWorking();
    // The working grid the conversion goes on with: shown with the next picture.
    void keepWorking(const InkGrid& working);
    // Before the window paints or a message shows it while the run goes: the controls
    // the run switched show how they are switched.
    void showSwitches();

    static constexpr qint64 kFrameMilliseconds = 16;

    Widgets widgets_;
    Grids grids_;
    ConversionJob& job_;
    Dialogs& dialogs_;
    std::uint8_t& currentCode_;

    // The glyph of the character shown last: a copy, as a step's glyph lasts only for
    // the observer's call.
    std::optional<InkGrid> lastGlyph_;
    // What a character changes reaches the controls with the next picture: a control
    // written 224 times over shows only its last state, and each write costs it a text
    // layout or a comparison of every cell.
    struct Pending {
        // "Start": the overlay gained ink the working grid does not show yet.
        bool overlay = false;
        // The conversion: the working grid as the run left it, a character's own or the
        // one its edits made. Every grid it was meanwhile made smaller than the current
        // cell would have moved the cell onto its last line, where the cell stays when
        // the next character makes the grid larger again; so the least width and height
        // since the last picture count too.
        std::optional<InkGrid> working;
        int leastCols = 0;
        int leastRows = 0;
        // The conversion: the code drawn last, for the character field.
        std::optional<int> character;
        // "Höhe:" and "Breite:" under "Datensatzwahl:".
        std::optional<std::pair<int, int>> size;
    };
    Pending pending_;
    // The conversion's code page, which names each character in the character field.
    const CodePage* characterCodePage_ = nullptr;
    // Since the run began or last painted.
    QElapsedTimer frame_;
    // The running Run's, while the controls' switches are not shown yet.
    SwitchNotices* notices_ = nullptr;
};

} // namespace zw
