// A memo changed since it was last saved, opened or converted is not thrown away
// without a question: quitting, opening a font text and converting again ask
// "Änderungen speichern?", and only a written file, or "Verwerfen", lets them go on.

#include "window_test.h"

#include "ui/font_table_view.h"
#include "ui/glyph_edit_grid.h"
#include "ui/glyph_editor.h"
#include "ui/preview_page.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUndoStack>

namespace zw {
namespace {

// A fixed font 3 columns wide and one band high holding the codes 32 and 33.
QString OtherFontText() {
    return QStringLiteral("Anders:\n$asm\n.db 1,3,3,0\n.db 0,0,0 ; x\n.db 0,15,0 ; x\n$end asm");
}

// What "Speichern unter" writes for an ASCII memo: every line ended by CR LF.
QByteArray FileBytesOf(const QString& memo) {
    QStringList lines = memo.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

enum class Leave { Quit, Open, Convert };
// The user's answer; SaveButNoFile answers "Speichern" and then cancels the chooser.
enum class Answer { Save, SaveButNoFile, Discard, Cancel };

// Memos that hold nothing to lose.
enum class Unchanged { AsConverted, Opened, SavedAfterAnEdit, EditUndone, Emptied };

const char* NameOf(Unchanged state) {
    switch (state) {
    case Unchanged::AsConverted:
        return "as converted";
    case Unchanged::Opened:
        return "opened";
    case Unchanged::SavedAfterAnEdit:
        return "saved after an edit";
    case Unchanged::EditUndone:
        return "edit undone";
    case Unchanged::Emptied:
        return "emptied";
    }
    return "?";
}

const char* NameOf(Leave leave) {
    switch (leave) {
    case Leave::Quit:
        return "quit";
    case Leave::Open:
        return "open";
    case Leave::Convert:
        return "convert";
    }
    return "?";
}

const char* NameOf(Answer answer) {
    switch (answer) {
    case Answer::Save:
        return "Speichern";
    case Answer::SaveButNoFile:
        return "Speichern, chooser cancelled";
    case Answer::Discard:
        return "Verwerfen";
    case Answer::Cancel:
        return "Abbrechen";
    }
    return "?";
}

class UnsavedMemoWindowTest : public WindowTest {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // A fresh window whose memo holds the conversion of " " and "!".
    void openConverted() {
        dialogs = ScriptedDialogs();
        openWindow();
        chooseFont(DejaVu("DejaVuSans.ttf", 12));
        layOutRange(33);
        click("Button7");
        click("Button8");
        converted = memo();
        ASSERT_FALSE(converted.isEmpty());
        page = widget<PreviewPage>("Vorschau1");
    }
    // A pixel of "!" set in the glyph editor and taken over into the memo.
    void takeOverAGlyph() {
        showPage("TabSheet4");
        page->refresh();
        ASSERT_TRUE(page->font().has_value());
        auto* table = page->fontTable();
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(33).center());
        auto* grid = page->findChild<GlyphEditGrid*>();
        ASSERT_NE(grid, nullptr);
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
        ASSERT_TRUE(page->glyphEditor()->hasUnappliedChange());
        page->findChild<QPushButton*>(QStringLiteral("GlyphApply"))->click();
        ASSERT_NE(memo(), converted) << "the glyph is in the memo";
    }
    // Datei › "Font öffnen…" choosing a font text other than the converted one.
    void openOtherFont() {
        const QString path = folder.filePath(QStringLiteral("anders.font"));
        WriteAll(path, OtherFontText().toLatin1());
        dialogs.openAnswers.push_back(path);
        widget<QAction>("FontOeffnen1")->trigger();
    }
    void leave(Leave how) {
        switch (how) {
        case Leave::Quit:
            widget<QAction>("Beenden1")->trigger();
            break;
        case Leave::Open:
            openOtherFont();
            break;
        case Leave::Convert:
            convertAgain();
            break;
        }
    }
    // A conversion needs a new "Start" after the last one; neither "Anzeigen / Gitter
    // löschen" nor "Start" touches the memo.
    void convertAgain() {
        click("Button6");
        click("Button7");
        ASSERT_TRUE(enabled("Button8"));
        click("Button8");
    }
    // What the memo holds once `how` went on.
    QString memoAfter(Leave how) const {
        return how == Leave::Open ? OtherFontText() : converted;
    }
    void bringAbout(Unchanged state) {
        switch (state) {
        case Unchanged::AsConverted:
            break;
        case Unchanged::Opened:
            openOtherFont();
            ASSERT_EQ(memo(), OtherFontText());
            break;
        case Unchanged::SavedAfterAnEdit:
            takeOverAGlyph();
        {
            // A new file each time: an existing one would be asked about.
            const QString path = folder.filePath(QStringLiteral("gesichert-%1.font").arg(++saves));
            dialogs.saveAnswers.push_back(path);
            click("Button10");
            ASSERT_TRUE(QFile::exists(path));
        }
            break;
        case Unchanged::EditUndone:
            takeOverAGlyph();
            // The take-over and the pixel before it.
            while (page->glyphEditor()->undoStack()->canUndo()) {
                page->glyphEditor()->undoStack()->undo();
            }
            ASSERT_EQ(memo(), converted);
            ASSERT_FALSE(page->glyphEditor()->hasUnappliedChange());
            break;
        case Unchanged::Emptied:
            setMemo(QString());
            break;
        }
    }
    std::size_t questions() const { return dialogs.texts(DialogKind::SaveChanges).size(); }

    QTemporaryDir folder;
    QString converted;
    PreviewPage* page = nullptr;
    int saves = 0;
};

TEST_F(UnsavedMemoWindowTest, EachWayOutAsksAndGoesOnOnlyAfterASavedFileOrVerwerfen) {
    for (const Leave how : {Leave::Quit, Leave::Open, Leave::Convert}) {
        for (const Answer answer :
             {Answer::Save, Answer::SaveButNoFile, Answer::Discard, Answer::Cancel}) {
            const std::string name = std::string(NameOf(how)) + ", " + NameOf(answer);
            openConverted();
            takeOverAGlyph();
            const QString edited = memo();
            const QString path = folder.filePath(QString::fromStdString(
                std::string(NameOf(how)) + "-" + std::to_string(static_cast<int>(answer)) +
                ".font"));
            switch (answer) {
            case Answer::Save:
                dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Save);
                dialogs.saveAnswers.push_back(path);
                break;
            case Answer::SaveButNoFile:
                dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Save);
                dialogs.saveAnswers.push_back(std::nullopt);
                break;
            case Answer::Discard:
                dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Discard);
                break;
            case Answer::Cancel:
                dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
                break;
            }

            leave(how);

            ASSERT_EQ(questions(), 1u) << name;
            EXPECT_TRUE(dialogs.saveChangesAnswers.empty()) << name;
            EXPECT_TRUE(dialogs.saveAnswers.empty()) << name << ": the save chooser opened";
            const bool goesOn = answer == Answer::Save || answer == Answer::Discard;
            if (answer == Answer::Save) {
                EXPECT_EQ(ReadAll(path), FileBytesOf(edited)) << name;
            } else {
                EXPECT_FALSE(QFile::exists(path)) << name;
            }
            if (how == Leave::Quit) {
                EXPECT_EQ(window->isVisible(), !goesOn) << name;
            } else {
                EXPECT_TRUE(window->isVisible()) << name;
            }
            if (how != Leave::Quit || !goesOn) {
                EXPECT_EQ(memo(), goesOn ? memoAfter(how) : edited) << name;
            }
            if (!goesOn) {
                // Nothing was replaced: "Rückgängig" still takes the glyph back out.
                ASSERT_TRUE(page->glyphEditor()->undoStack()->canUndo()) << name;
                page->glyphEditor()->undoStack()->undo();
                EXPECT_EQ(memo(), converted) << name;
            }
            EXPECT_TRUE(dialogs.shownTexts().empty()) << name;
        }
    }
}

TEST_F(UnsavedMemoWindowTest, TheQuestionIsGermanAndNamesWhatWouldReplaceTheText) {
    openConverted();
    takeOverAGlyph();
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
    openOtherFont();
    ASSERT_EQ(questions(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::SaveChanges)[0].contains(QStringLiteral("anders.font")))
        << dialogs.texts(DialogKind::SaveChanges)[0].toStdString();
    EXPECT_TRUE(
        dialogs.texts(DialogKind::SaveChanges)[0].contains(QStringLiteral("„Inhalt Datei“")));
}

// Closing the window by its frame asks as Datei › "Beenden" does.
TEST_F(UnsavedMemoWindowTest, ClosingTheWindowAsks) {
    openConverted();
    takeOverAGlyph();
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Discard);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(questions(), 2u);
}

// No question when nothing would be lost: the memo is what was converted, opened or
// saved last, back to it by undo, or empty.
TEST_F(UnsavedMemoWindowTest, NothingIsAskedWhenNothingChanged) {
    for (const Unchanged state : {Unchanged::AsConverted, Unchanged::Opened,
                                  Unchanged::SavedAfterAnEdit, Unchanged::EditUndone,
                                  Unchanged::Emptied}) {
        for (const Leave how : {Leave::Open, Leave::Convert, Leave::Quit}) {
            const std::string name = std::string(NameOf(state)) + ", " + NameOf(how);
            openConverted();
            bringAbout(state);
            leave(how);
            EXPECT_EQ(questions(), 0u) << name;
            if (how == Leave::Quit) {
                EXPECT_FALSE(window->isVisible()) << name;
            }
        }
    }
}

// Text typed by hand is as much work as a glyph taken over: a conversion asks before
// it replaces it, even when the memo held nothing before the typing.
TEST_F(UnsavedMemoWindowTest, HandTypedTextIsAskedAbout) {
    openConverted();
    QTextCursor cursor(widget<QPlainTextEdit>("Memo1")->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("' von Hand\n"));
    const QString typed = memo();
    click("Button6");
    click("Button7");
    EXPECT_EQ(memo(), typed) << "laying out and Start leave the memo alone";
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
    click("Button8");
    EXPECT_EQ(questions(), 1u);
    EXPECT_EQ(memo(), converted + QStringLiteral("' von Hand\n"));

    dialogs = ScriptedDialogs();
    openWindow();
    setMemo(QStringLiteral("' getippt"));
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
    widget<QAction>("Beenden1")->trigger();
    EXPECT_EQ(questions(), 1u);
    EXPECT_TRUE(window->isVisible());
}

// A glyph changed in the editor but not taken over is asked about first; taken over,
// it is part of the memo and the memo is asked about in turn.
TEST_F(UnsavedMemoWindowTest, QuittingAsksAboutAGlyphNotTakenOverAndThenTheMemo) {
    openConverted();
    showPage("TabSheet4");
    page->refresh();
    ASSERT_TRUE(page->font().has_value());
    auto* grid = page->findChild<GlyphEditGrid*>();
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center());
    ASSERT_TRUE(page->glyphEditor()->hasUnappliedChange());

    dialogs.keepChangeAnswers.push_back(KeepChangeAnswer::Cancel);
    widget<QAction>("Beenden1")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(questions(), 0u) << "the memo itself is as converted";
    EXPECT_EQ(memo(), converted);

    dialogs.keepChangeAnswers.push_back(KeepChangeAnswer::Keep);
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Cancel);
    widget<QAction>("Beenden1")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(questions(), 1u);
    EXPECT_NE(memo(), converted) << "the glyph was taken over";
    EXPECT_EQ(dialogs.texts(DialogKind::KeepChange).size(), 2u);
}

// Another code page shows the same bytes as other characters: that is no change.
TEST_F(UnsavedMemoWindowTest, ANewCodePageOfTheSameBytesIsNoChange) {
    openWindow();
    FontSpec font = DejaVu("DejaVuSans.ttf", 8);
    font.charset = CodePageId::Windows1251;
    chooseFont(font);
    layOutRange(200);
    click("Button7");
    click("Button8");
    const QString cyrillic = memo();
    ASSERT_TRUE(cyrillic.contains(QStringLiteral(" ; Ж")));

    auto* choice = widget<QComboBox>("ComboCodepage");
    choice->setCurrentIndex(choice->findData(static_cast<int>(CodePageId::Dos437)));
    ASSERT_NE(memo(), cyrillic) << "the memo shows the bytes as the new code page reads them";
    widget<QAction>("Beenden1")->trigger();
    EXPECT_EQ(questions(), 0u);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace zw
