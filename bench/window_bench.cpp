// "Start" and "Konvertieren (ohne Speichern)" in the real window over 32..255 of DejaVu
// Sans, as long as the user waits for them: the views updated and painted as the run
// goes, the last paints after the command included. The window runs on the offscreen
// platform, which paints into memory like a screen would.
//
// Each repetition is one press in a freshly opened window after "Font auswählen", as
// a user meets it: with everything the window had to do before handled; read the
// median. Beside each press the engine does the same work without a window, in the
// same repetition so that the machine's load falls on both alike: `engine_ms` is the
// command's own part (ConversionJob::start for "Start", ConversionJob::convert after it
// for the conversion, which finds every glyph captured), `both_ms` "Start" and the
// conversion together as cli_bench's BM_OverlayAndConversion runs them. The ratios
// `per_engine` and `per_both` are the window's time over each.

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace zw;

FontSpec DejaVuSans(int pointSize) {
    FontSpec font;
    font.family = "DejaVu Sans";
    font.file = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";
    font.pointSize = pointSize;
    return font;
}

// Answers the font chooser with DejaVu Sans by file and remembers any message, question
// or error the window shows, which would mean the run did not go as measured.
class BenchDialogs : public Dialogs {
  public:
    explicit BenchDialogs(int pointSize) : font_(DejaVuSans(pointSize)) {}

    std::optional<FontSpec> chooseFont(const FontSpec& /*start*/) override { return font_; }
    std::optional<QString> chooseSaveFile(const SaveFileRequest& /*request*/) override {
        return std::nullopt;
    }
    std::optional<OpenFileChoice> chooseOpenFile(const OpenFileRequest& /*request*/) override {
        return std::nullopt;
    }
    KeepChangeAnswer askKeepChange(const QString& question) override {
        shown = question;
        return KeepChangeAnswer::Cancel;
    }
    // A run replaces only a memo it wrote itself; should anything ask, nothing is kept.
    SaveChangesAnswer askSaveChanges(const QString& reason) override {
        shown = reason;
        return SaveChangesAnswer::Discard;
    }
    void showMessage(const QString& text) override { shown = text; }
    bool askYesNo(const QString& /*title*/, const QString& question) override {
        shown = question;
        return false;
    }
    bool askConfirm(const QString& question, const QString& /*confirm*/) override {
        shown = question;
        return false;
    }
    void showInformation(const QString& text) override { shown = text; }
    void showCommand(const QString& text, const QString& /*command*/) override { shown = text; }
    // At 72 pt a glyph needs more bytes than the header's size field holds; the window
    // warns after the run, which is still the run being measured.
    void showError(const QString& text) override { shown = text; }
    std::optional<QString> chooseFontFile(const QString& /*startFolder*/) override {
        return std::nullopt;
    }
    std::optional<ProgramChoice> chooseProgram(const QString& /*startFolder*/) override {
        return std::nullopt;
    }

    QString shown;

  private:
    FontSpec font_;
};

// A shown window with the font chosen, on the page that holds "Start" and the conversion.
class OpenWindow {
  public:
    explicit OpenWindow(int pointSize) : dialogs(pointSize), window(dialogs) {
        window.show();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!exposed() && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        press("Button2");
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        pages->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("TabSheet2")));
        settle();
    }

    // A user presses a button in a window that has done what it had to: a change of
    // page or a run lays out and paints in more than one pass of the event loop, and
    // what one pass leaves would be measured with the next press.
    static void settle() { QCoreApplication::processEvents(QEventLoop::AllEvents, 1000); }

    // A window that is not exposed paints nothing and would be measured too fast.
    bool exposed() const {
        return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    }

    void press(const char* button) {
        window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    // Seconds from the press until the window has handled everything the command left.
    double timedPress(const char* button) {
        const auto start = std::chrono::steady_clock::now();
        press(button);
        QCoreApplication::processEvents();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    BenchDialogs dialogs;
    Form1 window;
};

bool Fails(benchmark::State& state, const OpenWindow& open, bool failed, const char* what) {
    if (!open.exposed()) {
        state.SkipWithError("the window was never exposed");
        return true;
    }
    if (!open.dialogs.shown.isEmpty()) {
        state.SkipWithError(("the window showed: " + open.dialogs.shown.toStdString()).c_str());
        return true;
    }
    if (failed) {
        state.SkipWithError(what);
        return true;
    }
    return false;
}

// The engine's part of the commands, timed in the same repetition as the window.
struct EngineSeconds {
    double start = 0;
    double convert = 0;
};

EngineSeconds TimeEngine(int pointSize) {
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    job.setFont(DejaVuSans(pointSize));
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    job.start();
    const auto started = Clock::now();
    const FontText text = job.convert();
    const auto converted = Clock::now();
    benchmark::DoNotOptimize(text.lines.data());
    return {std::chrono::duration<double>(started - begin).count(),
            std::chrono::duration<double>(converted - started).count()};
}

void SetEngineCounters(benchmark::State& state, double window, double engine,
                       const EngineSeconds& both) {
    state.counters["engine_ms"] = engine * 1e3;
    state.counters["both_ms"] = (both.start + both.convert) * 1e3;
    state.counters["per_engine"] = window / engine;
    state.counters["per_both"] = window / (both.start + both.convert);
}

void BM_Start(benchmark::State& state) {
    for (auto _ : state) {
        const EngineSeconds engine = TimeEngine(static_cast<int>(state.range(0)));
        OpenWindow open(static_cast<int>(state.range(0)));
        const double window = open.timedPress("Button7");
        state.SetIterationTime(window);
        SetEngineCounters(state, window, engine.start, engine);
        // A run that stopped early writes no counts.
        const bool noOverlay = open.window.analysisTable().cell(1, 1).empty();
        if (Fails(state, open, noOverlay, "Start wrote no counts")) {
            return;
        }
    }
}

void BM_Konvertieren(benchmark::State& state) {
    for (auto _ : state) {
        const EngineSeconds engine = TimeEngine(static_cast<int>(state.range(0)));
        OpenWindow open(static_cast<int>(state.range(0)));
        open.press("Button7");
        OpenWindow::settle();
        const double window = open.timedPress("Button8");
        state.SetIterationTime(window);
        SetEngineCounters(state, window, engine.convert, engine);
        const auto* memo = open.window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        // Label, "$asm", header, 224 characters, "$end asm".
        const bool incomplete = memo->document()->blockCount() < 3 + 224 + 1;
        if (Fails(state, open, incomplete, "the memo lacks lines")) {
            return;
        }
    }
}

void WindowRuns(benchmark::internal::Benchmark* bench) {
    bench->Arg(12)->Arg(72)->Iterations(1)->Repetitions(21)->ReportAggregatesOnly(true);
    bench->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Start)->Apply(WindowRuns);
BENCHMARK(BM_Konvertieren)->Apply(WindowRuns);

int main(int argc, char* argv[]) {
    // No display needed; QT_QPA_PLATFORM given by the caller still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
