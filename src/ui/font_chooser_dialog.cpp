#include "ui/font_chooser_dialog.h"

#include "ui/error_text.h"

#include "capture/freetype_rasteriser.h"
#include "capture/rasteriser.h"
#include "font/conversion_job.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace zw {

namespace {

// The rows of the chooser, as high as they need, but never higher than the screen has
// room for beside the note and the buttons: on a small screen, or with large text, the
// rows scroll and "OK" and "Abbrechen" stay in sight.
class FittingArea : public QScrollArea {
  public:
    FittingArea(int reserve, QWidget* parent) : QScrollArea(parent), reserve_(reserve) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
    }
    void setRows(QWidget* rows) {
        setWidget(rows);
        rows->installEventFilter(this);
    }
    QSize sizeHint() const override {
        const QSize rows = widget() != nullptr ? widget()->sizeHint() : QSize();
        const int room =
            screen() != nullptr ? screen()->availableGeometry().height() - reserve_ : rows.height();
        if (rows.height() <= room) {
            return rows;
        }
        return {rows.width() + verticalScrollBar()->sizeHint().width(), std::max(room, 100)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    // A row shown or hidden changes what the rows need; the dialog fits itself again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

  private:
    int reserve_;
};

// A font is drawn regular or bold, upright or slanted, with the family's own face where
// it has one and made bold or slanted where it has not; those four are what is offered.
struct Style {
    const char* name;
    bool bold;
    bool italic;
};

constexpr Style kStyles[] = {{"Normal", false, false},
                             {"Kursiv", false, true},
                             {"Fett", true, false},
                             {"Fett Kursiv", true, true}};

constexpr QSize kSampleSize{320, 72};
const QString kSampleText = QStringLiteral("AaBbYyZz 0123 ÄÖÜäöüß");

// The units of the size field, in the order of the unit box. Pixels reach as far as
// on the command line; points keep the chooser's own limit.
enum SizeUnit { kPoints, kPixels };
constexpr int kMaxPoints = 400;
constexpr int kMaxPixels = 600;

// The size in "12 px", "12px" or "12" of the strike field; 0 for any other text.
int StrikePixels(const QString& text) {
    static const QRegularExpression size(QStringLiteral(R"(^\s*(\d{1,3})\s*(?:px?)?\s*$)"));
    const QRegularExpressionMatch match = size.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString StrikeText(int pixels) {
    return QStringLiteral("%1 px").arg(pixels);
}

// The strike nearest to a size; of two as near, the smaller, which leaves more of a
// display free. `strikes` ascend and are not empty.
int NearestStrike(const std::vector<int>& strikes, int pixels) {
    int nearest = strikes.front();
    for (const int strike : strikes) {
        if (std::abs(strike - pixels) < std::abs(nearest - pixels)) {
            nearest = strike;
        }
    }
    return nearest;
}

// In the order of the hinting box.
constexpr std::pair<const char*, FontSpec::Hinting> kHintings[] = {
    {"Schrift", FontSpec::Hinting::Font},
    {"Automatisch", FontSpec::Hinting::Auto},
    {"Aus", FontSpec::Hinting::None}};

// In the order of the cell box.
constexpr std::pair<const char*, FontSpec::Cell> kCells[] = {{"nach Schrift", FontSpec::Cell::Font},
                                                             {"nach Tinte", FontSpec::Cell::Ink}};

// A box of the names of `choices` in their order, on the name of `current`.
template <typename Value, std::size_t N>
QComboBox* ChoiceBox(QWidget* parent, const QString& objectName,
                     const std::pair<const char*, Value> (&choices)[N], Value current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (const auto& [name, value] : choices) {
        box->addItem(QString::fromUtf8(name));
        if (value == current) {
            box->setCurrentIndex(box->count() - 1);
        }
    }
    return box;
}

} // namespace

FontChooserDialog::FontChooserDialog(const FontSpec& start, std::vector<std::string> families,
                                     QWidget* parent)
    : QDialog(parent), start_(start), colour_(start.colour),
      job_(std::make_unique<ConversionJob>(std::make_unique<FreeTypeRasteriser>())) {
    setWindowTitle(QStringLiteral("Schriftart"));

    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setPlaceholderText(QStringLiteral("Schriftart suchen"));
    filter_->setClearButtonEnabled(true);
    family_ = new QListWidget(this);
    family_->setObjectName(QStringLiteral("family"));
    family_->setAccessibleName(QStringLiteral("Schriftart"));
    family_->setMinimumHeight(160);
    for (const std::string& name : families) {
        family_->addItem(QString::fromStdString(name));
    }
    const QString startFamily = QString::fromStdString(start.family);
    const auto found = family_->findItems(startFamily, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        family_->setCurrentItem(found.front());
    }

    style_ = new QComboBox(this);
    style_->setObjectName(QStringLiteral("style"));
    for (const Style& style : kStyles) {
        style_->addItem(QString::fromUtf8(style.name));
        if (style.bold == start.bold && style.italic == start.italic) {
            style_->setCurrentIndex(style_->count() - 1);
        }
    }
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("size"));
    sizeUnit_ = new QComboBox(this);
    sizeUnit_->setObjectName(QStringLiteral("sizeUnit"));
    sizeUnit_->addItems({QStringLiteral("pt"), QStringLiteral("px")});
    sizeUnit_->setAccessibleName(QStringLiteral("Einheit der Größe"));
    const bool inPixels = start.pixelSize > 0;
    sizeUnit_->setCurrentIndex(inPixels ? kPixels : kPoints);
    size_->setRange(1, inPixels ? kMaxPixels : kMaxPoints);
    size_->setValue(inPixels ? start.pixelSize : start.pointSize);
    rememberSize();
    strikes_ = new QComboBox(this);
    strikes_->setObjectName(QStringLiteral("strikes"));
    strikes_->setAccessibleName(QStringLiteral("Größe in Pixel"));
    strikes_->setEditable(true);
    strikes_->setInsertPolicy(QComboBox::NoInsert);
    strikes_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*\d{0,3}\s*(?:px?)?\s*)")), strikes_));
    strikes_->hide();
    // Both fields of the row have a label, so a screen reader names each of them.
    sizeLabel_ = new QLabel(QStringLiteral("&Größe:"), this);
    sizeLabel_->setBuddy(size_);
    unitLabel_ = new QLabel(QStringLiteral("&Einheit:"), this);
    unitLabel_->setBuddy(sizeUnit_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(size_);
    sizeRow->addWidget(unitLabel_);
    sizeRow->addWidget(sizeUnit_);
    sizeRow->addWidget(strikes_);
    sizeRow->addStretch();
    hinting_ = ChoiceBox(this, QStringLiteral("hinting"), kHintings, start.hinting);
    hintingLabel_ = new QLabel(QStringLiteral("&Hinting:"), this);
    hintingLabel_->setBuddy(hinting_);
    // By the font's rules a glyph may lose ink beyond its cell; by the ink the cell
    // grows at "Start" until every glyph of the range fits.
    cell_ = ChoiceBox(this, QStringLiteral("cell"), kCells, start.cell);
    cell_->setToolTip(QStringLiteral("„nach Tinte“: Die Zeichenzelle wächst beim Start, bis "
                                     "jedes Zeichen des Bereichs ganz hineinpasst."));
    underline_ = new QCheckBox(QStringLiteral("&Unterstrichen"), this);
    underline_->setChecked(start.underline);
    strikeOut_ = new QCheckBox(QStringLiteral("&Durchgestrichen"), this);
    strikeOut_->setChecked(start.strikeOut);
    colourButton_ = new QPushButton(this);
    colourButton_->setObjectName(QStringLiteral("colour"));
    // The sample keeps its size whatever the font: a large font is cut off, and the
    // chooser stays on the screen.
    sample_ = new QLabel(kSampleText, this);
    sample_->setObjectName(QStringLiteral("sample"));
    sample_->setFixedSize(kSampleSize);
    sample_->setFrameShape(QFrame::StyledPanel);
    sample_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // As desktop font choosers offer a script for a font: here it says which character
    // each code of the font text stands for.
    script_ = new QComboBox(this);
    script_->setObjectName(QStringLiteral("script"));
    for (const CodePageId id : CodePage::all()) {
        const std::string_view script = CodePage::scriptOf(id);
        const std::string_view title = CodePage::titleOf(id);
        script_->addItem(
            QStringLiteral("%1 (%2)").arg(
                QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size())),
                QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))),
            static_cast<int>(id));
        if (id == start.charset) {
            script_->setCurrentIndex(script_->count() - 1);
        }
    }
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    QPalette notePalette = note_->palette();
    notePalette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    note_->setPalette(notePalette);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Suchen:"), filter_);
    form->addRow(QStringLiteral("Sch&riftart:"), family_);
    form->addRow(QStringLiteral("Schriftschn&itt:"), style_);
    form->addRow(sizeLabel_, sizeRow);
    form->addRow(hintingLabel_, hinting_);
    form->addRow(QStringLiteral("&Zeichenzelle:"), cell_);
    form->addRow(QStringLiteral("Effek&te:"), underline_);
    form->addRow(QString(), strikeOut_);
    form->addRow(QStringLiteral("&Farbe:"), colourButton_);
    form->addRow(QStringLiteral("Beispiel:"), sample_);
    // The sample is to be looked at, not a field to go to.
    qobject_cast<QLabel*>(form->labelForField(sample_))->setBuddy(nullptr);
    form->addRow(QStringLiteral("S&kript:"), script_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Abbrechen"));
    // The title bar, the note of two lines, the buttons and the margins.
    const int reserve = 48 + 2 * note_->fontMetrics().lineSpacing() + ok_->sizeHint().height() +
                        4 * style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    auto* rowsArea = new FittingArea(reserve, this);
    rowsArea->setObjectName(QStringLiteral("rows"));
    auto* rows = new QWidget(rowsArea);
    rows->setLayout(form);
    form->setContentsMargins(0, 0, 0, 0);
    rowsArea->setRows(rows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rowsArea);
    layout->addWidget(note_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (refusal_.isEmpty()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(filter_, &QLineEdit::textChanged, this, &FontChooserDialog::filterFamilies);
    connect(family_, &QListWidget::currentItemChanged, this, &FontChooserDialog::update);
    connect(style_, &QComboBox::currentIndexChanged, this, &FontChooserDialog::update);
    connect(size_, &QSpinBox::valueChanged, this, [this] {
        rememberSize();
        update();
    });
    connect(sizeUnit_, &QComboBox::currentIndexChanged, this, &FontChooserDialog::changeSizeUnit);
    connect(hinting_, &QComboBox::currentIndexChanged, this, &FontChooserDialog::update);
    connect(strikes_, &QComboBox::currentTextChanged, this, &FontChooserDialog::chooseStrike);
    connect(underline_, &QCheckBox::toggled, this, &FontChooserDialog::update);
    connect(strikeOut_, &QCheckBox::toggled, this, &FontChooserDialog::update);
    connect(colourButton_, &QPushButton::clicked, this, &FontChooserDialog::chooseColour);

    showColour();
    update();
    if (family_->currentItem() != nullptr) {
        family_->scrollToItem(family_->currentItem());
    }
}

FontChooserDialog::~FontChooserDialog() = default;

void FontChooserDialog::filterFamilies() {
    const QString wanted = filter_->text().trimmed();
    QListWidgetItem* firstShown = nullptr;
    for (int i = 0; i < family_->count(); ++i) {
        QListWidgetItem* item = family_->item(i);
        const bool shown = item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && firstShown == nullptr) {
            firstShown = item;
        }
    }
    // The family chosen stays chosen while the filter shows it.
    if (family_->currentItem() == nullptr || family_->currentItem()->isHidden()) {
        family_->setCurrentItem(firstShown);
    }
    update();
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
    update();
}

void FontChooserDialog::showColour() {
    const QColor colour(colour_.r, colour_.g, colour_.b);
    colourButton_->setText(colour.name());
    QPixmap swatch(16, 16);
    swatch.fill(colour);
    colourButton_->setIcon(QIcon(swatch));
}

// The size stays as large as it was: 12 pt becomes 16 px, and back.
void FontChooserDialog::changeSizeUnit() {
    const QSignalBlocker blocker(size_);
    const int value = size_->value();
    if (sizeUnit_->currentIndex() == kPixels) {
        size_->setRange(1, kMaxPixels);
        size_->setValue(PixelEmHeight(value));
    } else {
        size_->setRange(1, kMaxPoints);
        size_->setValue(std::max(1, static_cast<int>(std::lround(value * 72.0 / 96.0))));
    }
    rememberSize();
    update();
}

// A bitmap family offers the sizes of its strikes in the style chosen, in pixels, in
// place of the free size; an outline family has the free size back.
void FontChooserDialog::showSizes() {
    const FontSpec spec = chosenFont();
    auto of = std::tuple(spec.family, spec.file, spec.faceIndex, spec.bold, spec.italic);
    if (of == sizesOf_) {
        return;
    }
    // The start font keeps its size, strike or not. Another family chosen has the size
    // the user chose last, a bitmap family its strike nearest to that: a size a bitmap
    // family lacks would only be refused.
    const bool otherFamily = sizesOf_.has_value() && std::get<0>(*sizesOf_) != spec.family;
    sizesOf_ = std::move(of);
    try {
        sizes_ = family_->currentItem() != nullptr ? SizesOf(spec) : FontSizes{};
    } catch (const CaptureError&) {
        sizes_ = {}; // a font file that cannot be read is refused, with its reason, on loading
    }
    if (otherFamily) {
        restoreSize();
    }
    int pixels = EmPixels(chosenFont());
    const bool nearest =
        otherFamily && sizes_.bitmap && !sizes_.strikes.empty() &&
        std::find(sizes_.strikes.begin(), sizes_.strikes.end(), pixels) == sizes_.strikes.end();
    if (nearest) {
        pixels = NearestStrike(sizes_.strikes, pixels);
    }
    {
        const QSignalBlocker blocker(strikes_);
        strikes_->clear();
        for (const int strike : sizes_.strikes) {
            strikes_->addItem(StrikeText(strike), strike);
        }
        const int listed = strikes_->findData(pixels);
        if (listed >= 0) {
            strikes_->setCurrentIndex(listed);
        } else {
            strikes_->setEditText(StrikeText(pixels));
        }
        strikeTextIsASize_ = true;
    }
    // A size that is no strike is shown in pixels, as the strikes are, and the note
    // speaks of it so; a strike keeps its unit, unless it was chosen here as the nearest.
    if (nearest || (sizes_.bitmap && strikes_->findData(pixels) < 0)) {
        setSizeInPixels(pixels);
    }
    const bool bitmap = sizes_.bitmap;
    size_->setVisible(!bitmap);
    unitLabel_->setVisible(!bitmap);
    sizeUnit_->setVisible(!bitmap);
    strikes_->setVisible(bitmap);
    sizeLabel_->setBuddy(bitmap ? static_cast<QWidget*>(strikes_) : size_);
    // A bitmap has no outline to fit to the pixel grid: its pixels are drawn as they are.
    // The choice is kept for when an outline family is chosen again.
    hinting_->setEnabled(!bitmap);
    hintingLabel_->setEnabled(!bitmap);
    hinting_->setToolTip(bitmap ? QStringLiteral("Eine Bitmap-Schrift hat keine Umrisse, die "
                                                 "sich an das Pixelraster anpassen ließen.")
                                : QString());
}

// A strike chosen or a size typed becomes the size in pixels.
void FontChooserDialog::chooseStrike(const QString& text) {
    const int pixels = StrikePixels(text);
    strikeTextIsASize_ = pixels >= 1 && pixels <= kMaxPixels;
    if (strikeTextIsASize_) {
        setSizeInPixels(pixels);
        rememberSize();
    }
    update();
}

void FontChooserDialog::setSizeInPixels(int pixels) {
    const QSignalBlocker unitBlocker(sizeUnit_);
    const QSignalBlocker sizeBlocker(size_);
    sizeUnit_->setCurrentIndex(kPixels);
    size_->setRange(1, kMaxPixels);
    size_->setValue(pixels);
}

void FontChooserDialog::rememberSize() {
    chosenSize_ = size_->value();
    chosenUnit_ = sizeUnit_->currentIndex();
}

void FontChooserDialog::restoreSize() {
    const QSignalBlocker unitBlocker(sizeUnit_);
    const QSignalBlocker sizeBlocker(size_);
    sizeUnit_->setCurrentIndex(chosenUnit_);
    size_->setRange(1, chosenUnit_ == kPixels ? kMaxPixels : kMaxPoints);
    size_->setValue(chosenSize_);
}

QString FontChooserDialog::refusal() const {
    return refusal_;
}

QString FontChooserDialog::findRefusal() {
    if (family_->currentItem() == nullptr || family_->currentItem()->isHidden()) {
        // Qt would show the sample in a substitute, which is no font the window draws.
        const QString typed = filter_->text().trimmed();
        if (!typed.isEmpty() && family_->currentItem() == nullptr) {
            return QStringLiteral("Keine installierte Schriftart passt zu „%1“, daher bleibt das "
                                  "Beispiel leer. Bitte den Suchtext ändern.")
                .arg(typed);
        }
        return QStringLiteral("Die Schriftart „%1“ ist nicht installiert, daher bleibt das "
                              "Beispiel leer. Bitte eine installierte Schriftart aus der Liste "
                              "wählen.")
            .arg(QString::fromStdString(start_.family));
    }
    if (sizes_.bitmap && !strikeTextIsASize_) {
        return QStringLiteral("Bitte eine der Größen der Bitmap-Schrift wählen.");
    }
    if (const std::string why = SizeRefusal(chosenFont(), sizes_); !why.empty()) {
        return WindowQuotes(QString::fromStdString(why));
    }
    if (!IsInk(colour_)) {
        return QStringLiteral("In dieser Farbe gezeichnete Pixel gelten als leer: Ein Anteil "
                              "von 240 (Rot, Grün oder Blau) ist die Farbe des Hintergrunds. "
                              "Bitte eine andere Farbe wählen.");
    }
    return loadRefusal(chosenFont());
}

// The window loads a chosen font into its conversion, which reads the font and fits its
// glyph cell; the same call here refuses the font while its settings are still here.
QString FontChooserDialog::loadRefusal(const FontSpec& font) {
    if (loaded_ != font) {
        loaded_ = font;
        try {
            job_->setFont(font);
            loadRefusal_.clear();
        } catch (const CaptureError& error) {
            loadRefusal_ = WindowQuotes(QString::fromUtf8(error.what()));
        }
    }
    return loadRefusal_;
}

void FontChooserDialog::update() {
    showSizes();
    refusal_ = findRefusal();
    note_->setText(refusal_);
    note_->setVisible(!refusal_.isEmpty());
    ok_->setEnabled(refusal_.isEmpty());

    const bool familyChosen =
        family_->currentItem() != nullptr && !family_->currentItem()->isHidden();
    sample_->setText(familyChosen ? kSampleText : QString());
    const FontSpec spec = chosenFont();
    QFont font(QString::fromStdString(spec.family));
    font.setPixelSize(EmPixels(spec));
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
    if (family_->currentItem() != nullptr) {
        spec.family = family_->currentItem()->text().toStdString();
    }
    const Style& style = kStyles[std::max(style_->currentIndex(), 0)];
    spec.bold = style.bold;
    spec.italic = style.italic;
    if (sizeUnit_->currentIndex() == kPixels) {
        spec.pixelSize = size_->value();
    } else {
        spec.pointSize = size_->value();
        spec.pixelSize = 0;
    }
    spec.hinting = kHintings[std::max(hinting_->currentIndex(), 0)].second;
    spec.cell = kCells[std::max(cell_->currentIndex(), 0)].second;
    spec.underline = underline_->isChecked();
    spec.strikeOut = strikeOut_->isChecked();
    spec.colour = colour_;
    spec.charset = static_cast<CodePageId>(script_->currentData().toInt());
    // A family picked here is found by name, never by the file of the start font.
    if (spec.family != start_.family) {
        spec.file.clear();
        spec.faceIndex = 0;
    }
    return spec;
}

} // namespace zw
