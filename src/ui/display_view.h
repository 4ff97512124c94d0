#pragma once
// A graphic display at its pixel size, showing laid-out text in the colours of a kind
// of display, magnified by whole pixels - or, fitted into a space smaller than the
// display, made smaller.

#include "font/preview_displays.h"
#include "model/ink_grid.h"

#include <QColor>
#include <QImage>
#include <QWidget>

namespace zw {

// How a display shows its pixels: ink and background.
struct DisplayLook {
    QColor ink;
    QColor background;
};

class DisplayView : public QWidget {
    Q_OBJECT
  public:
    // 0 fits the whole display into the widget's space: at the largest whole zoom that
    // fits (at most kMaxZoom), or smaller than the display where not even zoom 1 fits.
    static constexpr int kFit = 0;
    static constexpr int kMaxZoom = kMaxPreviewZoom;
    // From this zoom on, lines between the pixels show where one ends.
    static constexpr int kGridFromZoom = 4;
    // The bezel around the display's pixels, on each side.
    static constexpr int kFrame = 6;

    explicit DisplayView(QWidget* parent = nullptr);

    void setDisplaySize(QSize pixels);
    QSize displaySize() const { return display_; }
    void setLook(const DisplayLook& look);
    void setZoom(int zoom);
    // The zoom the picture is drawn with now: 1..kMaxZoom, or below 1 where the display
    // is fitted into a space smaller than it.
    double shownScale() const;
    // Where the display's pixels lie in the widget, the bezel around them.
    QRect pictureRect() const;
    // The text's ink from the display's top-left corner; what lies beyond the display's
    // edge is cut off, as the device cuts it.
    void setInk(InkGrid ink, int width, int height);
    // The display as it is shown at zoom 1: one image pixel per display pixel.
    QImage displayImage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void rebuild();

    QSize display_{128, 64};
    DisplayLook look_{Qt::black, Qt::white};
    int zoom_ = kFit;
    InkGrid ink_;
    int inkWidth_ = 0;
    int inkHeight_ = 0;
    QImage image_;
};

} // namespace zw
