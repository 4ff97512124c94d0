#include "ui/font_chooser_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zw {

namespace {

// Each style entry carries its two flags; the family's own styles ("Book",
// "SemiBold", "Oblique") keep their names.
constexpr int kBoldFlag = 1;
constexpr int kItalicFlag = 2;
constexpr int kWeightRole = Qt::UserRole + 1;

int StyleFlags(bool bold, bool italic) {
    return (bold ? kBoldFlag : 0) | (italic ? kItalicFlag : 0);
}

// A style name made only of the usual words for weight and slant.
bool IsPlainStyleName(const QString& name) {
    static const QStringList plainWords = {
        QStringLiteral("Regular"), QStringLiteral("Book"),   QStringLiteral("Normal"),
        QStringLiteral("Roman"),   QStringLiteral("Bold"),   QStringLiteral("Italic"),
        QStringLiteral("Oblique"), QStringLiteral("Kursiv"), QStringLiteral("Fett")};
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [](const QString& word) { return plainWords.contains(word); });
}

} // namespace

FontChooserDialog::FontChooserDialog(const FontSpec& start, QWidget* parent)
    : QDialog(parent), start_(start), colour_(start.colour) {
    setWindowTitle(QStringLiteral("Schriftart"));

    family_ = new QFontComboBox(this);
    family_->setObjectName(QStringLiteral("family"));
    family_->setEditable(true);
    // A family that is not installed (the start font on most desktops) stays as named;
    // the rasteriser finds the nearest installed one.
    family_->setEditText(QString::fromStdString(start.family));

    style_ = new QComboBox(this);
    style_->setObjectName(QStringLiteral("style"));
    size_ = new QSpinBox(this);
    size_->setRange(1, 400);
    size_->setValue(start.pointSize);
    size_->setSuffix(QStringLiteral(" pt"));
    underline_ = new QCheckBox(QStringLiteral("Unterstrichen"), this);
    underline_->setChecked(start.underline);
    strikeOut_ = new QCheckBox(QStringLiteral("Durchgestrichen"), this);
    strikeOut_->setChecked(start.strikeOut);
    colourButton_ = new QPushButton(this);
    sample_ = new QLabel(QStringLiteral("AaBbYyZz 0123 ÄÖÜäöüß"), this);
    sample_->setMinimumHeight(60);
    sample_->setFrameShape(QFrame::StyledPanel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Schriftart:"), family_);
    form->addRow(QStringLiteral("Schriftschnitt:"), style_);
    form->addRow(QStringLiteral("Größe:"), size_);
    form->addRow(QStringLiteral("Effekte:"), underline_);
    form->addRow(QString(), strikeOut_);
    form->addRow(QStringLiteral("Farbe:"), colourButton_);
    form->addRow(QStringLiteral("Beispiel:"), sample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Qt's own translations are not installed everywhere; the window speaks German.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    fillStyles(start.bold, start.italic);
    showColour();
    showSample();

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(family_, &QComboBox::currentTextChanged, this, [this] {
        const int flags = style_->currentData().toInt();
        fillStyles(flags & kBoldFlag, flags & kItalicFlag);
        showSample();
    });
    connect(style_, &QComboBox::currentIndexChanged, this, &FontChooserDialog::showSample);
    connect(size_, &QSpinBox::valueChanged, this, &FontChooserDialog::showSample);
    connect(underline_, &QCheckBox::toggled, this, &FontChooserDialog::showSample);
    connect(strikeOut_, &QCheckBox::toggled, this, &FontChooserDialog::showSample);
    connect(colourButton_, &QPushButton::clicked, this, &FontChooserDialog::chooseColour);
}

void FontChooserDialog::fillStyles(bool bold, bool italic) {
    const QString family = family_->currentText();
    QSignalBlocker blocker(style_);
    style_->clear();
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique counts as slanted as much as italic does.
        const QFont font = QFontDatabase::font(family, style, 12);
        style_->addItem(
            style, StyleFlags(font.weight() > QFont::Normal, font.style() != QFont::StyleNormal));
        style_->setItemData(style_->count() - 1, font.weight(), kWeightRole);
    }
    // A family without its own bold or slanted face (or not installed at all) is
    // made bold or slanted by the rasteriser, so every combination is offered.
    const std::pair<const char*, int> made[] = {{"Normal", StyleFlags(false, false)},
                                                {"Kursiv", StyleFlags(false, true)},
                                                {"Fett", StyleFlags(true, false)},
                                                {"Fett Kursiv", StyleFlags(true, true)}};
    for (const auto& [name, flags] : made) {
        if (style_->findData(flags) < 0) {
            style_->addItem(QString::fromUtf8(name), flags);
            style_->setItemData(style_->count() - 1,
                                (flags & kBoldFlag) != 0 ? QFont::Bold : QFont::Normal,
                                kWeightRole);
        }
    }
    // A font is only regular or bold, so of several styles with the wanted flags the
    // one nearest to that weight is shown, and of equally near ones a plain face
    // ("Book" rather than "Condensed").
    const int wantedFlags = StyleFlags(bold, italic);
    const int wantedWeight = bold ? QFont::Bold : QFont::Normal;
    const auto rank = [&](int i) {
        return std::pair(std::abs(style_->itemData(i, kWeightRole).toInt() - wantedWeight),
                         IsPlainStyleName(style_->itemText(i)) ? 0 : 1);
    };
    int best = -1;
    for (int i = 0; i < style_->count(); ++i) {
        if (style_->itemData(i).toInt() == wantedFlags && (best < 0 || rank(i) < rank(best))) {
            best = i;
        }
    }
    style_->setCurrentIndex(best >= 0 ? best : 0);
}

void FontChooserDialog::chooseColour() {
    const QColor chosen = QColorDialog::getColor(QColor(colour_.r, colour_.g, colour_.b), this,
                                                 QStringLiteral("Farbe"));
    if (!chosen.isValid()) {
        return;
    }
    colour_ = {static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue())};
    showColour();
    showSample();
}

void FontChooserDialog::showColour() {
    const QColor colour(colour_.r, colour_.g, colour_.b);
    colourButton_->setText(colour.name());
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    colourButton_->setIcon(QIcon(swatch));
}

void FontChooserDialog::showSample() {
    const FontSpec spec = chosenFont();
    QFont font(QString::fromStdString(spec.family));
    font.setPixelSize(PixelEmHeight(spec.pointSize));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, QColor(spec.colour.r, spec.colour.g, spec.colour.b));
    sample_->setPalette(palette);
}

FontSpec FontChooserDialog::chosenFont() const {
    FontSpec spec = start_;
    spec.family = family_->currentText().toStdString();
    const int flags = style_->currentData().toInt();
    spec.bold = (flags & kBoldFlag) != 0;
    spec.italic = (flags & kItalicFlag) != 0;
    spec.pointSize = size_->value();
    spec.underline = underline_->isChecked();
    spec.strikeOut = strikeOut_->isChecked();
    spec.colour = colour_;
    // A family picked here is found by name, never by the file of the start font.
    if (spec.family != start_.family) {
        spec.file.clear();
    }
    return spec;
}

} // namespace zw
