// The window right after start-up: which commands can be used, what the character
// tables hold, what is never shown, and the menu.

#include "version.h"
#include "window_test.h"

#include "ui/cell_grid_model.h"
#include "ui/cell_grid_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>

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

TEST_F(StartUpTest, TitleSizeAndFirstPage) {
    openWindow();
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Zeichenwerk für BASCOM AVR — Stand " ZW_RELEASE_DATE
                             " — Version " ZW_VERSION));
    EXPECT_EQ(window->size(), QSize(986, 602));
    EXPECT_EQ(widget<QTabWidget>("PageControl1")->currentWidget(), widget<QWidget>("TabSheet1"));
}

// Qt's own dialogs (colour chooser, file chooser, standard buttons) speak the window's
// language.
TEST_F(StartUpTest, QtsOwnTextsAreGerman) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"),
              QStringLiteral("Farbauswahl"));
}

TEST_F(StartUpTest, MenuNoticesAreShownAsPlainMessages) {
    openWindow();
    widget<QAction>("Betriebsanleitung1")->trigger();
    widget<QAction>("Kontakt1")->trigger();
    const auto messages = dialogs.texts(DialogKind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Betriebsanleitung als pdf-File\nwurde via Email gesendet.\n\n"
                       "Wenn Sie eine neue Anleitung wünschen,\n"
                       "erhalten Sie die auf Anfrage via Email unter:\n\n")))
        << messages[0].toStdString();
    EXPECT_GT(messages[0].section(QLatin1Char('\n'), 6).size(), 0) << "the support address";
    EXPECT_EQ(messages[1].count(QLatin1Char('\n')), 2) << "contact details on three lines";
    EXPECT_EQ(dialogs.calls.size(), 2u);
}

TEST_F(StartUpTest, BeendenClosesTheWindow) {
    openWindow();
    widget<QAction>("Beenden1")->trigger();
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace zw
