// The focus stays where the user had it: a run of "Start" switches controls off and on
// again, and must not hand the focus to a field whose text a key would then replace.

#include "window_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest/QTest>

namespace zw {
namespace {

class FocusWindowTest : public WindowTest {};

TEST_F(FocusWindowTest, AfterStartTheFocusIsWhereTheUserWas) {
    openWindowWithFakeFont(FakeFont{});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    chooseFont(std::nullopt);
    layOutRange(40);
    showPage("TabSheet2");
    auto* start = widget<QPushButton>("Button7");
    start->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(start->hasFocus());

    QTest::keyClick(start, Qt::Key_Space);
    ASSERT_TRUE(enabled("Button11")) << "the run has ended";
    EXPECT_EQ(QApplication::focusWidget(), start);
    auto* label = widget<QLineEdit>("Edit12");
    EXPECT_FALSE(label->hasSelectedText());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(label->text(), QStringLiteral("MyFont8x16")) << "a key typed after Start";

    // Alt+S from "Bis:": "Start" runs, and the focus is back in "Bis:", its number not
    // selected for the next key to replace.
    auto* to = widget<QSpinBox>("SpinEdit2");
    to->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::AltModifier);
    // The letter presses the button as a click does, shown pressed for a moment first.
    QTest::qWait(400);
    ASSERT_TRUE(enabled("Button11"));
    EXPECT_EQ(QApplication::focusWidget(), to);
    EXPECT_FALSE(to->findChild<QLineEdit*>()->hasSelectedText());
    EXPECT_FALSE(label->hasSelectedText());
}

} // namespace
} // namespace zw

namespace zw {
namespace {

// Ctrl+Tab and Ctrl+PgDn turn the pages from any control, a grid too, and Ctrl+Shift+Tab
// and Ctrl+PgUp turn them back, as in a Windows dialog with tabs.
TEST_F(FocusWindowTest, CtrlTabAndCtrlPageDownTurnThePagesFromAField) {
    openWindowWithFakeFont(FakeFont{});
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    chooseFont(std::nullopt);
    auto* pages = widget<QTabWidget>("PageControl1");
    const struct {
        Qt::Key forward;
        Qt::Key back;
        Qt::KeyboardModifiers backModifiers;
    } keys[] = {{Qt::Key_Tab, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                {Qt::Key_PageDown, Qt::Key_PageUp, Qt::ControlModifier}};
    for (const auto& key : keys) {
        pages->setCurrentIndex(0);
        auto* field = widget<QWidget>("StringGrid2");
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClick(field, key.forward, Qt::ControlModifier);
        EXPECT_EQ(pages->currentIndex(), 1);
        QTest::keyClick(QApplication::focusWidget(), key.back, key.backModifiers);
        EXPECT_EQ(pages->currentIndex(), 0);
    }
}

} // namespace
} // namespace zw
