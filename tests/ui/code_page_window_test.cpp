// The chooser's "Skript:": the window shows, takes and saves the characters of the
// chosen code page, and shows its tables and memo anew when the code page changes.

#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QApplication>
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

    // The bytes stay; the new code page reads them as its own characters.
    chooseDejaVuIn(CodePageId::Dos437);
    EXPECT_EQ(shown("StringGrid2", 129), QStringLiteral("ü"));
    EXPECT_EQ(shown("StringGrid3", 225), QStringLiteral("ß"));
    EXPECT_TRUE(memoLine(198).endsWith(QStringLiteral(" ; ╞"))) << memoLine(198).toStdString();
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
    dialogs.saveAnswers.push_back(path);
    click("Button10");
    EXPECT_EQ(ReadAll(path), QByteArray("\xC6\xF3\xEA\r\n"));
}

} // namespace
} // namespace zw
