// The window on the screens Windows users have, with text at 150 %: it opens whole on
// the screen, and every control of every page can be reached there, if need be by
// scrolling. The screen and the text size are the platform's, fixed when the
// application starts, so each case runs this test binary again on an offscreen screen
// of that size (offscreen's "configfile") with QT_FONT_DPI=144.

#include "window_test.h"

#include "ui/font_chooser_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace zw {
namespace {

constexpr const char* kChildVariable = "ZW_SCREEN_FIT_CHILD";

struct ScreenCase {
    int width; // the screen's pixels
    int height;
    int fontDpi; // 144: text at 150 %
    // Windows at 150 %: every size scaled by 1.5, so the window sees a screen of two
    // thirds the pixels and text of its usual size. Else text alone is at 150 %, as
    // QT_FONT_DPI=144 gives it on a Linux desktop.
    bool scaled;
};

// The controls a user works with: what has to be reachable.
bool IsControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// A control is reachable when, after every scroll area around it has scrolled to it,
// the part of it that matters lies inside the window and inside every viewport around
// it: a button or a field whole, a grid or a text at least a good corner of it.
std::string Unreachable(QWidget* window, QWidget* control) {
    const bool large = qobject_cast<QAbstractItemView*>(control) != nullptr ||
                       qobject_cast<QPlainTextEdit*>(control) != nullptr;
    QRect needed = control->rect();
    if (large) {
        needed.setSize(needed.size().boundedTo(QSize(60, 40)));
    }
    // Scrolled as the scroll bars let a user scroll: the whole of what is needed.
    for (QWidget* up = control->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            const QPoint centre = control->mapTo(area->widget(), needed.center());
            area->ensureVisible(centre.x(), centre.y(), needed.width() / 2 + 1,
                                needed.height() / 2 + 1);
        }
    }
    QApplication::processEvents();
    QRect seen = needed;
    for (QWidget* up = control; up != window; up = up->parentWidget()) {
        QWidget* parent = up->parentWidget();
        seen.translate(up->pos());
        seen &= parent->rect();
    }
    const QRect wanted = needed.translated(control->mapTo(window, QPoint(0, 0)));
    // The tab widget sets its corner a pixel above its own top edge; a border line cut
    // off leaves the control in reach.
    if (seen.width() >= wanted.width() - 1 && seen.height() >= wanted.height() - 1) {
        return {};
    }
    const QString name = !control->objectName().isEmpty() ? control->objectName()
                         : !control->accessibleName().isEmpty()
                             ? control->accessibleName()
                             : QString::fromLatin1(control->metaObject()->className());
    return name.toStdString() + " at " + std::to_string(wanted.x()) + "," +
           std::to_string(wanted.y()) + " " + std::to_string(wanted.width()) + "x" +
           std::to_string(wanted.height()) + ", seen " + std::to_string(seen.width()) + "x" +
           std::to_string(seen.height());
}

class ScreenFitTest : public WindowTest {
  protected:
    // In the child: the window on the screen it was started on.
    void checkOnThisScreen() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        openWindow();
        QApplication::processEvents();
        const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(minimum.width(), available.width());
        EXPECT_LE(minimum.height(), available.height());
        EXPECT_TRUE(available.contains(window->frameGeometry()))
            << "window at " << window->frameGeometry().x() << "," << window->frameGeometry().y()
            << " " << window->frameGeometry().width() << "x" << window->frameGeometry().height()
            << " on a screen of " << available.width() << "x" << available.height();
        auto* pages = widget<QTabWidget>("PageControl1");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            std::vector<std::string> unreachable;
            for (QWidget* control : window->findChildren<QWidget*>()) {
                if (!IsControl(control) || !control->isVisible() ||
                    control->window() != window.get()) {
                    continue;
                }
                if (std::string why = Unreachable(window.get(), control); !why.empty()) {
                    unreachable.push_back(why);
                }
            }
            EXPECT_EQ(unreachable, std::vector<std::string>{})
                << "page " << pages->tabText(page).toStdString();
        }

        // The manual opens within the screen, its "Schließen" in sight.
        window->Betriebsanleitung1Click();
        auto* manual = window->findChild<QDialog*>(QStringLiteral("Betriebsanleitung"));
        ASSERT_NE(manual, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manual));
        EXPECT_LE(manual->frameGeometry().height(), available.height());
        EXPECT_LE(manual->frameGeometry().width(), available.width());
        manual->close();

        // The font chooser opens whole on the screen too, "OK" and "Abbrechen" in sight;
        // its rows scroll where the screen is too low for them.
        FontChooserDialog chooser(DejaVu("DejaVuSans.ttf", 12), {"DejaVu Sans"}, window.get());
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        QApplication::processEvents();
        EXPECT_LE(chooser.frameGeometry().height(), available.height());
        std::vector<std::string> cut;
        for (QAbstractButton* button : chooser.findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->window() == &chooser) {
                if (std::string why = Unreachable(&chooser, button); !why.empty()) {
                    cut.push_back(why);
                }
            }
        }
        EXPECT_EQ(cut, std::vector<std::string>{}) << "font chooser";
    }
};

TEST_F(ScreenFitTest, TheWindowFitsSmallScreensWithTextAt150Percent) {
#ifdef _WIN32
    GTEST_SKIP() << "the screens are made by Qt's offscreen platform, which the Windows build "
                    "of Qt has not";
#endif
    if (qEnvironmentVariableIsSet(kChildVariable)) {
        // Text at 150 %: the window's 8 points are 16 pixels high, or all is scaled.
        const bool scaled = qEnvironmentVariable("QT_ENABLE_HIGHDPI_SCALING") != "0";
        const bool large = qEnvironmentVariable("QT_FONT_DPI") == "144";
        QFont eightPoints = QApplication::font();
        eightPoints.setPointSize(8);
        EXPECT_EQ(QFontInfo(eightPoints).pixelSize(), large && !scaled ? 16 : 11);
        EXPECT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(),
                  large && scaled ? 1.5 : 1.0);
        checkOnThisScreen();
        if (!large) {
            // Where the screen has room for it, the size the layout was drawn for.
            EXPECT_EQ(window->size(), QSize(986, 602));
        }
        return;
    }
    // QT_FONT_DPI=144 on a desktop of 1280 x 720 pixels, as a user tried it: 853 x 480
    // of the window's pixels. Windows at 150 % on the common screens. Text at 150 %
    // alone, without the rest scaled. The size the layout was drawn for, with room.
    const ScreenCase cases[] = {{1280, 720, 144, true},  {1920, 1080, 144, true},
                                {1366, 768, 144, true},  {1280, 720, 144, false},
                                {1366, 768, 144, false}, {1366, 768, 96, false}};
    for (const ScreenCase& screen : cases) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " at " +
                     std::to_string(screen.fontDpi) + " dpi" + (screen.scaled ? ", scaled" : ""));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        WriteAll(config, QStringLiteral(R"({"screens": [{"name": "small", "x": 0, "y": 0, )"
                                        R"("width": %1, "height": %2}]})")
                             .arg(screen.width)
                             .arg(screen.height)
                             .toUtf8());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") + config);
        environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(screen.fontDpi));
        environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"),
                           screen.scaled ? QStringLiteral("1") : QStringLiteral("0"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ScreenFitTest.*")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

} // namespace
} // namespace zw
