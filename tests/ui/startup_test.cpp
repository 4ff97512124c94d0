// The window right after start-up: which commands can be used, what the character
// tables hold, what is never shown, and the menu.

#include "version.h"
#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest/QTest>

#include <algorithm>

namespace zw {
namespace {

struct ControlState {
    const char* name;
    bool enabled;
};

class StartUpTest : public WindowTest {};

TEST_F(StartUpTest, OnlyFontChoiceStartAndSavingCanBeUsed) {
    openWindow();
    const ControlState states[] = {
        {"Button2", true},      {"Button7", true},     {"Button10", true},
        {"Edit12", true},       {"StringGrid1", true}, {"StringGrid3", true},
        {"StringGrid4", true},  {"Memo1", true},       {"GroupBox1", true},
        {"GroupBox2", true},    {"GroupBox3", true},   {"GroupBox5", true},
        {"GroupBox6", true},    {"GroupBox7", true},   {"ProgressBar1", true},
        {"StringGrid2", false}, {"SpinEdit1", false},  {"SpinEdit2", false},
        {"Button6", false},     {"Button8", false},    {"RadioGroup1", false},
        {"Button11", false},    {"Button12", false},   {"Button13", false},
        {"Button14", false},    {"Edit1", false},      {"Edit2", false},
        {"Edit3", false},       {"Edit4", false},      {"Edit5", false},
        {"Edit7", false},       {"Edit8", false},      {"Edit9", false},
        {"Edit13", false},      {"Edit14", false},
    };
    for (const ControlState& state : states) {
        EXPECT_EQ(enabled(state.name), state.enabled) << state.name;
    }
}

TEST_F(StartUpTest, AnsiAndRangeTablesHoldEveryCodeWithItsCharacter) {
    openWindow();
    for (const char* name : {"StringGrid2", "StringGrid3"}) {
        const QAbstractItemModel* model = widget<CellGridView>(name)->model();
        ASSERT_EQ(model->columnCount(), 224) << name;
        ASSERT_EQ(model->rowCount(), 1) << name << ": the code row is a header";
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("32")) << name;
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral(" ")) << name;
        EXPECT_EQ(model->headerData(223, Qt::Horizontal).toString(), QStringLiteral("255")) << name;
        EXPECT_EQ(model->index(0, 223).data().toString(), QStringLiteral("ÿ")) << name;
        EXPECT_EQ(model->index(0, 128 - 32).data().toString(), QStringLiteral("€")) << name;
        EXPECT_FALSE(model->index(0, '*' - 32).data(CellGridModel::InkRole).toBool())
            << name << ": the asterisk is a character here, not ink";
    }
    EXPECT_EQ(window->ansiTable().cell(223, 1), "\xFF");
    EXPECT_EQ(window->rangeTable().cell(223, 1), "\xFF");
    EXPECT_FALSE(window->italicFlag());
}

TEST_F(StartUpTest, HiddenButtonsAndTheAnalysisTableAreNeverShown) {
    openWindow();
    for (const char* name :
         {"Button1", "Button3", "Button4", "Button5", "Button9", "StringGrid5", "Label17"}) {
        const QWidget* hidden = widget<QWidget>(name);
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible()) << name;
    }
    widget<QTabWidget>("PageControl1")->setCurrentIndex(1);
    EXPECT_FALSE(widget<QWidget>("StringGrid5")->isVisible());
    EXPECT_TRUE(widget<QWidget>("StringGrid4")->isVisible());
}

// The memo's fixed font and the analysis table's model come after the window's first
// picture, which does not show them; they must come all the same.
TEST_F(StartUpTest, WhatTheFirstPictureDoesNotShowIsSetUpOnceItIsPainted) {
    openWindow();
    QApplication::processEvents(QEventLoop::AllEvents, 1000);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    EXPECT_EQ(widget<QWidget>("Memo1")->font(), fixed);
    EXPECT_NE(widget<QWidget>("Memo1")->font(), window->font());
    const auto* analysis = widget<CellGridView>("StringGrid5");
    ASSERT_NE(analysis->gridModel(), nullptr);
    EXPECT_EQ(&analysis->gridModel()->grid(), &window->analysisTable());
    EXPECT_EQ(analysis->model()->columnCount(), 2) << "Original and Geändert";
    EXPECT_EQ(analysis->font().pixelSize(), 12);
}

TEST_F(StartUpTest, TitleSizeAndFirstPage) {
    openWindow();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Zeichenwerk für BASCOM AVR — Stand " ZW_RELEASE_DATE
                             " — Version " ZW_VERSION));
#ifdef _WIN32
    // Windows' fonts are wider than the desktop's the layout was drawn with: the window
    // is as large as its pages' controls need, within the screen.
    EXPECT_GE(window->width(), 986);
    EXPECT_GE(window->height(), 602);
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()));
#else
    // The size the layout was drawn for, narrower on a screen too narrow for it (the
    // offscreen screen is 800 pixels wide; ScreenFitTest tries wider ones).
    EXPECT_EQ(window->height(), 602);
    EXPECT_LT(window->width(), 986);
#endif
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentWidget(), widget<QWidget>("TabSheet1"));
}

// Qt's own dialogs (colour chooser, file chooser, standard buttons) speak the window's
// language.
TEST_F(StartUpTest, QtsOwnTextsAreGerman) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"),
              QStringLiteral("Farbauswahl"));
    // The columns of the file choosers.
    EXPECT_EQ(QCoreApplication::translate("QFileSystemModel", "Date Modified"),
              QStringLiteral("Änderungsdatum"));
}

// F1 opens the manual beside the window, not modal: German, naming every page of the
// window and the preview's controls, scrolled by the keyboard, closed by Escape, and
// opened again by F1 as the same window.
TEST_F(StartUpTest, F1OpensTheManualInAWindowOfItsOwn) {
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(dialogs.calls.size(), 0u) << "no message box";
    auto* manual = window->findChild<QTextBrowser*>(QStringLiteral("ManualText"));
    ASSERT_NE(manual, nullptr);
    QWidget* manualWindow = manual->window();
    ASSERT_TRUE(manualWindow->isVisible());
    EXPECT_NE(manualWindow, window.get());
    EXPECT_FALSE(manualWindow->isModal());
    EXPECT_EQ(manual->accessibleName(), QStringLiteral("Betriebsanleitung"));

    const QString text = manual->toPlainText();
    auto* pages = widget<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        EXPECT_TRUE(text.contains(pages->tabText(page))) << pages->tabText(page).toStdString();
    }
    for (const char* named :
         {"Zeichen in Originalgröße", "Font auswählen", "Start", "Konvertieren (ohne Speichern)",
          "Hinweise:", "Speichern unter",
          "Anzeige:", "Darstellung:", "Beispieltext:", "Alle Zeichen:", "Übernehmen", "F1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(named))) << named;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Email"))) << "nothing is sent";

    QApplication::setActiveWindow(manualWindow);
    manual->setFocus();
    QScrollBar* bar = manual->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the manual is longer than its window";
    QTest::keyClick(manual, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(manual, Qt::Key_Escape);
    EXPECT_FALSE(manualWindow->isVisible());

    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_TRUE(manualWindow->isVisible());
    EXPECT_EQ(window->findChildren<QTextBrowser*>().size(), 1);
}

// The window's manual is made from the manual page when the program is built: every
// heading of the page is one of the manual's, in the same order, and every line of the
// page's text is in the manual.
TEST_F(StartUpTest, TheWindowsManualIsTheManualPage) {
    QFile page(QStringLiteral(ZW_MANUAL_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'));
    openWindow();
    widget<QAction>("Betriebsanleitung1")->trigger();
    const QString text =
        window->findChild<QTextBrowser*>(QStringLiteral("ManualText"))->toPlainText();
    // The page's own escapes, as the manual shows them.
    const auto shown = [](QString line) {
        return line.replace(QStringLiteral("\\(Bq"), QStringLiteral("„"))
            .replace(QStringLiteral("\\(lq"), QStringLiteral("“"))
            .replace(QStringLiteral("\\(->"), QStringLiteral("→"))
            .replace(QStringLiteral("\\-"), QStringLiteral("-"));
    };
    qsizetype from = 0;
    int headings = 0;
    for (const QString& line : lines) {
        static const QRegularExpression heading(QStringLiteral("^\\.S[HS] \"?([^\"]*)\"?$"));
        if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch()) {
            const qsizetype at = text.indexOf(shown(match.captured(1)), from);
            EXPECT_GE(at, 0) << line.toStdString();
            from = std::max(from, at);
            ++headings;
        } else if (!line.startsWith(QLatin1Char('.')) && !line.isEmpty()) {
            // Lines are joined to paragraphs: each line's words stay together.
            EXPECT_TRUE(text.simplified().contains(shown(line).simplified())) << line.toStdString();
        }
    }
    EXPECT_GE(headings, 8);
}

// Kontakt says where the project lives, and says plainly what it does not have.
TEST_F(StartUpTest, KontaktSaysWhereTheProjectLives) {
    openWindow();
    widget<QAction>("Kontakt1")->trigger();
    const auto messages = dialogs.texts(DialogKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("keine Web-Adresse")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("README.md"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Hilfe › Betriebsanleitung (F1)")));
    EXPECT_FALSE(messages[0].contains(QStringLiteral("http"))) << "no address made up";
    EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(StartUpTest, BeendenClosesTheWindow) {
    openWindow();
    widget<QAction>("Beenden1")->trigger();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace zw
