#pragma once
// The drawing surface at its real size: the rasteriser's pixels shown as they are,
// or the plain background after the surface was repainted.

#include <QWidget>

#include <cstdint>
#include <vector>

namespace zw {

class Rasteriser;

class SurfaceView : public QWidget {
    Q_OBJECT
  public:
    explicit SurfaceView(QWidget* parent = nullptr);

    void setRasteriser(const Rasteriser* rasteriser);

    // Repaints at once, before the caller goes on, and shows the background alone.
    void showBackground();
    // Shows what was drawn last.
    void showPicture();
    bool showsPicture() const { return showsPicture_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The part of the widget the rasteriser's surface covers; empty without pixels.
    QRect pictureRect() const;
    // Takes the surface's rows over as the shown ones and gives the part of the
    // picture that changed since they were last taken over.
    QRect takeOverChangedRows(const QRect& picture);
    // Whether the surface inside this region still holds the taken-over rows.
    bool holdsShownRows(const QRegion& region) const;

    const Rasteriser* rasteriser_ = nullptr;
    bool showsPicture_ = false;
    // The surface's RGB888 rows inside shownRect_ as the last showPicture() found them.
    std::vector<std::uint8_t> shown_;
    QRect shownRect_;
};

} // namespace zw
