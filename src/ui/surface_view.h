#pragma once
// The drawing surface at its real size: the rasteriser's pixels shown as they are,
// or the plain background after the surface was repainted.

#include <QWidget>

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
    const Rasteriser* rasteriser_ = nullptr;
    bool showsPicture_ = false;
};

} // namespace zw
