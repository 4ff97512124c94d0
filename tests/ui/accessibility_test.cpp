// Every control a user can see has a name for assistive technology, and no two controls
// of one window share a name: a screen reader, or a test driving the window from outside,
// tells them apart by it.

#include "window_test.h"

#include "capture/installed_fonts.h"
#include "support/bdf_font.h"
#include "support/font_collection.h"
#include "support/scratch_folder.h"
#include "ui/font_chooser_dialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QtTest/QTest>

#include <filesystem>
#include <map>
#include <vector>

namespace zw {
namespace {

// The controls a user works with or reads a value from, and anything else the Tab key
// stops at (a scroll area around a picture is a stop of its own); labels and group boxes
// are what names them.
bool IsControl(const QWidget* widget) {
    return (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0) ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QProgressBar*>(widget) != nullptr ||
           widget->objectName() == QStringLiteral("PaintBox1");
}

// "name: control" for every unnamed control and every name given twice.
std::vector<std::string> NamingFaults(const QWidget& window) {
    std::vector<std::string> faults;
    std::map<QString, QString> named;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !IsControl(widget) ||
            qobject_cast<const QLineEdit*>(widget->parentWidget()) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) != nullptr ||
            qobject_cast<const QComboBox*>(widget->parentWidget()) != nullptr ||
            qobject_cast<const QAbstractItemView*>(widget->parentWidget()) != nullptr) {
            // a spin box's own line edit, or a table's header, is part of the control
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString name =
            accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
        const QString what = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        // On this desktop a combo box's name is its value; what names it is the label
        // that labels it.
        const auto* combo = qobject_cast<const QComboBox*>(widget);
        if (combo != nullptr && accessible->relations(QAccessible::Label).isEmpty()) {
            faults.push_back("no label: " + what.toStdString());
        } else if (name.trimmed().isEmpty()) {
            faults.push_back("unnamed: " + what.toStdString());
        } else if (const auto [at, fresh] = named.emplace(name, what); !fresh) {
            faults.push_back("\"" + name.toStdString() + "\": " + at->second.toStdString() +
                             " and " + what.toStdString());
        }
    }
    return faults;
}

class AccessibilityTest : public WindowTest {};

TEST_F(AccessibilityTest, EveryControlOfEveryPageHasAName) {
    openWindow();
    auto* pages = widget<QTabWidget>("PageControl1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        EXPECT_EQ(NamingFaults(*window), std::vector<std::string>{}) << "page " << page;
    }
}

// The menu's commands by key: F1 the manual, Ctrl+S saving, Ctrl+Q the end.
TEST_F(AccessibilityTest, TheMenusCommandsHaveTheirKeys) {
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* manual = window->findChild<QWidget*>(QStringLiteral("Betriebsanleitung"));
    ASSERT_NE(manual, nullptr) << "the operating manual";
    EXPECT_TRUE(manual->isVisible());
    manual->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A memo that is no font text: saving it is asked about first.
    setMemo(QStringLiteral("x"));
    dialogs.confirmAnswers.push_back(true);
    dialogs.saveAnswers.push_back(std::nullopt);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.calls.back().kind, DialogKind::Save);
    // The memo was not saved: closing asks, and the test lets it go.
    dialogs.saveChangesAnswers.push_back(SaveChangesAnswer::Discard);
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible()) << "closed";
}

// The entries that open a chooser say so the same way: one "…" right after the word.
TEST_F(AccessibilityTest, MenuEntriesWriteTheirEllipsisOneWay) {
    openWindow();
    for (const char* name : {"FontOeffnen1", "SpeichernUnter1"}) {
        EXPECT_TRUE(widget<QAction>(name)->text().endsWith(QStringLiteral("…"))) << name;
    }
    for (const QAction* action : window->findChildren<QAction*>()) {
        const QString text = action->text();
        EXPECT_FALSE(text.contains(QStringLiteral("...")) || text.contains(QStringLiteral(" …")))
            << text.toStdString();
    }
}

// Also with a bitmap family, whose size field offers its strikes.
// (Windows has no fonts installed for one process alone, as fontconfig's application
// fonts are: there only the outline family.)
TEST_F(AccessibilityTest, EveryControlOfTheFontChooserHasAName) {
    const testing::ScratchFolder folder("zw-named");
    std::vector<const char*> families = {"DejaVu Sans"};
#ifndef _WIN32
    testing::BdfFont bitmap = testing::FullCellBdfFont();
    bitmap.family = "Zw Benannt";
    testing::WriteBdf((folder.path() / "benannt.bdf").string(), bitmap);
    ASSERT_TRUE(testing::InstallForThisProcess((folder.path() / "benannt.bdf").string()));
    families.push_back("Zw Benannt");
#endif
    for (const char* family : families) {
        FontSpec start;
        start.family = family;
        FontChooserDialog chooser(start, InstalledFamilies());
        chooser.show();
        EXPECT_EQ(NamingFaults(chooser), std::vector<std::string>{}) << family;
    }
}

} // namespace
} // namespace zw
