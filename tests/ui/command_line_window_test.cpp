// Datei › "Befehlszeile kopieren": the zeichenwerk-cli call shown and copied after a
// conversion writes exactly the memo's font text; "Befehlszeile als Kommentar" puts the
// call into the text itself.

#include "window_test.h"

#include "font/font_file.h"
#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"
#include "ui/qt_code_page.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace zw {
namespace {

class CommandLineWindowTest : public WindowTest {
  protected:
    // A font chosen, a partial range with a typed-over code, trimmed, HEX, a label; with
    // `characterSet` also two maps (one from a second font) and a flash limit.
    void convert(bool asComment, bool characterSet = false) {
        openWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        chooseFont(DejaVu("DejaVuSerif.ttf", 11, true));
        layOutRange(100);
        if (characterSet) {
            showPage("TabSheet2");
            addMapRow(QStringLiteral("99"), QStringLiteral("°"));
            addMapRow(QStringLiteral("100"), QStringLiteral("U+2192"),
                      QString::fromStdString(DejaVu("DejaVuSansMono.ttf", 10).file));
            setText("EditHoechstensBytes", QStringLiteral("50000"));
        }
        auto* range = widget<CellGridView>("StringGrid3")->model();
        range->setData(range->index(0, 'A' - 32), QStringLiteral("x"));
        click("Button7");
        clickCell("StringGrid4", 0, 0);
        click("Button11");
        click("Button14");
        widget<QRadioButton>("RadioHex")->setChecked(true);
        setText("Edit12", QStringLiteral("Serif11"));
        widget<QCheckBox>("CheckBox1")->setChecked(asComment);
        click("Button8");
        ASSERT_TRUE(dialogs.shownTexts().empty());
    }

    void copyCommandLine() { widget<QAction>("BefehlszeileKopieren1")->trigger(); }

    QByteArray memoBytes() const {
        // Dereferencing the conversion's result requires that Windows-1252 has every character of
        // the memo.
        return QByteArray::fromStdString(JoinLinesCrLf(
            SplitMemoLines(*ToCodePage(CodePage::of(CodePageId::Windows1252), memo()))));
    }

    // Runs the copied call in a shell, in an empty folder; the file it wrote.
    QByteArray runCopied() {
        const QString command = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(command.startsWith(QStringLiteral("zeichenwerk-cli ")))
            << command.toStdString();
        QTemporaryDir folder;
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        const QString arguments = command.mid(QStringLiteral("zeichenwerk-cli ").size());
#ifdef _WIN32
        // cmd.exe, as a Windows user runs it: /s takes the outer quotes off the rest.
        shell.setProgram(QStringLiteral("cmd.exe"));
        shell.setNativeArguments(
            QStringLiteral("/d /s /c \"\"%1\" %2\"")
                .arg(QDir::toNativeSeparators(QStringLiteral(ZW_CLI_PATH)), arguments));
        shell.start();
#else
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + arguments,
                     QStringLiteral(ZW_CLI_PATH)});
#endif
        EXPECT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
        // The call names the label's file.
        return ReadAll(folder.filePath(QStringLiteral("Serif11.font")));
    }
};

TEST_F(CommandLineWindowTest, TheCopiedCallWritesExactlyTheMemosText) {
    for (const bool asComment : {false, true}) {
        SCOPED_TRACE(asComment ? "with the call as a comment" : "plain");
        convert(asComment);
        copyCommandLine();
        ASSERT_EQ(dialogs.texts(DialogKind::Information).size(), 1u);
        EXPECT_TRUE(dialogs.texts(DialogKind::Information)[0].contains(
            QGuiApplication::clipboard()->text()));
        EXPECT_EQ(memoBytes().startsWith("' zeichenwerk-cli "), asComment);
        EXPECT_TRUE(runCopied() == memoBytes());
        // Without this the next round's convert() would find the information box still recorded
        // and fail its check for no dialogs.
        dialogs.calls.clear();
        window.reset();
    }
}

// The maps and the limit are named as --map and --max-bytes, in the copied call and in
// the comment line, so that the call makes the font with its mapped characters.
TEST_F(CommandLineWindowTest, TheCopiedCallNamesTheMapsAndTheLimit) {
    convert(true, true);
    copyCommandLine();
    const QString command = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(
        command.contains(QStringLiteral("--map \"99=U+00B0\" --map \"100=U+2192@%1\"")
                             .arg(QString::fromStdString(DejaVu("DejaVuSansMono.ttf", 10).file))))
        << command.toStdString();
    EXPECT_TRUE(command.contains(QStringLiteral(" --max-bytes 50000 "))) << command.toStdString();
    // The comment is the call without the file it writes.
    const QString output = QStringLiteral(" -o Serif11.font");
    ASSERT_TRUE(command.endsWith(output));
    EXPECT_TRUE(memoBytes().startsWith("' " + command.chopped(output.size()).toUtf8() + "\r\n"))
        << memoBytes().left(300).toStdString();
    EXPECT_TRUE(memoBytes().contains(" ; U+2192\r\n")) << "the mapped line names its character";
    EXPECT_TRUE(runCopied() == memoBytes());
}

TEST_F(CommandLineWindowTest, NoCallForATextThatNoConversionWrote) {
    openWindow();
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    copyCommandLine();
    EXPECT_TRUE(dialogs.texts(DialogKind::Information).at(0).contains(QStringLiteral("Zuerst")));

    window.reset();
    dialogs.calls.clear();
    convert(false);
    // Set after the conversion, this known text shows whether the refused copy touches the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // Even an added comment line counts as a change by hand.
    widget<QPlainTextEdit>("Memo1")->appendPlainText(QStringLiteral("' von Hand"));
    copyCommandLine();
    EXPECT_TRUE(
        dialogs.texts(DialogKind::Information).at(0).contains(QStringLiteral("von Hand geändert")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
}

// The copied call is read alike by cmd.exe, PowerShell and a POSIX shell: a path with
// blanks, brackets and an apostrophe goes in double quotes, and a path no quoting keeps
// alike in all three is named instead of copied.
TEST_F(CommandLineWindowTest, TheCopiedCallQuotesForEveryShellOrNamesWhatCannotBe) {
    QTemporaryDir fonts;
    const struct {
        QString file;
        QString shown; // in the call or in the message
        bool copied;
    } cases[] = {
        {QStringLiteral("Tom's Font (2).ttf"),
         QStringLiteral("--font-file \"%1/Tom's Font (2).ttf\""), true},
        // (A long folder, such as Windows' temporary one, is shortened in the message.)
        {QStringLiteral("50%.ttf"), QStringLiteral("Keine Befehlszeile möglich: --font-file „"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QString path = fonts.filePath(c.file);
        FontSpec font = DejaVu("DejaVuSans.ttf", 9);
        QFile::copy(QString::fromStdString(font.file), path);
        font.file = path.toStdString();
        openWindow();
        chooseFont(font);
        layOutRange(40);
        click("Button7");
        setText("Edit12", QStringLiteral("Serif11"));
        click("Button8");
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        copyCommandLine();
        const QString shown = c.copied ? c.shown.arg(fonts.path()) : c.shown;
        if (c.copied) {
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(shown))
                << QGuiApplication::clipboard()->text().toStdString();
            EXPECT_TRUE(runCopied() == memoBytes());
        } else {
            ASSERT_EQ(dialogs.texts(DialogKind::Information).size(), 1u);
            const QString message = dialogs.texts(DialogKind::Information)[0];
            EXPECT_TRUE(message.startsWith(shown + fonts.path().left(2))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("“ enthält „%“"))) << message.toStdString();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
        }
        dialogs.calls.clear();
        window.reset();
    }
}

} // namespace
} // namespace zw
