// What the window leaves on the screen after "Start" and the conversion. A run paints
// at most once a frame and leaves the picture of its last character to the command's
// end; the warnings beside the working grid stay while a run goes; a new layout of a
// page repaints only the controls it moved. A picture held back and never painted, or a
// repaint left out, would leave the screen showing something else than the window.

#include "window_test.h"

#include "ui/warning_list.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace zw {
namespace {

// The pixels in which two pictures of the same size differ. On Windows the style's
// anti-aliased frame corners are blended once more where a part of the window is
// painted again, a level or two in a pixel: there only a greater difference counts.
int PixelsApart(const QImage& screen, const QImage& truth) {
    if (screen.size() != truth.size()) {
        return screen.width() * screen.height() + truth.width() * truth.height();
    }
#ifdef _WIN32
    constexpr int kBlendedAgain = 2;
#else
    constexpr int kBlendedAgain = 0;
#endif
    int apart = 0;
    for (int y = 0; y < truth.height(); ++y) {
        const auto* seen = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        const auto* painted = reinterpret_cast<const QRgb*>(truth.constScanLine(y));
        for (int x = 0; x < truth.width(); ++x) {
            const int most = std::max({std::abs(qRed(seen[x]) - qRed(painted[x])),
                                       std::abs(qGreen(seen[x]) - qGreen(painted[x])),
                                       std::abs(qBlue(seen[x]) - qBlue(painted[x]))});
            apart += most > kBlendedAgain ? 1 : 0;
        }
    }
    return apart;
}

class RunPictureTest : public WindowTest {
  protected:
    // Once the window has handled what it was left: the screen's picture of it, and
    // the window painted whole as it is.
    std::pair<QImage, QImage> screenAndTruth() {
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        const QImage screen = window->screen()
                                  ->grabWindow(window->winId())
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
#ifdef _WIN32
        // Windows puts text on the screen through its own font smoothing, which a picture
        // painted into an image does not have: the truth is the screen once the whole
        // window has been painted anew.
        window->repaint();
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        const QImage truth = window->screen()
                                 ->grabWindow(window->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
#else
        const QImage truth = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
#endif
        return {screen.copy(QRect(QPoint(0, 0), truth.size())), truth};
    }

    // "Anzeigen / Gitter löschen" for 32..to, then "Start".
    void startOver(int to) {
        layOutRange(to);
        ASSERT_TRUE(enabled("Button7"));
        click("Button7");
    }
};

TEST_F(RunPictureTest, TheScreenShowsTheWindowAfterEveryRun) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    showPage("TabSheet2");
    const auto* list = window->findChild<WarningList*>();
    ASSERT_NE(list, nullptr);
    const struct {
        const char* name;
        std::function<void()> step;
        bool warnings;
    } steps[] = {
        // The warnings appear beside the working grid and narrow it.
        {"Start", [this] { click("Button7"); }, true},
        // The same warnings: the list stays as it is.
        {"Konvertieren", [this] { click("Button8"); }, true},
        // After a conversion "Start" waits for the range to be laid out again.
        {"Start once more", [this] { startOver(255); }, true},
        // A new font takes the warnings away until its first run.
        {"a new font", [this] { chooseFont(DejaVu("DejaVuSerif.ttf", 10)); }, false},
        {"Start with it", [this] { startOver(255); }, true},
        // Codes without ink and without a gap of the code page: nothing to warn about,
        // the list goes and the working grid widens again.
        {"a range without warnings", [this] { startOver(40); }, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        const auto [screen, truth] = screenAndTruth();
        EXPECT_EQ(list->isVisible(), s.warnings);
        EXPECT_EQ(PixelsApart(screen, truth), 0)
            << "the screen shows something else than the window";
    }
    EXPECT_TRUE(dialogs.shownTexts().empty());
}

// The entries of a run that warns as the one before stay, and with them the list's
// place; what the user chose in them is let go as in a list made anew.
TEST_F(RunPictureTest, TheSameWarningsKeepTheirEntries) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    showPage("TabSheet2");
    click("Button7");
    auto* list = widget<QListWidget>("ListBox1");
    ASSERT_GE(list->count(), 2);
    const QListWidgetItem* first = list->item(0);
    list->setCurrentRow(1);
    click("Button8");
    EXPECT_EQ(list->item(0), first) << "the entries stay";
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// The list measures each entry once for each width: what it measured is what the style
// measures, also after the list was made narrower and its sentences wrap anew.
TEST_F(RunPictureTest, TheWarningsAreMeasuredAsTheStyleMeasuresThem) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    showPage("TabSheet2");
    click("Button7");
    auto* list = widget<QListWidget>("ListBox1");
    ASSERT_GE(list->count(), 2);
    const QStyledItemDelegate plain;
    for (const int width : {0, 120, 0}) {
        SCOPED_TRACE(width);
        if (width > 0) {
            list->setFixedWidth(width);
        } else {
            list->setMinimumWidth(0);
            list->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        QApplication::processEvents(QEventLoop::AllEvents, 1000);
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            QStyleOptionViewItem option;
            option.initFrom(list->viewport());
            option.rect = list->visualRect(index);
            option.features = QStyleOptionViewItem::WrapText;
            option.font = list->font();
            option.widget = list;
            EXPECT_EQ(list->itemDelegate()->sizeHint(option, index), plain.sizeHint(option, index))
                << "row " << row;
            EXPECT_EQ(list->visualRect(index).height(), plain.sizeHint(option, index).height())
                << "row " << row;
        }
    }
}

} // namespace
} // namespace zw
