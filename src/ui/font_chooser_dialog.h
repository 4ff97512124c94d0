#pragma once
// The font chooser: an installed family (with a filter), a style drawn as it is named,
// size in points or pixels (for a bitmap font one of its strikes), hinting, the glyph
// cell, underline, strike-out and colour. It opens on a given font and hands back a
// FontSpec; OK is possible only for a font the window can draw as chosen, and the note
// below the fields says why any other is refused.

#include "capture/font_sizes.h"
#include "capture/font_spec.h"

#include <QDialog>

#include <memory>
#include <optional>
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

class ConversionJob;

class FontChooserDialog : public QDialog {
    Q_OBJECT
  public:
    // `families` are the installed families to choose from.
    FontChooserDialog(const FontSpec& start, std::vector<std::string> families,
                      QWidget* parent = nullptr);
    ~FontChooserDialog() override;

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
    // The size the user chose last (or the start font's), in the unit it was given in.
    void rememberSize();
    void restoreSize();
    // Why the window could not load the font: it cannot be read, or its glyph cell is
    // larger than a font text can describe. Empty when it can.
    QString loadRefusal(const FontSpec& font);
    // What refusal() gives, worked out for the fields as they are now.
    QString findRefusal();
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
    // The user's size: a strike picked for a bitmap family does not change it, so that
    // passing through one (as the filter does while a name is typed) changes no size.
    int chosenSize_ = 0;
    int chosenUnit_ = 0;
    // The sizes of the family and style chosen, and what they were worked out for
    // (nothing before the first time).
    FontSizes sizes_;
    std::optional<std::tuple<std::string, std::string, int, bool, bool>> sizesOf_;
    // Loads fonts as the window does, to refuse here what the window would refuse;
    // with the font it was last asked about and its answer.
    std::unique_ptr<ConversionJob> job_;
    std::optional<FontSpec> loaded_;
    QString loadRefusal_;
    QString refusal_;
    QLabel* hintingLabel_ = nullptr;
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
