// PageRelayout: a new layout inside a page of a QTabWidget repaints what it moved, not
// the tab bar and every control of the page; whatever the tab widget places by itself
// (its tab bar, its corner) is still placed anew when it changes.

#include "ui/page_relayout.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace zw {
namespace {

// Counts the paint events a widget gets.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

void Settle() {
    QApplication::processEvents(QEventLoop::AllEvents, 1000);
}

class PageRelayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(top);
        layout->addWidget(grown);
        grown->setVisible(false);
        pages.addTab(page, QStringLiteral("Seite"));
        pages.addTab(new QWidget, QStringLiteral("Andere"));
        pages.setCornerWidget(corner, Qt::TopRightCorner);
        new PageRelayout(pages);
        pages.resize(400, 300);
        pages.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
        Settle();
    }

    QTabWidget pages;
    QWidget* page = new QWidget;
    QLabel* top = new QLabel(QStringLiteral("oben"));
    QLabel* grown = new QLabel(QStringLiteral("dazu"));
    QLabel* corner = new QLabel(QStringLiteral("Ecke"));
};

TEST_F(PageRelayoutTest, ANewLayoutOfAPageLeavesTheTabBarAlone) {
    const PaintCount tabBar(*pages.tabBar());
    const PaintCount shown(*grown);
    const QRect before = top->geometry();
    grown->setVisible(true);
    Settle();
    EXPECT_NE(top->geometry(), before) << "the page was laid out anew";
    EXPECT_GT(shown.paints, 0);
    EXPECT_EQ(tabBar.paints, 0);
}

TEST_F(PageRelayoutTest, ACornerThatChangesIsPlacedAnew) {
    corner->setText(QStringLiteral("eine viel breitere Ecke"));
    Settle();
    EXPECT_GE(corner->width(), corner->sizeHint().width());
    EXPECT_LE(corner->geometry().right(), pages.width());

    corner->setVisible(false);
    Settle();
    const int tabsWithoutCorner = pages.tabBar()->width();
    corner->setVisible(true);
    Settle();
    EXPECT_GE(corner->width(), corner->sizeHint().width());
    EXPECT_LE(pages.tabBar()->geometry().right(), corner->geometry().left());
    EXPECT_GE(tabsWithoutCorner, pages.tabBar()->width());
}

} // namespace
} // namespace zw
