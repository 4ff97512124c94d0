// "Start": the overlay of the range in the working grid, its blank-edge counts, the
// progress bar, and the states of the commands before, during and after a run.

#include "window_test.h"

#include "capture/freetype_rasteriser.h"
#include "font/conversion_job.h"
#include "support/grid_text.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include <map>

namespace zw {
namespace {

const char* const kRunControls[] = {"Button2",  "Button6",     "Button11", "Button12", "Button13",
                                    "Button14", "RadioGroup1", "Button8",  "SpinEdit2"};

FakeFont ExclamationFont() {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 5;
    font.cellHeight = 6;
    font.glyphs['!'] = {".....", "..#..", "..#..", ".....", "..#..", "....."};
    return font;
}

class OverlayWindowTest : public WindowTest {
  protected:
    std::map<std::string, bool> enabledStates() const {
        std::map<std::string, bool> states;
        for (const char* name : kRunControls) {
            states[name] = enabled(name);
        }
        states["Button7"] = enabled("Button7");
        return states;
    }
};

TEST_F(OverlayWindowTest, ARangeWithoutInkCountsHeightAndWidthLessOne) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    layOutRange(32);
    click("Button7");
    EXPECT_EQ(InkPicture(window->workingGrid()), std::vector<std::string>(6, std::string(5, '.')));
    EXPECT_EQ(originalCounts(), (std::vector<std::string>{"5", "5", "4", "4"}));
    EXPECT_EQ(changedCounts(), originalCounts());
    EXPECT_EQ(text("Edit13"), QStringLiteral("6"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("5"));
    EXPECT_EQ(widget<QProgressBar>("ProgressBar1")->value(), 32);
}

TEST_F(OverlayWindowTest, TheWorkingGridShowsItsCellsOnlyFromTheFirstStart) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    auto* working = widget<CellGridView>("StringGrid4");
    working->model()->setData(working->model()->index(1, 1), QStringLiteral("*"));
    EXPECT_FALSE(working->model()->index(1, 1).data(CellGridModel::InkRole).toBool());
    EXPECT_FALSE(window->workingGridDrawsCells());
    layOutRange(33);
    click("Button7");
    EXPECT_TRUE(window->workingGridDrawsCells());
    EXPECT_TRUE(working->model()->index(1, 2).data(CellGridModel::InkRole).toBool());
    EXPECT_FALSE(working->model()->index(0, 0).data(CellGridModel::InkRole).toBool());
}

// The window shows the engine's overlay and counts; how they are made is the engine's.
TEST_F(OverlayWindowTest, TheWorkingGridAndCountsAreTheEnginesOverlayOfTheRange) {
    openWindow();
    const FontSpec font = DejaVu("DejaVuSans.ttf", 12);
    chooseFont(font);
    layOutRange(126);
    click("Button7");

    ConversionJob alone(std::make_unique<FreeTypeRasteriser>());
    alone.setFont(font);
    RunSettings settings;
    settings.to = 126;
    alone.setSettings(settings);
    alone.start();
    ASSERT_EQ(testing::RowsOf(InkOf(window->workingGrid())), testing::RowsOf(alone.overlay()));
    const BlankEdges& edges = alone.originalEdges();
    EXPECT_EQ(originalCounts(),
              (std::vector<std::string>{std::to_string(edges.top), std::to_string(edges.bottom),
                                        std::to_string(edges.left), std::to_string(edges.right)}));
    EXPECT_EQ(changedCounts(), originalCounts());
    EXPECT_EQ(window->currentCode(), 126);
    auto* progress = widget<QProgressBar>("ProgressBar1");
    EXPECT_EQ(progress->minimum(), 32);
    EXPECT_EQ(progress->maximum(), 126);
    EXPECT_EQ(progress->value(), 126);
}

TEST_F(OverlayWindowTest, TwoStartsInARowGiveTheSameGridAndCounts) {
    openWindow();
    chooseFont(DejaVu("DejaVuSerif-Bold.ttf", 11));
    click("Button7");
    const CellGrid first = window->workingGrid();
    const auto counts = originalCounts();
    click("Button7");
    EXPECT_EQ(InkPicture(window->workingGrid()), InkPicture(first));
    EXPECT_EQ(originalCounts(), counts);
    EXPECT_EQ(changedCounts(), counts);
}

TEST_F(OverlayWindowTest, StartAfterEditsRestoresTheGlyphCellAndEqualCounts) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    layOutRange(33);
    click("Button7");
    clickCell("StringGrid4", 0, 0);
    click("Button11");
    click("Button14");
    ASSERT_EQ(text("Edit13"), QStringLiteral("5"));
    ASSERT_EQ(text("Edit14"), QStringLiteral("6"));
    ASSERT_NE(changedCounts(), originalCounts());

    click("Button7");
    EXPECT_EQ(text("Edit13"), QStringLiteral("6"));
    EXPECT_EQ(text("Edit14"), QStringLiteral("5"));
    EXPECT_EQ(InkPicture(window->workingGrid()),
              (std::vector<std::string>{".....", "..#..", "..#..", ".....", "..#..", "....."}));
    EXPECT_EQ(originalCounts(), (std::vector<std::string>{"1", "1", "2", "2"}));
    EXPECT_EQ(changedCounts(), originalCounts());
}

TEST_F(OverlayWindowTest, StartWithoutAFontSaysSoAndChangesNothing) {
    openWindowWithFakeFont(ExclamationFont());
    const auto before = enabledStates();
    click("Button7");
    EXPECT_EQ(dialogs.texts(DialogKind::Information),
              std::vector<QString>{QStringLiteral("Bitte zuerst einen Font auswählen.")});
    EXPECT_EQ(enabledStates(), before);
    EXPECT_TRUE(enabled("Button2")) << "Font auswählen stays usable";
    EXPECT_FALSE(window->workingGridDrawsCells());
    EXPECT_EQ(text("Edit13"), QString());
    EXPECT_EQ(originalCounts(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(window->workingGrid().rowCount(), 20);
}

TEST_F(OverlayWindowTest, StartIsDisabledForItsRunAndEnabledAgainAtItsEnd) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    std::map<std::string, bool> during;
    int progressSeen = -1;
    // Runs in the first pass of the event loop inside the run, as a user's click would.
    QTimer::singleShot(0, window.get(), [&] {
        during = enabledStates();
        progressSeen = widget<QProgressBar>("ProgressBar1")->value();
        click("Button7");
    });
    click("Button7");
    ASSERT_FALSE(during.empty()) << "the run let the event loop run";
    for (const auto& [name, isEnabled] : during) {
        EXPECT_FALSE(isEnabled) << name << " during the run";
    }
    EXPECT_GE(progressSeen, 32);
    for (const char* name : {"Button2", "Button6", "Button7", "Button11", "Button12", "Button13",
                             "Button14", "RadioGroup1", "Button8", "SpinEdit2"}) {
        EXPECT_TRUE(enabled(name)) << name << " after the run";
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

TEST_F(OverlayWindowTest, ANewFontMakesTheAnalysisStaleUntilTheNextStart) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    click("Button7");
    ASSERT_TRUE(enabled("Button8"));
    // A cancelled chooser changes no font and keeps the analysis
    // (AnUnchangedFontKeepsTheAnalysisAndItsEdits); each new font makes it stale.
    for (const std::optional<FontSpec>& answer :
         {std::optional<FontSpec>(DejaVu("DejaVuSans.ttf", 9)),
          std::optional<FontSpec>(DejaVu("DejaVuSerif.ttf", 10))}) {
        chooseFont(answer);
        for (const char* name :
             {"Button11", "Button12", "Button13", "Button14", "RadioGroup1", "Button8"}) {
            EXPECT_FALSE(enabled(name)) << name;
        }
        EXPECT_TRUE(enabled("Button2"));
        EXPECT_TRUE(enabled("Button7"));
        click("Button7");
        for (const char* name :
             {"Button11", "Button12", "Button13", "Button14", "RadioGroup1", "Button8"}) {
            EXPECT_TRUE(enabled(name)) << name;
        }
    }
}

TEST_F(OverlayWindowTest, ShowingTheRangePageEmptiesTheProgressBarAndNamesTheCounts) {
    openWindowWithFakeFont(ExclamationFont());
    chooseFont(std::nullopt);
    click("Button7");
    auto* progress = widget<QProgressBar>("ProgressBar1");
    ASSERT_EQ(progress->value(), 255);
    widget<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_LT(progress->value(), progress->minimum()) << "an empty bar";
    const CellGrid& table = window->analysisTable();
    EXPECT_EQ(table.cell(1, 0), "Original");
    EXPECT_EQ(table.cell(2, 0), "Ge\xE4ndert");
    EXPECT_EQ(table.cell(0, 1), "Zeile oben");
    EXPECT_EQ(table.cell(0, 2), "Zeile unten");
    EXPECT_EQ(table.cell(0, 3), "Spalte links");
    EXPECT_EQ(table.cell(0, 4), "Spalte rechts");
}

} // namespace
} // namespace zw
