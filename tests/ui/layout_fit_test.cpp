// Every caption of the window fits its control, at the window's first size and at the
// smallest size it can be made: a clipped "Dezimal" or an overlapped button is of no use.

#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace zw {
namespace {

class LayoutFitTest : public WindowTest {
  protected:
    // The shown captions on the current page and the left panel smaller than they need.
    std::vector<std::string> clipped() const {
        std::vector<std::string> found;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            const bool captioned = qobject_cast<QLabel*>(control) != nullptr ||
                                   qobject_cast<QAbstractButton*>(control) != nullptr;
            // Also the captions without a name of their own, such as the labels of the
            // preview page's controls.
            if (!captioned || !control->isVisible()) {
                continue;
            }
            // A push button's own minimum is a width the style prefers (80 pixels) rather
            // than one its caption needs; what counts is the caption with a margin, its
            // mnemonic's "&" drawn as an underline.
            const auto* button = qobject_cast<QPushButton*>(control);
            const QSize needed = button != nullptr
                                     ? QSize(button->fontMetrics().horizontalAdvance(
                                                 QString(button->text()).remove(QLatin1Char('&'))) +
                                                 8,
                                             button->fontMetrics().height())
                                     : control->minimumSizeHint();
            if (control->width() < needed.width() || control->height() < needed.height()) {
                const auto* label = qobject_cast<QLabel*>(control);
                const QString what = !control->objectName().isEmpty() ? control->objectName()
                                     : label != nullptr
                                         ? label->text()
                                         : qobject_cast<QAbstractButton*>(control)->text();
                found.push_back(what.toStdString() + " " + std::to_string(control->width()) + "x" +
                                std::to_string(control->height()) + " < " +
                                std::to_string(needed.width()) + "x" +
                                std::to_string(needed.height()));
            }
        }
        return found;
    }
};

TEST_F(LayoutFitTest, EveryCaptionFitsAtTheFirstAndTheSmallestSize) {
    openWindow();
    auto* pages = widget<QTabWidget>("PageControl1");
    for (const QSize size : {QSize(986, 602), QSize(1, 1)}) {
        window->resize(size);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(clipped(), std::vector<std::string>{})
                << "page " << page << " at " << window->width() << "x" << window->height();
        }
    }
}

} // namespace
} // namespace zw
