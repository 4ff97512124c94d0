// The window program's start: a font text named on the command line (as Windows'
// "Öffnen mit" names it) is opened once the window is up, as "Font öffnen…" opens one;
// a file that is no font text is refused in a message over the window; only the first
// chooser is answered so.

#include "app/window/window_program.h"

#include "window_test.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <string>

namespace zw {
namespace {

// A font text of one band and one column, codes 32..255.
QByteArray SmallFontText() {
    std::string text = "klein:\r\n$asm\r\n.db 1,1,1,0\r\n";
    for (int code = 32; code <= 255; ++code) {
        text += ".db " + std::to_string(code % 2) + "\r\n";
    }
    return QByteArray::fromStdString(text + "$end asm\r\n");
}

QApplication& App() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// What a modal dialog showed, and the window it was shown over.
struct Shown {
    QString text;
    QWidget* parent = nullptr;
    bool fileDialog = false;
};

// Runs the event loop until a modal dialog opens (closing it, and telling what it was)
// or `waitMs` passed.
Shown RunUntilModal(int waitMs) {
    Shown shown;
    bool closed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || closed) {
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown.text = box->text();
        }
        shown.fileDialog = qobject_cast<QFileDialog*>(modal) != nullptr;
        shown.parent = modal->parentWidget();
        closed = true;
        modal->close();
    });
    poll.start();
    QElapsedTimer waited;
    waited.start();
    while (!closed && waited.elapsed() < waitMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    poll.stop();
    // Whatever the dialog's closing set off.
    QCoreApplication::processEvents();
    return shown;
}

class WindowProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        WriteAll(path, bytes);
        return path;
    }
    static QString memoOf(WindowProgram& program) {
        return program.window().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    }
    static QString pathOf(WindowProgram& program) {
        return program.window().findChild<QLineEdit*>(QStringLiteral("Edit9"))->text();
    }

    QTemporaryDir folder;
};

TEST_F(WindowProgramTest, AFontTextNamedAtStartIsOpenedOnceTheWindowIsUp) {
    const QString path = write(QStringLiteral("Öffnen mit.font"), SmallFontText());
    WindowProgram program(App(), path);
    // Nothing is read before the event loop runs.
    EXPECT_EQ(memoOf(program), QString());
    const Shown shown = RunUntilModal(500);
    EXPECT_EQ(shown.text.toStdString(), "") << "no message expected";
    EXPECT_FALSE(shown.fileDialog) << "the start file needs no chooser";
    EXPECT_TRUE(memoOf(program).startsWith(QStringLiteral("klein:\n$asm\n.db 1,1,1,0\n")))
        << memoOf(program).left(80).toStdString();
    EXPECT_EQ(pathOf(program), QFileInfo(path).absoluteFilePath());
    auto* pages = program.window().findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("TabSheet4"));
}

TEST_F(WindowProgramTest, OnlyTheFirstChooserIsAnsweredWithTheStartFile) {
    const QString path = write(QStringLiteral("start.font"), SmallFontText());
    WindowProgram program(App(), path);
    RunUntilModal(200);
    ASSERT_EQ(pathOf(program), QFileInfo(path).absoluteFilePath());
    Shown shown;
    QTimer::singleShot(0, [&shown] { shown = RunUntilModal(5000); });
    program.window().findChild<QAction*>(QStringLiteral("FontOeffnen1"))->trigger();
    EXPECT_TRUE(shown.fileDialog) << "the second open asks with the chooser";
    EXPECT_EQ(shown.parent, &program.window());
    EXPECT_EQ(pathOf(program), QFileInfo(path).absoluteFilePath());
}

TEST_F(WindowProgramTest, AFileNamedAtStartThatIsNoFontTextIsRefusedOverTheWindow) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"liesmich.txt", QByteArray("Nur ein Text.\r\n"), "ist kein BASCOM-Fonttext"},
        {"fehlt.font", QByteArray(), "fehlt.font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = folder.filePath(QString::fromUtf8(c.name));
        if (!c.bytes.isEmpty()) {
            path = write(QString::fromUtf8(c.name), c.bytes);
        }
        WindowProgram program(App(), path);
        const Shown shown = RunUntilModal(5000);
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.said))) << shown.text.toStdString();
        EXPECT_EQ(shown.parent, &program.window());
        EXPECT_EQ(memoOf(program), QString());
        EXPECT_EQ(pathOf(program), QString());
    }
}

TEST_F(WindowProgramTest, WithoutAFileNamedNothingIsOpened) {
    WindowProgram program(App(), QString());
    const Shown shown = RunUntilModal(200);
    EXPECT_FALSE(shown.fileDialog);
    EXPECT_EQ(shown.text, QString());
    EXPECT_EQ(memoOf(program), QString());
}

// The menu bar's overflow button gets its icon when it is first drawn: then it is the
// style's own, in each size and mode, as it was when the style gave it at once.
TEST_F(WindowProgramTest, TheMenuBarsOverflowButtonShowsTheStylesOwnIcon) {
    WindowProgram program(App(), QString());
    auto* overflow = program.window().menuBar()->findChild<QToolButton*>(
        QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    QStyleOption option;
    option.direction = QGuiApplication::layoutDirection();
    const QIcon own =
        QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    ASSERT_FALSE(own.isNull());
    EXPECT_FALSE(overflow->icon().isNull());
    for (const int side : {8, 16, 32}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            SCOPED_TRACE(side);
            const QImage expected = own.pixmap(side, mode).toImage();
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(overflow->icon().pixmap(side, mode).toImage(), expected);
            EXPECT_EQ(overflow->icon().actualSize(QSize(side, side), mode),
                      own.actualSize(QSize(side, side), mode));
        }
    }
}

} // namespace
} // namespace zw
