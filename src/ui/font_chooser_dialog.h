#pragma once
// The font chooser: an installed family (with a filter), a style drawn as it is named,
// size in points or pixels (for a bitmap font one of its strikes), hinting, the glyph
// cell, underline, strike-out and colour. It opens on a given font and hands back a
// FontSpec; OK is possible only for a font the window can draw as chosen.

#include "capture/font_sizes.h"
#include "capture/font_spec.h"

#include <QDialog>

#include <string>
#include <tuple>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zw {

class FontChooserDialog : public QDialog {
    Q_OBJECT
  public:
    // `families` are the installed families to choose from.
    FontChooserDialog(const FontSpec& start, std::vector<std::string> families,
                      QWidget* parent = nullptr);

    FontSpec chosenFont() const;
    // Why OK is not possible now, empty when it is.
    QString refusal() const;

  private:
    void filterFamilies();
    void chooseColour();
    void showColour();
    void changeSizeUnit();
    void showSizes();
    void chooseStrike(const QString& text);
    void setSizeInPixels(int pixels);
    void update();

    FontSpec start_;
    Rgb colour_;
    QLineEdit* filter_ = nullptr;
    QListWidget* family_ = nullptr;
    QComboBox* style_ = nullptr;
    QSpinBox* size_ = nullptr;
    QComboBox* sizeUnit_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    // A bitmap font's size field: its strikes, in pixels. What is chosen or typed there
    // goes into the size field above, which stays the one the font is read from.
    QComboBox* strikes_ = nullptr;
    bool strikeTextIsASize_ = true;
    // The sizes of the family and style chosen, and what they were worked out for.
    FontSizes sizes_;
    std::tuple<std::string, std::string, int, bool, bool> sizesOf_;
    QComboBox* hinting_ = nullptr;
    QComboBox* cell_ = nullptr; // "Zeichenzelle:", by the font's rules or by the ink
    QCheckBox* underline_ = nullptr;
    QCheckBox* strikeOut_ = nullptr;
    QPushButton* colourButton_ = nullptr;
    QLabel* sample_ = nullptr;
    QComboBox* script_ = nullptr; // "Skript:", the code page of the font text
    QLabel* note_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace zw
