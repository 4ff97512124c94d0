#pragma once
// The font chooser: family, style, size in points, underline, strike-out and colour.
// It opens on a given font and hands back a FontSpec; any weight above normal is bold.

#include "capture/font_spec.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zw {

class FontChooserDialog : public QDialog {
    Q_OBJECT
  public:
    explicit FontChooserDialog(const FontSpec& start, QWidget* parent = nullptr);

    FontSpec chosenFont() const;

  private:
    void fillStyles(bool bold, bool italic);
    void chooseColour();
    void showColour();
    void showSample();

    FontSpec start_;
    Rgb colour_;
    QFontComboBox* family_ = nullptr;
    QComboBox* style_ = nullptr;
    QSpinBox* size_ = nullptr;
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLabel* sample_ = nullptr;
};

} // namespace zw
