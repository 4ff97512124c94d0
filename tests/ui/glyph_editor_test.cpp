// The glyph editor on a tiny hand-made font, with a memo of lines that the test
// rewrites as the page does: every edit of the grid and of the buttons, "Übernehmen"
// and its undoing, and the question when an unapplied change is left.

#include "scripted_dialogs.h"
#include "support/grid_text.h"
#include "ui/glyph_edit_grid.h"
#include "ui/glyph_editor.h"

#include "font/glyph_edits.h"
#include "model/font_text.h"

#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

using Rows = std::vector<std::string>;
using testing::InkFromRows;
using testing::RowsOf;

const Rows kGlyph33 = {
    "*...", //
    ".*..", //
    "....", //
    "....", //
    "....", //
    "....", //
    "....", //
    "..**", //
};
const Rows kGlyph34 = {
    "*.*.", //
    ".*.*", //
    "*.*.", //
    ".*.*", //
    "....", //
    "....", //
    "....", //
    "....", //
};
const Rows kBlank = Rows(8, "....");

// Codes 32..35, one band of 8 rows, 4 columns.
BascomFont TinyFont() {
    BascomFont font;
    font.label = "Tiny";
    font.bands = 1;
    font.width = 4;
    font.glyphs = {InkFromRows(kBlank), InkFromRows(kGlyph33), InkFromRows(kGlyph34),
                   InkFromRows(kBlank)};
    return font;
}

// The font text as this program writes it, one string a line.
std::vector<std::string> TextOf(const BascomFont& font, ValueFormat format) {
    std::vector<std::string> lines = {font.label + ":", "$asm", ".db 1,4,4,0"};
    for (int code = 32; code <= font.lastCode(); ++code) {
        lines.push_back(PackGlyphLine(font.glyph(code), font.bands * 8, font.width, code,
                                      std::string(1, static_cast<char>(code)), format));
    }
    lines.push_back("$end asm");
    return lines;
}

class GlyphEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        editor.setDialogs(&dialogs);
        // What the page does with "Übernehmen": rewrite the code's line of the memo.
        QObject::connect(&editor, &GlyphEditor::applyRequested,
                         [this](int code, const InkGrid& glyph) {
                             std::string& line =
                                 memo.at(static_cast<std::size_t>(font.firstGlyphLine + code - 32));
                             line = RewriteGlyphLine(line, glyph, font.bands, font.width);
                         });
        load(TinyFont(), ValueFormat::Hex);
        editor.resize(360, 520);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    }

    void load(const BascomFont& newFont, ValueFormat format) {
        font = newFont;
        memo = TextOf(font, format);
        editor.loadFont(font);
    }

    GlyphEditGrid* grid() const { return editor.findChild<GlyphEditGrid*>("GlyphEditGrid"); }
    void click(const char* button) {
        auto* found = editor.findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        ASSERT_TRUE(found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    bool enabled(const char* button) const {
        return editor.findChild<QPushButton*>(QString::fromLatin1(button))->isEnabled();
    }
    QPoint at(int col, int row) const { return grid()->cellRect(col, row).center(); }
    void press(Qt::MouseButton button, int col, int row) {
        QTest::mousePress(grid(), button, {}, at(col, row));
    }
    void moveTo(int col, int row) { QTest::mouseMove(grid(), at(col, row)); }
    void release(Qt::MouseButton button, int col, int row) {
        QTest::mouseRelease(grid(), button, {}, at(col, row));
    }
    // One click of a mouse button on a cell.
    void paint(Qt::MouseButton button, int col, int row) {
        press(button, col, row);
        release(button, col, row);
    }
    Rows shown() const { return RowsOf(grid()->glyph()); }

    ScriptedDialogs dialogs;
    GlyphEditor editor;
    BascomFont font;
    std::vector<std::string> memo;
};

struct ButtonCase {
    const char* name;
    const char* button;
    Rows expected;
};

TEST_F(GlyphEditorTest, EachButtonEditsTheGlyphAsOneUndoStep) {
    const ButtonCase cases[] = {
        {"up", "GlyphShiftUp", {".*..", "....", "....", "....", "....", "....", "..**", "...."}},
        {"down",
         "GlyphShiftDown",
         {"....", "*...", ".*..", "....", "....", "....", "....", "...."}},
        {"left",
         "GlyphShiftLeft",
         {"....", "*...", "....", "....", "....", "....", "....", ".**."}},
        {"right",
         "GlyphShiftRight",
         {".*..", "..*.", "....", "....", "....", "....", "....", "...*"}},
        {"clear", "GlyphClear", kBlank},
        {"invert", "GlyphInvert", {".***", "*.**", "****", "****", "****", "****", "****", "**.."}},
        {"paste of 34", "GlyphPaste", kGlyph34},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(TinyFont(), ValueFormat::Hex);
        const std::vector<std::string> before = memo;
        ASSERT_TRUE(editor.openCode(34));
        click("GlyphCopy");
        ASSERT_TRUE(editor.openCode(33));
        ASSERT_EQ(shown(), kGlyph33);

        click(c.button);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_TRUE(editor.hasUnappliedChange());
        EXPECT_TRUE(enabled("GlyphApply"));
        EXPECT_EQ(memo, before) << "an edit stays in the grid until it is taken over";

        click("GlyphUndo");
        EXPECT_EQ(shown(), kGlyph33);
        EXPECT_FALSE(editor.hasUnappliedChange());
        EXPECT_FALSE(enabled("GlyphUndo"));
        click("GlyphRedo");
        EXPECT_EQ(shown(), c.expected);
    }
    EXPECT_TRUE(dialogs.calls.empty()) << "moving between unchanged glyphs asks nothing";
}

TEST_F(GlyphEditorTest, LeftButtonSetsRightButtonClearsAndEachClickIsOneStep) {
    editor.openCode(33);
    paint(Qt::LeftButton, 3, 0);
    paint(Qt::RightButton, 0, 0);
    paint(Qt::LeftButton, 1, 1); // already ink: no change, no step
    EXPECT_EQ(shown(), (Rows{"...*", ".*..", "....", "....", "....", "....", "....", "..**"}));
    EXPECT_EQ(editor.undoStack()->count(), 2);

    click("GlyphUndo");
    EXPECT_EQ(shown(), (Rows{"*..*", ".*..", "....", "....", "....", "....", "....", "..**"}));
}

TEST_F(GlyphEditorTest, ADragPaintsAnUnbrokenLineAndUndoesAsAWhole) {
    editor.openCode(32);
    press(Qt::LeftButton, 0, 2);
    moveTo(3, 2); // one move over four cells: the cells between are painted too
    moveTo(3, 6);
    moveTo(1, 6);
    release(Qt::LeftButton, 1, 6);
    const Rows drawn = {"....", "....", "****", "...*", "...*", "...*", ".***", "...."};
    EXPECT_EQ(shown(), drawn);
    EXPECT_EQ(editor.undoStack()->count(), 1);

    // The right button drags a clearing line through it.
    press(Qt::RightButton, 3, 0);
    moveTo(3, 7);
    release(Qt::RightButton, 3, 7);
    EXPECT_EQ(shown(), (Rows{"....", "....", "***.", "....", "....", "....", ".**.", "...."}));

    click("GlyphUndo");
    EXPECT_EQ(shown(), drawn);
    click("GlyphUndo");
    EXPECT_EQ(shown(), kBlank);
    click("GlyphRedo");
    EXPECT_EQ(shown(), drawn);
}

TEST_F(GlyphEditorTest, TheKeyboardPaintsAndCtrlZCtrlYUndoAndRedo) {
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.openCode(32);
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Right);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(shown(), (Rows{"....", ".*..", "....", "....", "....", "....", "....", "...."}));

    QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), kBlank);
    QTest::keyClick(grid(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(grid()->glyph().ink(1, 1));
}

// The values of a line this program wrote.
std::vector<std::string> ValueTexts(const std::string& line) {
    std::vector<std::string> values;
    std::string value;
    for (const char c : line.substr(4, line.find(" ;") - 4)) {
        if (c == ',') {
            values.push_back(value);
            value.clear();
        } else {
            value += c;
        }
    }
    values.push_back(value);
    return values;
}

TEST_F(GlyphEditorTest, ApplyRewritesOneValueOfOneLineAndUndoesLikeEveryChange) {
    for (const ValueFormat format : {ValueFormat::Dezimal, ValueFormat::Hex}) {
        SCOPED_TRACE(format == ValueFormat::Hex ? "HEX" : "decimal");
        load(TinyFont(), format);
        const std::vector<std::string> before = memo;
        QSignalSpy markers(&editor, &GlyphEditor::editedCodesChanged);
        editor.openCode(33);
        EXPECT_FALSE(enabled("GlyphApply"));
        paint(Qt::LeftButton, 2, 5);
        click("GlyphApply");

        EXPECT_FALSE(editor.hasUnappliedChange());
        EXPECT_EQ(editor.editedCodes(), std::vector<int>{33});
        EXPECT_EQ(markers.count(), 1);
        ASSERT_EQ(memo.size(), before.size());
        for (std::size_t i = 0; i < memo.size(); ++i) {
            if (i != 4) {
                EXPECT_EQ(memo[i], before[i]) << "line " << i;
            }
        }
        const std::vector<std::string> oldValues = ValueTexts(before[4]);
        const std::vector<std::string> newValues = ValueTexts(memo[4]);
        ASSERT_EQ(newValues.size(), oldValues.size());
        for (std::size_t i = 0; i < oldValues.size(); ++i) {
            if (i != 2) {
                EXPECT_EQ(newValues[i], oldValues[i]) << "value " << i;
            }
        }
        // Column 2 held the bottom row's pixel (128); row 5 adds bit 5.
        EXPECT_EQ(newValues[2], format == ValueFormat::Hex ? "$A0" : "160");
        EXPECT_EQ(memo[4].substr(memo[4].find(" ;")), " ; !");

        // Undone, the line is as it was and the change is in the grid, unapplied.
        click("GlyphUndo");
        EXPECT_EQ(memo, before);
        EXPECT_TRUE(editor.hasUnappliedChange());
        EXPECT_TRUE(grid()->glyph().ink(2, 5));
        EXPECT_TRUE(editor.editedCodes().empty());
        click("GlyphRedo");
        EXPECT_EQ(memo[4], PackGlyphLine(grid()->glyph(), 8, 4, 33, "!", format));
        EXPECT_EQ(editor.editedCodes(), std::vector<int>{33});
        EXPECT_EQ(markers.count(), 3);
    }
}

TEST_F(GlyphEditorTest, UndoGoesBackToTheCodeOfTheChange) {
    const std::vector<std::string> before = memo;
    editor.openCode(33);
    paint(Qt::LeftButton, 3, 3);
    click("GlyphApply");
    editor.openCode(34);
    click("GlyphClear");

    click("GlyphUndo");
    EXPECT_EQ(editor.currentCode(), 34);
    EXPECT_EQ(shown(), kGlyph34);
    click("GlyphUndo");
    EXPECT_EQ(editor.currentCode(), 33);
    EXPECT_EQ(editor.findChild<QSpinBox*>("GlyphCode")->value(), 33);
    EXPECT_EQ(memo, before);
    EXPECT_TRUE(editor.hasUnappliedChange());
    click("GlyphRedo");
    click("GlyphRedo");
    EXPECT_EQ(editor.currentCode(), 34);
    EXPECT_EQ(shown(), kBlank);
    EXPECT_EQ(editor.editedCodes(), std::vector<int>{33});
}

struct LeaveCase {
    const char* name;
    KeepChangeAnswer answer;
    int codeAfter;
    bool memoChanged;
};

TEST_F(GlyphEditorTest, LeavingAnUnappliedChangeAsksWhetherToKeepIt) {
    const LeaveCase cases[] = {
        {"keep", KeepChangeAnswer::Keep, 34, true},
        {"discard", KeepChangeAnswer::Discard, 34, false},
        {"cancel", KeepChangeAnswer::Cancel, 33, false},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(TinyFont(), ValueFormat::Dezimal);
        const std::vector<std::string> before = memo;
        dialogs.calls.clear();
        editor.openCode(33);
        paint(Qt::LeftButton, 0, 4);
        dialogs.keepChangeAnswers.push_back(c.answer);

        // Typed into the code field, as a user leaves the glyph.
        auto* code = editor.findChild<QSpinBox*>("GlyphCode");
        code->setValue(34);
        ASSERT_EQ(dialogs.texts(DialogKind::KeepChange).size(), 1U);
        EXPECT_TRUE(dialogs.texts(DialogKind::KeepChange)[0].contains(QStringLiteral("33")));
        EXPECT_EQ(editor.currentCode(), c.codeAfter);
        EXPECT_EQ(code->value(), c.codeAfter);
        EXPECT_EQ(memo != before, c.memoChanged);
        EXPECT_EQ(editor.isEdited(33), c.memoChanged);
        if (c.answer == KeepChangeAnswer::Cancel) {
            EXPECT_TRUE(editor.hasUnappliedChange());
            EXPECT_TRUE(grid()->glyph().ink(0, 4));
        } else {
            EXPECT_EQ(shown(), kGlyph34);
            // Both answers are a change of their own, undone like any other.
            click("GlyphUndo");
            EXPECT_EQ(editor.currentCode(), 33);
            EXPECT_TRUE(grid()->glyph().ink(0, 4));
            EXPECT_EQ(memo, before);
        }
    }
}

TEST_F(GlyphEditorTest, ConfirmLeaveBeforeANewFontAndLoadFontStartsAfresh) {
    editor.openCode(33);
    paint(Qt::LeftButton, 0, 4);
    dialogs.keepChangeAnswers = {KeepChangeAnswer::Cancel, KeepChangeAnswer::Keep};
    EXPECT_FALSE(editor.confirmLeave());
    EXPECT_TRUE(editor.confirmLeave());
    EXPECT_EQ(editor.editedCodes(), std::vector<int>{33});

    load(TinyFont(), ValueFormat::Hex);
    EXPECT_TRUE(editor.editedCodes().empty());
    EXPECT_EQ(editor.undoStack()->count(), 0);
    EXPECT_FALSE(enabled("GlyphUndo"));
    EXPECT_EQ(editor.currentCode(), 33) << "the open code stays while the font holds it";
    EXPECT_EQ(shown(), kGlyph33);
}

TEST_F(GlyphEditorTest, AMemoChangedByHandIsFollowedWithoutLosingTheHistory) {
    editor.openCode(33);
    BascomFont typed = font;
    typed.glyphs[1].set(3, 3);
    editor.updateFont(typed);
    EXPECT_TRUE(grid()->glyph().ink(3, 3)) << "a glyph without a change shows the memo";
    EXPECT_EQ(editor.editedCodes(), std::vector<int>{33});

    paint(Qt::LeftButton, 0, 6);
    typed.glyphs[2].clear();
    editor.updateFont(typed);
    EXPECT_TRUE(editor.hasUnappliedChange()) << "an unapplied change survives";
    EXPECT_TRUE(grid()->glyph().ink(0, 6));
    EXPECT_EQ(editor.editedCodes(), (std::vector<int>{33, 34}));
    EXPECT_EQ(editor.undoStack()->count(), 1);
}

TEST_F(GlyphEditorTest, TwoBandsAreEditedAtTheirOwnBand) {
    BascomFont tall;
    tall.label = "Tall";
    tall.bands = 2;
    tall.width = 3;
    tall.glyphs = {InkGrid(3, 16), InkGrid(3, 16)};
    load(tall, ValueFormat::Dezimal);
    memo[2] = ".db 2,3,6,0";
    editor.openCode(33);
    EXPECT_EQ(grid()->glyph().height(), 16);
    paint(Qt::LeftButton, 1, 9);
    click("GlyphApply");
    EXPECT_EQ(memo[4], ".db 0,0,0,0,2,0 ; !");
}

TEST_F(GlyphEditorTest, CellsStayLargeEnoughToHitInALargeGlyph) {
    BascomFont large;
    large.bands = 8;
    large.width = 60;
    large.glyphs = {InkGrid(60, 64)};
    load(large, ValueFormat::Dezimal);
    QTest::qWait(0);
    EXPECT_GE(grid()->cellSize(), GlyphEditGrid::kMinCellSize);
    EXPECT_GE(grid()->width(), 60 * GlyphEditGrid::kMinCellSize);
    EXPECT_GE(grid()->height(), 64 * GlyphEditGrid::kMinCellSize);
    paint(Qt::LeftButton, 59, 63);
    EXPECT_TRUE(grid()->glyph().ink(59, 63));
}

TEST(GlyphEditorWithoutFont, IsDisabledUntilAFontIsLoaded) {
    GlyphEditor editor;
    EXPECT_FALSE(editor.findChild<QPushButton*>("GlyphApply")->isEnabled());
    EXPECT_FALSE(editor.findChild<GlyphEditGrid*>("GlyphEditGrid")->isEnabled());
    EXPECT_FALSE(editor.openCode(32));
}

} // namespace
} // namespace zw
