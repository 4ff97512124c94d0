// The chooser's "Skript:": the window shows, takes and saves the characters of the
// chosen code page, and shows its tables anew when the code page changes. The memo
// keeps the code page it was made in; "Codepage:" shows its bytes in another one and
// back again.

#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace zw {
namespace {

class CodePageWindowTest : public WindowTest {
  protected:
    void chooseDejaVuIn(CodePageId codePage) {
        FontSpec font = DejaVu("DejaVuSans.ttf", 8);
        font.charset = codePage;
        chooseFont(font);
    }
    // The character a table shows for a code.
    QString shown(const char* table, int code) {
        CellGridModel* model = widget<CellGridView>(table)->gridModel();
        return model->data(model->indexOfCell(code - 32, 1)).toString();
    }
    void chooseMemoCodePage(CodePageId id) {
        auto* choice = widget<QComboBox>("ComboCodepage");
        choice->setCurrentIndex(choice->findData(static_cast<int>(id)));
    }
    CodePageId memoCodePage() {
        return static_cast<CodePageId>(widget<QComboBox>("ComboCodepage")->currentData().toInt());
    }
    // The memo's line of a code, as the memo shows it.
    QString memoLine(int code) {
        const QStringList lines = memo().split(u'\n');
        const auto at = static_cast<qsizetype>(3 + code - 32);
        return at < lines.size() ? lines[at] : QString();
    }
};

TEST_F(CodePageWindowTest, TablesAndMemoShowTheCharactersOfTheChosenCodePage) {
    openWindow();
    chooseDejaVuIn(CodePageId::Windows1251);
    layOutRange(255);
    EXPECT_EQ(shown("StringGrid2", 198), QStringLiteral("Ж"));
    EXPECT_EQ(shown("StringGrid3", 198), QStringLiteral("Ж"));
    EXPECT_EQ(shown("StringGrid2", 65), QStringLiteral("A"));
    click("Button7");
    click("Button8");
    EXPECT_TRUE(memoLine(198).endsWith(QStringLiteral(" ; Ж"))) << memoLine(198).toStdString();
    EXPECT_TRUE(memoLine(152).endsWith(QStringLiteral(" ; "))) << "undefined in 1251";

    const QString cyrillic = memo();
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1251);

    // The tables follow the chooser; the memo stays the text made in Windows-1251.
    chooseDejaVuIn(CodePageId::Dos437);
    EXPECT_EQ(shown("StringGrid2", 129), QStringLiteral("ü"));
    EXPECT_EQ(shown("StringGrid3", 225), QStringLiteral("ß"));
    EXPECT_EQ(memo(), cyrillic);
    EXPECT_EQ(memoCodePage(), CodePageId::Windows1251);

    // "Codepage:" shows the same bytes as CP437 reads them, and back again.
    chooseMemoCodePage(CodePageId::Dos437);
    EXPECT_TRUE(memoLine(198).endsWith(QStringLiteral(" ; ╞"))) << memoLine(198).toStdString();
    chooseMemoCodePage(CodePageId::Windows1250);
    chooseMemoCodePage(CodePageId::Windows1251);
    EXPECT_EQ(memo(), cyrillic);

    // The next conversion writes in the chooser's code page.
    layOutRange(255);
    click("Button7");
    click("Button8");
    EXPECT_EQ(memoCodePage(), CodePageId::Dos437);
    EXPECT_TRUE(memoLine(129).endsWith(QStringLiteral(" ; ü"))) << memoLine(129).toStdString();
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

TEST_F(CodePageWindowTest, TypedAndSavedTextIsTakenInTheChosenCodePage) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    chooseDejaVuIn(CodePageId::Windows1251);
    layOutRange(255);

    typeIntoCell("StringGrid3", 'A' - 32, 1, QStringLiteral("Ж"));
    EXPECT_EQ(window->rangeTable().cell('A' - 32, 1), "\xC6");
    EXPECT_TRUE(dialogs.texts(DialogKind::Error).empty());
    typeIntoCell("StringGrid3", 'B' - 32, 1, QStringLiteral("ä"));
    EXPECT_EQ(window->rangeTable().cell('B' - 32, 1), "B");
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(QStringLiteral("„ä“")));
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(QStringLiteral("Windows-1251")));

    setMemo(QStringLiteral("Жук\nKäfer"));
    click("Button10");
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 2u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[1].contains(QStringLiteral("„ä“")));

    setMemo(QStringLiteral("Жук"));
    const QString path = folder.filePath(QStringLiteral("kyrillisch.font"));
    dialogs.confirmAnswers.push_back(true); // "Жук" is no font text
    dialogs.saveAnswers.push_back(path);
    click("Button10");
    EXPECT_EQ(ReadAll(path), QByteArray("\xC6\xF3\xEA\r\n"));
}

} // namespace
} // namespace zw
