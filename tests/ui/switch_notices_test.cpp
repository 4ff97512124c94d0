// The notices of a run's switched controls wait for the window's next picture: a switch
// undone before it tells nothing and leaves the screen as it is, one that stays is told
// and painted; the controls themselves are switched at once.

#include "ui/run_view.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>

namespace zw {
namespace {

// Counts the switch notices each watched widget gets.
class NoticeCounter : public QObject {
  public:
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int operator[](QObject* widget) const {
        const auto found = counts_.find(widget);
        return found == counts_.end() ? 0 : found->second;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            ++counts_[watched];
        }
        return false;
    }

  private:
    std::map<QObject*, int> counts_;
};

class SwitchNoticesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("Start"), &window);
        other = new QPushButton(QStringLiteral("Anderes"), &window);
        group = new QGroupBox(QStringLiteral("Gruppe"), &window);
        radio = new QRadioButton(QStringLiteral("Dezimal"), group);
        (new QVBoxLayout(group))->addWidget(radio);
        layout->addWidget(button);
        layout->addWidget(other);
        layout->addWidget(group);
        for (QWidget* widget : QList<QWidget*>{button, other, group, radio}) {
            counter.watch(widget);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
    }

    // Once the window has painted what it was left: its picture on the screen against
    // the window painted whole as it is.
    bool screenShowsWindow() {
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        const QImage truth = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage screen = window.screen()
                                  ->grabWindow(window.winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32)
                                  .copy(QRect(QPoint(0, 0), truth.size()));
        return screen == truth;
    }

    QWidget window;
    QPushButton* button = nullptr;
    QPushButton* other = nullptr;
    QGroupBox* group = nullptr;
    QRadioButton* radio = nullptr;
    NoticeCounter counter;
};

TEST_F(SwitchNoticesTest, ASwitchUndoneBeforeThePictureTellsNothing) {
    {
        const SwitchNotices notices({button, group});
        button->setEnabled(false);
        group->setEnabled(false);
        EXPECT_FALSE(button->isEnabled()) << "switched at once";
        EXPECT_FALSE(radio->isEnabled()) << "with the group";
        button->setEnabled(true);
        group->setEnabled(true);
    }
    for (QObject* widget : QList<QObject*>{button, group, radio}) {
        EXPECT_EQ(counter[widget], 0) << widget->metaObject()->className();
    }
    EXPECT_TRUE(radio->isEnabled());
    EXPECT_TRUE(screenShowsWindow());
}

TEST_F(SwitchNoticesTest, ASwitchThatStaysIsToldOnceAtTheEndAndPainted) {
    {
        const SwitchNotices notices({button, group});
        button->setEnabled(false);
        button->setEnabled(true);
        button->setEnabled(false);
        group->setEnabled(false);
        EXPECT_EQ(counter[button], 0) << "not before the end";
    }
    EXPECT_EQ(counter[button], 1);
    EXPECT_EQ(counter[group], 1);
    EXPECT_EQ(counter[radio], 1) << "the group's child is switched with it";
    EXPECT_TRUE(screenShowsWindow());
}

TEST_F(SwitchNoticesTest, AtThePictureTheSwitchesAreToldAndLaterOnesAtOnce) {
    SwitchNotices notices({button});
    button->setEnabled(false);
    notices.deliver();
    EXPECT_EQ(counter[button], 1);
    // The run's picture shows the control off.
    EXPECT_TRUE(screenShowsWindow());
    button->setEnabled(true);
    EXPECT_EQ(counter[button], 2);
    EXPECT_TRUE(screenShowsWindow());
}

TEST_F(SwitchNoticesTest, OtherControlsAndAButtonHeldDownAreToldAtOnce) {
    const SwitchNotices notices({button});
    // Held down by the mouse, without the keyboard focus, which would let go of it too.
    other->setFocus();
    button->setDown(true);
    button->setEnabled(false);
    EXPECT_EQ(counter[button], 1) << "a button held down lets go of it";
    EXPECT_FALSE(button->isDown());
    other->setEnabled(false);
    EXPECT_EQ(counter[other], 1) << "not a control of the run";
}

} // namespace
} // namespace zw
