// The font chooser opens on the font it is given and hands back the choice as a
// FontSpec; it offers installed families only, each style as it is drawn, and no OK
// for a font the window could not draw as chosen.

#include "ui/font_chooser_dialog.h"

#include "capture/freetype_rasteriser.h"
#include "capture/installed_fonts.h"
#include "font/conversion_job.h"
#include "support/bitmap_font_files.h"
#include "support/font_collection.h"
#include "support/scratch_folder.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

namespace zw {
namespace {

#ifdef _WIN32
// Fontconfig lists a font file for one process alone; the Windows font search
// (DirectWrite's system collection and the registry's font list, read once a process)
// has no such thing, so the tests of families installed that way do not run there.
constexpr const char* kNoFontsForThisProcess =
    "the Windows font search (DirectWrite, the registry's font list) has no fonts installed "
    "for one process alone";
#endif

const std::vector<std::string> kFamilies = {"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};

QString StrikeTextOf(int pixels) {
    return QStringLiteral("%1 px").arg(pixels);
}

QPushButton* OkButton(const FontChooserDialog& dialog) {
    return dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

// The label a screen reader names a field by; none when no label names it.
QLabel* LabelOf(const FontChooserDialog& dialog, const QWidget* field) {
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == field) {
            return label;
        }
    }
    return nullptr;
}

// Why the window would refuse the font on loading it, as its conversion loads it;
// empty when it would take it.
QString WindowRefusal(const FontSpec& font) {
    ConversionJob job(std::make_unique<FreeTypeRasteriser>());
    try {
        job.setFont(font);
    } catch (const CaptureError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Pixels of the sample darker than mid grey: the ink of black text.
int DarkPixels(QLabel& sample) {
    const QImage image = sample.grab().toImage();
    int dark = 0;
    const QRect inside = sample.contentsRect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dark;
}

struct StartFont {
    const char* name;
    const char* family;
    bool bold;
    bool italic;
    const char* style; // as the chooser names it
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const StartFont& c, std::ostream* out) {
    *out << c.name;
}

class FontChooserDialogTest : public ::testing::TestWithParam<StartFont> {};

TEST_P(FontChooserDialogTest, OkWithoutChangesGivesTheStartFont) {
    const StartFont& c = GetParam();
    FontSpec start;
    start.family = c.family;
    start.pointSize = 13;
    start.bold = c.bold;
    start.italic = c.italic;
    start.underline = true;
    start.colour = {12, 34, 56};
    FontChooserDialog dialog(start, kFamilies);
    EXPECT_EQ(dialog.chosenFont(), start);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("style"))->currentText(),
              QString::fromUtf8(c.style));
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FontChooserDialogTest,
    ::testing::Values(StartFont{"regular", "DejaVu Sans", false, false, "Normal"},
                      StartFont{"bold", "DejaVu Serif", true, false, "Fett"},
                      StartFont{"italic", "DejaVu Sans", false, true, "Kursiv"},
                      StartFont{"boldItalic", "DejaVu Sans Mono", true, true, "Fett Kursiv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontChooserDialogScript, OffersEveryCodePageAndHandsTheChosenOneBack) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.charset = CodePageId::Windows1251;
    FontChooserDialog dialog(start, kFamilies);
    auto* script = dialog.findChild<QComboBox*>(QStringLiteral("script"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->count(), static_cast<int>(CodePage::all().size()));
    EXPECT_EQ(script->currentText(), QStringLiteral("Kyrillisch (Windows-1251)"));
    EXPECT_EQ(dialog.chosenFont(), start);

    script->setCurrentIndex(script->findText(QStringLiteral("DOS, USA (CP437)")));
    EXPECT_EQ(dialog.chosenFont().charset, CodePageId::Dos437);
    script->setCurrentIndex(
        script->findText(QStringLiteral("Westeuropäisch mit Euro (ISO-8859-15)")));
    EXPECT_EQ(dialog.chosenFont().charset, CodePageId::Iso8859_15);
}

// Each entry names the code page that is then used: one byte whose character tells the
// code pages apart, read through the code page that the entry hands back.
TEST(FontChooserDialogScript, EachEntryNamesTheCodePageItChooses) {
    const struct {
        const char* entry;
        unsigned char byte;
        char32_t character;
    } cases[] = {
        {"Westeuropäisch (Windows-1252)", 0x80, U'€'},
        {"Mitteleuropäisch (Windows-1250)", 0x8A, U'Š'},
        {"Kyrillisch (Windows-1251)", 0xC0, U'А'},
        {"Griechisch (Windows-1253)", 0xC1, U'Α'},
        {"Türkisch (Windows-1254)", 0xD0, U'Ğ'},
        {"Baltisch (Windows-1257)", 0xC0, U'Ą'},
        {"DOS, USA (CP437)", 0xB3, U'│'},
        {"DOS, Westeuropäisch (CP850)", 0x9B, U'ø'},
        {"DOS, Mitteleuropäisch (CP852)", 0x85, U'ů'},
        {"DOS, Kyrillisch (CP866)", 0x80, U'А'},
        {"Westeuropäisch (ISO-8859-1)", 0xA4, U'¤'},
        {"Mitteleuropäisch (ISO-8859-2)", 0xA1, U'Ą'},
        {"Kyrillisch (ISO-8859-5)", 0xB0, U'А'},
        {"Westeuropäisch mit Euro (ISO-8859-15)", 0xA4, U'€'},
    };
    FontSpec start;
    start.family = "DejaVu Sans";
    FontChooserDialog dialog(start, kFamilies);
    auto* script = dialog.findChild<QComboBox*>(QStringLiteral("script"));
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < script->count(); ++i) {
        SCOPED_TRACE(script->itemText(i).toStdString());
        EXPECT_EQ(script->itemText(i), QString::fromUtf8(cases[i].entry));
        script->setCurrentIndex(i);
        const CodePage& chosen = CodePage::of(dialog.chosenFont().charset);
        EXPECT_EQ(chosen.toUnicode(cases[i].byte), cases[i].character);
    }
}

TEST(FontChooserDialogStyles, EveryStyleIsDrawnAsItIsNamed) {
    FontChooserDialog dialog(FontSpec{}, kFamilies);
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    const struct {
        const char* name;
        bool bold;
        bool italic;
    } offered[] = {{"Normal", false, false},
                   {"Kursiv", false, true},
                   {"Fett", true, false},
                   {"Fett Kursiv", true, true}};
    ASSERT_EQ(style->count(), 4) << "no style the window would draw as another";
    for (const auto& c : offered) {
        style->setCurrentIndex(style->findText(QString::fromUtf8(c.name)));
        EXPECT_EQ(dialog.chosenFont().bold, c.bold) << c.name;
        EXPECT_EQ(dialog.chosenFont().italic, c.italic) << c.name;
    }
}

// A family that is not installed would be drawn with another; the chooser lists the
// installed ones, filters them, and offers OK only for one of them.
TEST(FontChooserDialogFamily, OnlyAListedFamilyCanBeChosen) {
    FontSpec start;
    start.family = "MS Sans Serif";
    FontChooserDialog dialog(start, kFamilies);
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    auto* filter = dialog.findChild<QLineEdit*>(QStringLiteral("filter"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
    ASSERT_EQ(family->count(), 3);
    EXPECT_FALSE(OkButton(dialog)->isEnabled()) << "the start family is not installed";
    EXPECT_FALSE(note->text().isEmpty());

    filter->setText(QStringLiteral("serif"));
    EXPECT_TRUE(family->item(0)->isHidden());
    EXPECT_FALSE(family->item(2)->isHidden());
    EXPECT_EQ(dialog.chosenFont().family, "DejaVu Serif") << "the one family left is chosen";
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    EXPECT_TRUE(note->text().isEmpty());

    filter->setText(QStringLiteral("xyzzy"));
    EXPECT_FALSE(OkButton(dialog)->isEnabled()) << "no family shown, none chosen";
}

// A font given by its file (and face of a collection) stays so while its family stays
// chosen; another family is found by name, never in that file.
TEST(FontChooserDialogFamily, AnotherFamilyLeavesTheStartFontsFileAndFace) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.file = "/fonts/sammlung.ttc";
    start.faceIndex = 2;
    FontChooserDialog dialog(start, kFamilies);
    EXPECT_EQ(dialog.chosenFont(), start);
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    family->setCurrentRow(2);
    const FontSpec chosen = dialog.chosenFont();
    EXPECT_EQ(chosen.family, "DejaVu Serif");
    EXPECT_EQ(chosen.file, "");
    EXPECT_EQ(chosen.faceIndex, 0);
}

// An installed collection's fonts are listed under their families, each once, and
// family and style choose the face of the collection that draws.
TEST(FontChooserDialogFamily, AnInstalledCollectionsFacesAreChosenByFamilyAndStyle) {
#ifdef _WIN32
    GTEST_SKIP() << kNoFontsForThisProcess;
#endif
    const testing::ScratchFolder scratch("zw-chooser");
    const std::filesystem::path& folder = scratch.path();
    const std::string file = (folder / "sammlung.ttc").string();
    std::vector<std::string> fonts;
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        fonts.push_back(testing::Renamed(
            testing::FileBytes(std::string(ZW_DEJAVU_DIR) + "/" + name), "DejaVu", "ZwKoll"));
    }
    std::ofstream(file, std::ios::binary) << testing::TrueTypeCollection(fonts);
    ASSERT_TRUE(testing::InstallForThisProcess(file));

    FontChooserDialog dialog(FontSpec{}, InstalledFamilies());
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    const auto listed = family->findItems(QStringLiteral("ZwKoll Sans"), Qt::MatchFixedString);
    ASSERT_EQ(listed.size(), 1);
    family->setCurrentItem(listed.front());
    for (const auto& [styleName, face] : {std::pair{"Normal", 0}, {"Fett", 1}}) {
        style->setCurrentText(QString::fromUtf8(styleName));
        FreeTypeRasteriser rasteriser;
        rasteriser.setFont(dialog.chosenFont());
        EXPECT_EQ(rasteriser.resolvedFont().face, (FaceChoice{file, face, false, false}))
            << styleName;
    }
    std::filesystem::remove_all(folder);
}

TEST(FontChooserDialogColour, AColourThatReadsAsBlankIsRefusedWithAReason) {
    const struct {
        Rgb colour;
        bool accepted;
    } cases[] = {
        {{0, 240, 0}, false}, {{240, 10, 10}, false}, {{0, 0, 0}, true}, {{239, 241, 0}, true}};
    for (const auto& c : cases) {
        FontSpec start;
        start.family = "DejaVu Sans";
        start.colour = c.colour;
        FontChooserDialog dialog(start, kFamilies);
        EXPECT_EQ(OkButton(dialog)->isEnabled(), c.accepted)
            << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b);
        EXPECT_EQ(dialog.refusal().contains(QStringLiteral("240")), !c.accepted);
    }
}

// A size in pixels is kept as pixels; switching the unit keeps the size as large as
// it was (12 pt is 16 px) and the limits follow the unit.
TEST(FontChooserDialogSize, TheSizeIsGivenInPointsOrPixels) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.pointSize = 12;
    start.pixelSize = 15;
    FontChooserDialog dialog(start, kFamilies);
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("size"));
    auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("sizeUnit"));
    EXPECT_EQ(unit->currentText(), QStringLiteral("px"));
    EXPECT_EQ(size->value(), 15);
    EXPECT_EQ(dialog.chosenFont(), start);

    unit->setCurrentText(QStringLiteral("pt"));
    EXPECT_EQ(size->value(), 11);
    EXPECT_EQ(dialog.chosenFont().pixelSize, 0);
    EXPECT_EQ(dialog.chosenFont().pointSize, 11);
    size->setValue(12);
    unit->setCurrentText(QStringLiteral("px"));
    EXPECT_EQ(size->value(), 16);
    EXPECT_EQ(dialog.chosenFont().pixelSize, 16);
    size->setValue(600);
    EXPECT_EQ(dialog.chosenFont().pixelSize, 600);
    unit->setCurrentText(QStringLiteral("pt"));
    EXPECT_EQ(size->value(), 400) << "450 pt is over the limit of points";
}

TEST(FontChooserDialogHinting, OffersTheThreeRenderingsByName) {
    const struct {
        const char* name;
        FontSpec::Hinting hinting;
    } offered[] = {{"Schrift", FontSpec::Hinting::Font},
                   {"Automatisch", FontSpec::Hinting::Auto},
                   {"Aus", FontSpec::Hinting::None}};
    for (const auto& start : offered) {
        FontSpec font;
        font.family = "DejaVu Sans";
        font.hinting = start.hinting;
        FontChooserDialog dialog(font, kFamilies);
        auto* hinting = dialog.findChild<QComboBox*>(QStringLiteral("hinting"));
        ASSERT_EQ(hinting->count(), 3);
        EXPECT_EQ(hinting->currentText(), QString::fromUtf8(start.name));
        EXPECT_EQ(dialog.chosenFont(), font);
        for (const auto& c : offered) {
            hinting->setCurrentText(QString::fromUtf8(c.name));
            EXPECT_EQ(dialog.chosenFont().hinting, c.hinting) << c.name;
        }
    }
}

// "Zeichenzelle:" chooses the cell rule: by the font, as always, or by the ink.
TEST(FontChooserDialogCell, OffersTheCellByTheFontAndByTheInkUnderItsLabel) {
    const struct {
        const char* name;
        FontSpec::Cell cell;
    } offered[] = {{"nach Schrift", FontSpec::Cell::Font}, {"nach Tinte", FontSpec::Cell::Ink}};
    for (const auto& start : offered) {
        SCOPED_TRACE(start.name);
        FontSpec font;
        font.family = "DejaVu Sans";
        font.cell = start.cell;
        FontChooserDialog dialog(font, kFamilies);
        auto* cell = dialog.findChild<QComboBox*>(QStringLiteral("cell"));
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->count(), 2);
        EXPECT_EQ(cell->currentText(), QString::fromUtf8(start.name));
        EXPECT_EQ(dialog.chosenFont(), font);
        for (const auto& c : offered) {
            cell->setCurrentText(QString::fromUtf8(c.name));
            EXPECT_EQ(dialog.chosenFont().cell, c.cell) << c.name;
        }
        // A screen reader names the box by its label.
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->buddy() == cell && label->text() == QStringLiteral("&Zeichenzelle:");
        }));
    }
}

// Whatever the size, the chooser keeps its size, so its buttons stay on the screen.
// (150 pt is about as large as a glyph cell of 255 rows allows.)
TEST(FontChooserDialogSize, TheSampleDoesNotGrowTheChooser) {
    FontSpec start;
    start.family = "DejaVu Sans";
    FontChooserDialog dialog(start, kFamilies);
    dialog.adjustSize();
    const QSize small = dialog.sizeHint();
    dialog.findChild<QSpinBox*>(QStringLiteral("size"))->setValue(150);
    ASSERT_TRUE(OkButton(dialog)->isEnabled()) << dialog.refusal().toStdString();
    dialog.adjustSize();
    EXPECT_EQ(dialog.sizeHint(), small);
}

// A font the window would refuse on loading it is refused here already, with the
// window's reason, so the settings made in the chooser are not lost: a glyph cell over
// 255 rows, or over 255 columns where a slanted font's cell is half as wide again.
TEST(FontChooserDialogSize, AFontTheWindowCannotLoadIsRefusedWithTheWindowsReason) {
    const struct {
        const char* name;
        const char* style;
        int size;
        const char* unit;
        bool accepted;
    } cases[] = {
        {"12 pt", "Normal", 12, "pt", true},
        {"200 pt: over 255 rows", "Normal", 200, "pt", false},
        {"150 pt", "Normal", 150, "pt", true},
        {"400 px: over 255 rows", "Normal", 400, "px", false},
        {"150 pt slanted: over 255 columns", "Kursiv", 150, "pt", false},
        {"back to 12 pt", "Kursiv", 12, "pt", true},
    };
    FontSpec start;
    start.family = "DejaVu Sans";
    FontChooserDialog dialog(start, kFamilies);
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("size"));
    auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("sizeUnit"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        style->setCurrentText(QString::fromUtf8(c.style));
        unit->setCurrentText(QString::fromUtf8(c.unit));
        size->setValue(c.size);
        ASSERT_EQ(EmPixels(dialog.chosenFont()),
                  std::string(c.unit) == "px" ? c.size : PixelEmHeight(c.size));
        EXPECT_EQ(OkButton(dialog)->isEnabled(), c.accepted);
        EXPECT_EQ(dialog.refusal(), WindowRefusal(dialog.chosenFont()));
        EXPECT_EQ(note->text(), dialog.refusal());
        if (!c.accepted) {
            EXPECT_TRUE(dialog.refusal().contains(QStringLiteral("größer als 255")))
                << dialog.refusal().toStdString();
            OkButton(dialog)->click();
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        }
    }
}

// The sample shows the family chosen or nothing: with no installed family chosen, Qt
// would draw it in a substitute, which the window would not draw. The note says why.
TEST(FontChooserDialogFamily, TheSampleIsEmptyWithoutAnInstalledFamily) {
    const struct {
        const char* name;
        const char* family;
        const char* filter;
        const char* why; // nullptr: a family is chosen and shown
    } cases[] = {
        {"start family not installed", "MS Sans Serif", "",
         "„MS Sans Serif“ ist nicht installiert, daher bleibt das Beispiel leer."},
        {"no family matches the filter", "DejaVu Sans", "xyzzy",
         "Keine installierte Schriftart passt zu „xyzzy“, daher bleibt das Beispiel leer."},
        {"a family matches the filter", "MS Sans Serif", "mono", nullptr},
        {"the start family", "DejaVu Sans", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec start;
        start.family = c.family;
        FontChooserDialog dialog(start, kFamilies);
        dialog.findChild<QLineEdit*>(QStringLiteral("filter"))
            ->setText(QString::fromUtf8(c.filter));
        auto* sample = dialog.findChild<QLabel*>(QStringLiteral("sample"));
        auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
        ASSERT_NE(sample, nullptr);
        if (c.why == nullptr) {
            EXPECT_GT(DarkPixels(*sample), 0);
            EXPECT_EQ(note->text(), QString());
        } else {
            EXPECT_EQ(DarkPixels(*sample), 0);
            EXPECT_TRUE(note->text().contains(QString::fromUtf8(c.why)))
                << note->text().toStdString();
            EXPECT_FALSE(OkButton(dialog)->isEnabled());
        }
    }
}

// A bitmap family, installed for this process alone: strikes of 12 and 24 px, bold
// only in 24 px, no italic.
class FontChooserBitmapTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
#ifndef _WIN32
        scratch_ = std::make_unique<testing::ScratchFolder>("zw-chooser-bitmap");
        const std::filesystem::path& folder_ = scratch_->path();
        testing::BdfFont regular = testing::FullCellBdfFont();
        regular.family = kFamily;
        testing::BdfFont bold = testing::Doubled(regular);
        bold.bold = true;
        std::vector<std::string> files = testing::WriteBitmapFont(
            (folder_ / "wahl").string(), {regular, testing::Doubled(regular)},
            testing::BitmapFormat::PcfGz);
        files.push_back(testing::WriteBitmapFont((folder_ / "wahl-fett").string(), {bold},
                                                 testing::BitmapFormat::PcfGz)[0]);
        for (const std::string& file : files) {
            ASSERT_TRUE(testing::InstallForThisProcess(file));
        }
#endif
    }
    static void TearDownTestSuite() {
        scratch_.reset();
    }
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << kNoFontsForThisProcess;
#endif
    }

    static QStringList Offered(const QComboBox& strikes) {
        QStringList items;
        for (int i = 0; i < strikes.count(); ++i) {
            items << strikes.itemText(i);
        }
        return items;
    }

    static constexpr const char* kFamily = "Zw Wahl";
    static inline std::unique_ptr<testing::ScratchFolder> scratch_;
};

// The size field of a bitmap family offers its strikes in the style chosen, in pixels;
// another size cannot be confirmed, and says why. An outline family has its free size
// back, as large as the last size chosen.
TEST_F(FontChooserBitmapTest, ABitmapFamilyOffersItsStrikesAndRefusesAnotherSize) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.pointSize = 8;
    FontChooserDialog dialog(start, {"DejaVu Sans", kFamily});
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    auto* size = dialog.findChild<QSpinBox*>(QStringLiteral("size"));
    auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("sizeUnit"));
    auto* strikes = dialog.findChild<QComboBox*>(QStringLiteral("strikes"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("note"));
    ASSERT_NE(strikes, nullptr);
    EXPECT_FALSE(strikes->isVisibleTo(&dialog));

    family->setCurrentRow(1);
    EXPECT_TRUE(strikes->isVisibleTo(&dialog));
    EXPECT_FALSE(size->isVisibleTo(&dialog));
    EXPECT_FALSE(unit->isVisibleTo(&dialog));
    EXPECT_EQ(Offered(*strikes), (QStringList{QStringLiteral("12 px"), QStringLiteral("24 px")}));
    EXPECT_EQ(strikes->currentText(), QStringLiteral("12 px")) << "8 pt is 11 px: the nearest";
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    strikes->setEditText(QStringLiteral("11"));
    EXPECT_FALSE(OkButton(dialog)->isEnabled());
    EXPECT_EQ(note->text(), QStringLiteral("Die Bitmap-Schrift „Zw Wahl“ gibt es nicht in 11 "
                                           "Pixel, nur in 12 und 24 Pixel."));

    strikes->setCurrentIndex(1);
    EXPECT_EQ(dialog.chosenFont().pixelSize, 24);
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
    EXPECT_TRUE(note->text().isEmpty());
    FreeTypeRasteriser rasteriser;
    EXPECT_NO_THROW(rasteriser.setFont(dialog.chosenFont()));

    const struct {
        const char* typed;
        int pixelSize; // 0: not a size
        const char* refusal;
    } typed[] = {{"13", 13, "gibt es nicht in 13 Pixel, nur in 12 und 24 Pixel."},
                 {"12px", 12, nullptr},
                 {"", 0, "Bitte eine der Größen der Bitmap-Schrift wählen."},
                 {"0 px", 0, "Bitte eine der Größen der Bitmap-Schrift wählen."}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        strikes->setEditText(QString::fromUtf8(c.typed));
        if (c.pixelSize > 0) {
            EXPECT_EQ(dialog.chosenFont().pixelSize, c.pixelSize);
        }
        EXPECT_EQ(OkButton(dialog)->isEnabled(), c.refusal == nullptr);
        if (c.refusal == nullptr) {
            EXPECT_EQ(dialog.refusal(), QString());
        } else {
            EXPECT_TRUE(dialog.refusal().contains(QString::fromUtf8(c.refusal)))
                << dialog.refusal().toStdString();
        }
    }

    strikes->setEditText(QStringLiteral("12 px"));
    style->setCurrentText(QStringLiteral("Fett"));
    EXPECT_EQ(Offered(*strikes), QStringList{QStringLiteral("24 px")});
    EXPECT_TRUE(dialog.refusal().contains(
        QStringLiteral("gibt es fett nicht in 12 Pixel, nur in 24 Pixel.")))
        << dialog.refusal().toStdString();
    style->setCurrentText(QStringLiteral("Kursiv"));
    EXPECT_EQ(Offered(*strikes), QStringList{});
    EXPECT_TRUE(dialog.refusal().contains(QStringLiteral("ist nicht kursiv,")));
    EXPECT_FALSE(OkButton(dialog)->isEnabled());

    style->setCurrentText(QStringLiteral("Normal"));
    family->setCurrentRow(0);
    EXPECT_FALSE(strikes->isVisibleTo(&dialog));
    EXPECT_TRUE(size->isVisibleTo(&dialog));
    EXPECT_EQ(unit->currentText(), QStringLiteral("px"));
    EXPECT_EQ(size->value(), 12);
    EXPECT_TRUE(OkButton(dialog)->isEnabled());
}

// Chosen after another family, a bitmap family starts at its strike nearest to the size
// the other family had (of two as near, the smaller), in the style chosen; the start
// font, by contrast, keeps its size (see the test above).
TEST_F(FontChooserBitmapTest, AnotherFamilyStartsAtItsNearestStrike) {
    const struct {
        const char* name;
        int points;
        int pixels; // 0: the size is in points
        bool bold;
        bool byFilter; // chosen by typing its name into the filter
        int strike;
    } cases[] = {
        {"8 pt is 11 px", 8, 0, false, false, 12},
        {"13 px", 8, 13, false, false, 12},
        {"18 px, as near to 12 as to 24", 8, 18, false, false, 12},
        {"19 px", 8, 19, false, false, 24},
        {"40 px", 8, 40, false, true, 24},
        {"24 px, a strike", 8, 24, false, false, 24},
        {"12 px bold: bold only in 24", 8, 12, true, true, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FontSpec start;
        start.family = "DejaVu Sans";
        start.pointSize = c.points;
        start.pixelSize = c.pixels;
        start.bold = c.bold;
        FontChooserDialog dialog(start, {"DejaVu Sans", kFamily});
        if (c.byFilter) {
            dialog.findChild<QLineEdit*>(QStringLiteral("filter"))->setText(QStringLiteral("wahl"));
        } else {
            dialog.findChild<QListWidget*>(QStringLiteral("family"))->setCurrentRow(1);
        }
        ASSERT_EQ(dialog.chosenFont().family, kFamily);
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("strikes"))->currentText(),
                  StrikeTextOf(c.strike));
        EXPECT_EQ(dialog.chosenFont().pixelSize, c.strike);
        EXPECT_TRUE(OkButton(dialog)->isEnabled()) << dialog.refusal().toStdString();
    }
}

// The strike picked for a bitmap family is no size the user chose: passing through the
// family, as the filter does while a name is typed, leaves the size of the next family
// as the user had it. A strike the user picks is the size chosen from then on.
TEST_F(FontChooserBitmapTest, APickedStrikeDoesNotChangeTheSizeChosen) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.pointSize = 14;
    FontChooserDialog dialog(start, {"DejaVu Sans", kFamily, "DejaVu Serif"});
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    auto* strikes = dialog.findChild<QComboBox*>(QStringLiteral("strikes"));
    const struct {
        int row;
        const char* strike; // nullptr: leave the strike as picked
        int pointSize;
        int pixelSize;
    } steps[] = {
        {1, nullptr, 14, 24}, // 14 pt is 19 px: nearer to 24 than to 12
        {2, nullptr, 14, 0},
        {1, "12 px", 14, 12},
        {0, nullptr, 14, 12},
    };
    for (const auto& step : steps) {
        family->setCurrentRow(step.row);
        if (step.strike != nullptr) {
            strikes->setCurrentText(QString::fromUtf8(step.strike));
        }
        SCOPED_TRACE(dialog.chosenFont().family);
        EXPECT_EQ(dialog.chosenFont().pointSize, step.pointSize);
        EXPECT_EQ(dialog.chosenFont().pixelSize, step.pixelSize);
        EXPECT_TRUE(OkButton(dialog)->isEnabled()) << dialog.refusal().toStdString();
    }
}

// A bitmap has no outline to fit to the pixel grid: "Hinting:" is off for a bitmap
// family and keeps its choice for the next outline family.
TEST_F(FontChooserBitmapTest, HintingIsOffForABitmapFamily) {
    FontSpec start;
    start.family = "DejaVu Sans";
    start.hinting = FontSpec::Hinting::Auto;
    FontChooserDialog dialog(start, {"DejaVu Sans", kFamily});
    auto* family = dialog.findChild<QListWidget*>(QStringLiteral("family"));
    auto* hinting = dialog.findChild<QComboBox*>(QStringLiteral("hinting"));
    QLabel* label = LabelOf(dialog, hinting);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("&Hinting:"));
    const struct {
        int row;
        bool enabled;
    } steps[] = {{0, true}, {1, false}, {0, true}};
    for (const auto& step : steps) {
        family->setCurrentRow(step.row);
        SCOPED_TRACE(dialog.chosenFont().family);
        EXPECT_EQ(hinting->isEnabled(), step.enabled);
        EXPECT_EQ(label->isEnabled(), step.enabled);
        EXPECT_EQ(hinting->currentText(), QStringLiteral("Automatisch"));
    }

    start.family = kFamily;
    start.pixelSize = 12;
    FontChooserDialog bitmap(start, {"DejaVu Sans", kFamily});
    EXPECT_FALSE(bitmap.findChild<QComboBox*>(QStringLiteral("hinting"))->isEnabled());
    EXPECT_EQ(bitmap.chosenFont(), start);
}

// A bitmap font opens on its strike, in the unit it was given in, and is handed back
// unchanged.
TEST_F(FontChooserBitmapTest, ABitmapStartFontAtAStrikeIsHandedBackAsItWas) {
    for (const auto& [points, pixels] : {std::pair{18, 0}, {8, 12}}) {
        FontSpec start;
        start.family = kFamily;
        start.pointSize = points;
        start.pixelSize = pixels;
        FontChooserDialog dialog(start, {"DejaVu Sans", kFamily});
        auto* strikes = dialog.findChild<QComboBox*>(QStringLiteral("strikes"));
        EXPECT_EQ(strikes->currentText(), StrikeTextOf(EmPixels(start)));
        EXPECT_EQ(dialog.chosenFont(), start);
        EXPECT_TRUE(OkButton(dialog)->isEnabled());
    }
}

} // namespace
} // namespace zw
