// While "Start" or the conversion runs, the window paints and moves its progress bar
// between characters, but the user's keys and clicks reach none of its controls: a
// cell typed into the working grid or the range table mid-run would change the result.

#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QtTest/QTest>

namespace zw {
namespace {

FakeFont TwoCharacterFont() {
    FakeFont font;
    font.widthOfW = 1;
    font.widthOfPercent = 3;
    font.cellHeight = 3;
    font.glyphs['!'] = {".#.", ".#.", "..."};
    font.glyphs['"'] = {"#.#", "...", "..."};
    return font;
}

struct RunCase {
    const char* name;
    const char* button;               // the run
    std::vector<std::string> working; // the working grid afterwards
};

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class RunInputTest : public WindowTest, public ::testing::WithParamInterface<RunCase> {
  protected:
    // What the user tries while the run lets the event loop go: type "*" into a blank
    // cell of the working grid, "x" over a character of the range table, a new label,
    // and click "Start".
    void interfere() {
        ++interferences;
        progressSeen = widget<QProgressBar>("ProgressBar1")->value();
        typeInto("StringGrid4", 2, 2, Qt::Key_Asterisk);
        typeInto("StringGrid3", 1, 1, Qt::Key_X);
        auto* label = widget<QLineEdit>("Edit12");
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::keyClicks(label, QStringLiteral("Neu"));
        QTest::mouseClick(widget<QPushButton>("Button7"), Qt::LeftButton);
    }

    void typeInto(const char* grid, int col, int row, Qt::Key key) {
        auto* view = widget<CellGridView>(grid);
        const QModelIndex index = view->gridModel()->indexOfCell(col, row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QTest::keyClick(view, key);
        if (QWidget* editor = QApplication::focusWidget(); editor != nullptr && editor != view) {
            QTest::keyClick(editor, Qt::Key_Return);
        }
    }

    int interferences = 0;
    int progressSeen = -1;
};

TEST_P(RunInputTest, KeysAndClicksDuringTheRunReachNoControl) {
    openWindowWithFakeFont(TwoCharacterFont());
    chooseFont(std::nullopt);
    layOutRange('"');
    if (std::string(GetParam().button) == "Button8") {
        click("Button7");
    }
    QTimer::singleShot(0, window.get(), [this] { interfere(); });
    click(GetParam().button);
    // Anything held back during the run would arrive now.
    QApplication::processEvents();

    ASSERT_EQ(interferences, 1) << "the run let the event loop run";
    EXPECT_GE(progressSeen, 0);
    EXPECT_EQ(window->rangeTable().cell(1, 1), "!");
    EXPECT_EQ(text("Edit12").toStdString(), "MyFont8x16");
    EXPECT_EQ(InkPicture(window->workingGrid()), GetParam().working) << "nothing typed";
    if (std::string(GetParam().button) == "Button8") {
        EXPECT_EQ(memo().toStdString(),
                  std::string("MyFont8x16:\n$asm\n.db 1,3,3,0\n.db 0,0,0 ;  \n"
                              ".db 0,3,0 ; !\n.db 1,0,1 ; \"\n$end asm\n"));
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, RunInputTest,
                         ::testing::Values(
                             // The overlay of all three characters.
                             RunCase{"Start", "Button7", {"###", ".#.", "..."}},
                             // The last character converted.
                             RunCase{"Konvertieren", "Button8", {"#.#", "...", "..."}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zw
