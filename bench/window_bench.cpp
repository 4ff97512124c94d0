// "Start" and "Konvertieren (ohne Speichern)" in the real window over 32..255 of DejaVu
// Sans, as long as the user waits for them: every view updated and painted per
// character, the last paints after the command included. The window runs on the
// offscreen platform, which paints into memory like a screen would.
//
// Each repetition is one press in a freshly opened window after "Font auswählen", as
// a user meets it; read the median.

#include "ui/dialogs.h"
#include "ui/form1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace zw;

// Answers the font chooser with DejaVu Sans by file and remembers any message, question
// or error the window shows, which would mean the run did not go as measured.
class BenchDialogs : public Dialogs {
  public:
    explicit BenchDialogs(int pointSize) {
        font_.family = "DejaVu Sans";
        font_.file = std::string(ZW_DEJAVU_DIR) + "/DejaVuSans.ttf";
        font_.pointSize = pointSize;
    }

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
        QCoreApplication::processEvents();
    }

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

void BM_Start(benchmark::State& state) {
    for (auto _ : state) {
        OpenWindow open(static_cast<int>(state.range(0)));
        state.SetIterationTime(open.timedPress("Button7"));
        // A run that stopped early writes no counts.
        const bool noOverlay = open.window.analysisTable().cell(1, 1).empty();
        if (Fails(state, open, noOverlay, "Start wrote no counts")) {
            return;
        }
    }
}

void BM_Konvertieren(benchmark::State& state) {
    for (auto _ : state) {
        OpenWindow open(static_cast<int>(state.range(0)));
        open.press("Button7");
        QCoreApplication::processEvents();
        state.SetIterationTime(open.timedPress("Button8"));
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
