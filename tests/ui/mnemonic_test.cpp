// Alt and a letter reach every menu, button and labelled field, as on Windows: each has
// its letter, no two share one on a page or in a dialog, and a label's letter moves the
// focus to its field.

#include "window_test.h"

#include "ui/font_chooser_dialog.h"
#include "ui/warning_list.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QTest>

#include <map>

namespace zw {
namespace {

// The letter after the "&" of a caption, lower case; nothing without one.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&')) {
                return text[i + 1].toLower();
            }
            ++i;
        }
    }
    return {};
}

// A label of a form row whose field takes no focus (a sample to look at) needs no
// letter; any other label with a colon names a field.
bool LabelsAField(QLabel& label) {
    for (QFormLayout* form : label.parentWidget()->findChildren<QFormLayout*>()) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getWidgetPosition(&label, &row, &role);
        if (row >= 0) {
            const QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            return field == nullptr || field->widget() == nullptr ||
                   field->widget()->focusPolicy() != Qt::NoFocus;
        }
    }
    return true;
}

// What is wrong with the letters of the controls in sight in `root`, `also` (the menu
// bar's) counted with them: a caption without a letter, a label without its field, a
// letter used twice.
std::vector<std::string> MnemonicFaults(QWidget& root, const std::vector<QString>& also = {}) {
    std::vector<std::string> faults;
    std::map<QChar, QString> used;
    const auto take = [&](const QString& caption) {
        const QChar letter = Mnemonic(caption);
        if (letter.isNull()) {
            faults.push_back("no letter: " + caption.toStdString());
            return;
        }
        if (const auto [at, fresh] = used.emplace(letter, caption); !fresh) {
            faults.push_back("twice " + QString(letter).toStdString() + ": " +
                             at->second.toStdString() + " / " + caption.toStdString());
        }
    };
    for (const QString& caption : also) {
        take(caption);
    }
    for (QWidget* control : root.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &root) {
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The four shift buttons of the glyph editor show arrows, not words.
            if (!button->text().isEmpty() && button->text().at(0).isLetter()) {
                take(button->text());
            }
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->buddy() != nullptr) {
                take(label->text());
            } else if (label->text().endsWith(QLatin1Char(':')) && LabelsAField(*label)) {
                faults.push_back("label without its field: " + label->text().toStdString());
            }
        }
    }
    return faults;
}

class MnemonicTest : public WindowTest {};

TEST_F(MnemonicTest, EveryPageHasALetterForEachControlAndNoLetterTwice) {
    openWindow();
    std::vector<QString> menus;
    for (QAction* menu : window->menuBar()->actions()) {
        menus.push_back(menu->text());
    }
    // "Hinweise:" shows only with warnings of a run.
    auto* warnings = window->findChild<WarningList*>();
    warnings->showWarnings({RunWarning{RunWarning::Kind::SizeFieldOverflow, {}, "Zu groß."}},
                           CodePage::of(CodePageId::Windows1252));
    auto* pages = widget<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(warnings->isVisible(), pages->widget(page) == widget<QWidget>("TabSheet2"));
        EXPECT_EQ(MnemonicFaults(*window, menus), std::vector<std::string>{})
            << "page " << pages->tabText(page).toStdString();
    }
    for (QAction* menu : window->menuBar()->actions()) {
        std::vector<std::string> faults;
        std::map<QChar, QString> used;
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator()) {
                continue;
            }
            const QChar letter = Mnemonic(item->text());
            if (letter.isNull() || !used.emplace(letter, item->text()).second) {
                faults.push_back(item->text().toStdString());
            }
        }
        EXPECT_EQ(faults, std::vector<std::string>{}) << menu->text().toStdString();
    }
}

TEST_F(MnemonicTest, TheFontChooserHasALetterForEachControlAndNoLetterTwice) {
    FontChooserDialog dialog(DejaVu("DejaVuSans.ttf", 12), {"DejaVu Sans"});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(MnemonicFaults(dialog), std::vector<std::string>{});
}

// The letters do what they say: Alt+D opens "Datei", a label's letter puts the focus
// into its field, a button's letter presses it.
TEST_F(MnemonicTest, AltAndALetterOpenTheMenuAndReachTheField) {
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* pages = widget<QTabWidget>("PageControl1");
    pages->setCurrentWidget(widget<QWidget>("TabSheet4"));
    QApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), widget<QWidget>("MemoBeispiel"))
        << "Alt+B: Beispieltext";

    pages->setCurrentWidget(widget<QWidget>("TabSheet2"));
    QApplication::processEvents();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // A button's letter presses it as a click does, shown pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs.calls.empty(); }, 2000));
    EXPECT_EQ(dialogs.texts(DialogKind::Information),
              std::vector<QString>{QStringLiteral("Bitte zuerst einen Font auswählen.")})
        << "Alt+S: Start";

    QMenu* file = window->menuBar()->actions().constFirst()->menu();
    QTest::keyClick(window.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 2000)) << "Alt+D: Datei";
    file->close();
}

} // namespace
} // namespace zw
