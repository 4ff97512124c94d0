// "Font auswählen" and the character pick from the ANSI and range tables, on real
// fonts drawn by FreeType.

#include "window_test.h"

#include "capture/face_choice.h"
#include "capture/installed_fonts.h"

#include "capture/freetype_rasteriser.h"
#include "capture/glyph_capture.h"
#include "ui/cell_grid_view.h"
#include "ui/surface_view.h"

#include <QtTest/QTest>

#include <map>
#include <ostream>

namespace zw {
namespace {

// The glyph of one code captured apart from the window, to compare with.
CellGrid CaptureAlone(const FontSpec& font, unsigned char code, bool italic) {
    GlyphCapture capture(std::make_unique<FreeTypeRasteriser>());
    capture.setFont(font);
    CellGrid glyph(20, 20);
    capture.captureChain(code, italic, glyph);
    return glyph;
}

bool HasInk(const CellGrid& grid) {
    for (const std::string& row : InkPicture(grid)) {
        if (row.find('#') != std::string::npos) {
            return true;
        }
    }
    return false;
}

class FontPickTest : public WindowTest {};

TEST_F(FontPickTest, CancelAtTheFirstRunUsesTheStartFontAndCapturesTheSpace) {
    openWindow();
    chooseFont(std::nullopt);

    ASSERT_EQ(dialogs.calls.size(), 1u) << "no error box";
    const FontSpec& offered = dialogs.calls[0].fontStart;
    // "MS Sans Serif" where it is installed, else the desktop's sans-serif.
    EXPECT_EQ(offered.family, StartFamily("MS Sans Serif"));
    EXPECT_TRUE(IsFamilyInstalled(offered.family)) << offered.family;
    EXPECT_EQ(offered.pointSize, 8);
    EXPECT_FALSE(offered.bold);
    EXPECT_FALSE(offered.italic);
    EXPECT_EQ(window->capture().font(), offered) << "the surface has the start font";

    EXPECT_EQ(text("Edit3").toStdString(), offered.family);
    EXPECT_EQ(text("Edit4"), QStringLiteral("8"));
    EXPECT_EQ(text("Edit5"), QStringLiteral("keine"));
    EXPECT_EQ(text("Edit7"), QStringLiteral("normal"));
    EXPECT_EQ(text("Edit8"), QStringLiteral(" "));
    EXPECT_EQ(window->currentCode(), 32);
    EXPECT_FALSE(HasInk(window->glyphGrid()));
    for (const char* name : {"StringGrid2", "GroupBox2", "GroupBox3", "GroupBox5", "GroupBox6",
                             "GroupBox7", "SpinEdit2", "Button6"}) {
        EXPECT_TRUE(enabled(name)) << name;
    }
    EXPECT_FALSE(enabled("SpinEdit1"));
    EXPECT_EQ(window->workingGrid().rowCount(), window->glyphGrid().rowCount());
    EXPECT_EQ(window->workingGrid().colCount(), window->glyphGrid().colCount());
    EXPECT_EQ(text("Edit1"), QString::number(window->glyphGrid().rowCount()));
    EXPECT_EQ(text("Edit2"), QString::number(window->glyphGrid().colCount()));
}

TEST_F(FontPickTest, AChosenFontIsShownAndWhereTheChooserOpensNext) {
    openWindow();
    const FontSpec serif = DejaVu("DejaVuSerif.ttf", 14);
    chooseFont(serif);
    chooseFont(std::nullopt);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1].fontStart, serif);
    EXPECT_EQ(window->chooserFont(), serif) << "a cancel keeps the chosen font";
    EXPECT_EQ(window->capture().font(), serif);
    EXPECT_EQ(text("Edit3"), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(text("Edit4"), QStringLiteral("14"));
}

TEST_F(FontPickTest, ASizeInPixelsIsShownWithItsUnit) {
    openWindow();
    FontSpec pixels = DejaVu("DejaVuSans.ttf", 12);
    pixels.pixelSize = 14;
    chooseFont(pixels);
    EXPECT_EQ(text("Edit4"), QStringLiteral("14 px"));
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    EXPECT_EQ(text("Edit4"), QStringLiteral("12"));
}

// The fields name the face that draws, not the name the chooser was handed.
TEST_F(FontPickTest, TheFieldsNameTheFontThatIsDrawn) {
    openWindow();
    FontSpec serif = DejaVu("DejaVuSerif.ttf", 14);
    serif.family = "Irgendein Name";
    chooseFont(serif);
    EXPECT_EQ(text("Edit3"), QStringLiteral("DejaVu Serif"));
}

FontSpec NotInstalled() {
    FontSpec font;
    font.family = "Xyzzy Nirgends";
    font.pointSize = 12;
    return font;
}

struct RefusedFont {
    const char* name;
    FontSpec font;
    const char* reason;
};

void PrintTo(const RefusedFont& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFontTest : public FontPickTest, public ::testing::WithParamInterface<RefusedFont> {};

// A refused font changes nothing: neither the chooser's font nor the surface, the
// fields, the grids or the commands; later clicks in the tables draw with the font
// before. A family that is not installed is refused rather than drawn with another.
TEST_P(RefusedFontTest, ARefusedFontChangesNothing) {
    openWindow();
    const FontSpec sans = DejaVu("DejaVuSans.ttf", 12);
    chooseFont(sans);
    click("Button7");
    const CellGrid working = window->workingGrid();
    const CellGrid glyph = window->glyphGrid();
    const auto counts = changedCounts();
    std::map<std::string, QString> fields;
    for (const char* name :
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8", "Edit13", "Edit14"}) {
        fields[name] = text(name);
    }

    chooseFont(GetParam().font);
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_TRUE(dialogs.texts(DialogKind::Error)[0].contains(QString::fromUtf8(GetParam().reason)))
        << dialogs.texts(DialogKind::Error)[0].toStdString();
    EXPECT_EQ(window->chooserFont(), sans);
    EXPECT_EQ(window->capture().font(), sans);
    EXPECT_TRUE(widget<SurfaceView>("PaintBox1")->showsPicture()) << "the glyph of before";
    for (const auto& [name, before] : fields) {
        EXPECT_EQ(text(name.c_str()), before) << name;
    }
    for (const char* name : {"Button8", "Button11", "RadioGroup1"}) {
        EXPECT_TRUE(enabled(name)) << name << ": the analysis still holds";
    }
    clickCell("StringGrid2", 'A' - 32, 1);
    EXPECT_EQ(dialogs.texts(DialogKind::Error).size(), 1u) << "no error again";
    EXPECT_EQ(window->workingGrid(), working);
    EXPECT_EQ(changedCounts(), counts);
    EXPECT_NE(window->glyphGrid(), glyph) << "A drawn in the font of before";
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, RefusedFontTest,
    ::testing::Values(RefusedFont{"cellTooLarge", DejaVu("DejaVuSans.ttf", 200), "größer als 255"},
                      RefusedFont{"familyNotInstalled", NotInstalled(), "nicht installiert"}),
    [](const auto& info) { return std::string(info.param.name); });

// "Höhe:" and "Breite:" under "Datensatzwahl:" show the working grid's size, which a
// new font (or a cancelled chooser) gives the glyph cell's size.
TEST_F(FontPickTest, TheWorkingGridsSizeFieldsFollowANewFont) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 10));
    click("Button7");
    chooseFont(DejaVu("DejaVuSans.ttf", 20));
    EXPECT_EQ(text("Edit13"), QString::number(window->workingGrid().rowCount()));
    EXPECT_EQ(text("Edit14"), QString::number(window->workingGrid().colCount()));
    EXPECT_EQ(text("Edit13"), text("Edit1"));
    EXPECT_EQ(text("Edit14"), text("Edit2"));
}

TEST_F(FontPickTest, ABoldItalicFontShowsSchraegAndFettAndUsesTheItalicFit) {
    openWindow();
    const FontSpec boldItalic = DejaVu("DejaVuSans-Bold.ttf", 12, true, true);
    chooseFont(boldItalic);
    EXPECT_EQ(text("Edit5"), QStringLiteral("schräg"));
    EXPECT_EQ(text("Edit7"), QStringLiteral("fett"));
    EXPECT_TRUE(window->italicFlag());

    FreeTypeRasteriser measure;
    const int widthOfW = MeasureTextWidth(measure, "W", boldItalic);
    const int widthOfPercent = MeasureTextWidth(measure, "%", boldItalic);
    const int italicWidth = widthOfW + widthOfW / 2;
    ASSERT_NE(italicWidth, widthOfW < widthOfPercent ? widthOfPercent : widthOfW + 5)
        << "the font must tell the two rules apart";
    EXPECT_EQ(text("Edit2"), QString::number(italicWidth));
    EXPECT_EQ(window->glyphGrid().colCount(), italicWidth);
}

TEST_F(FontPickTest, ClickingTheRangeTableCapturesTheAnsiTablesCurrentCharacter) {
    openWindow();
    const FontSpec font = DejaVu("DejaVuSans.ttf", 12);
    chooseFont(font);
    clickCell("StringGrid2", 'A' - 32, 1);
    EXPECT_EQ(text("Edit8"), QStringLiteral("A"));

    // A mark typed into the glyph grid shows whether the range table's click captured afresh.
    auto* glyphView = widget<CellGridView>("StringGrid1");
    glyphView->model()->setData(glyphView->model()->index(0, 0), QStringLiteral("x"));
    ASSERT_EQ(window->glyphGrid().cell(0, 0), "x");
    clickCell("StringGrid3", 'z' - 32, 1);
    EXPECT_EQ(text("Edit8"), QStringLiteral("A")) << "the range table's own column does not count";
    EXPECT_EQ(window->currentCode(), 'A');
    EXPECT_EQ(InkPicture(window->glyphGrid()), InkPicture(CaptureAlone(font, 'A', false)));
}

TEST_F(FontPickTest, ArrowKeysInTheAnsiTableCaptureEveryCharacterPassedOver) {
    openWindow();
    const FontSpec font = DejaVu("DejaVuSansMono.ttf", 10);
    chooseFont(font);
    clickCell("StringGrid2", 'a' - 32, 1);
    const int rowsBefore = window->workingGrid().rowCount();
    auto* ansi = widget<CellGridView>("StringGrid2");
    ansi->setFocus();
    for (const char expected : {'b', 'c', 'd'}) {
        QTest::keyClick(ansi, Qt::Key_Right);
        EXPECT_EQ(text("Edit8"), QString(QLatin1Char(expected)));
        EXPECT_EQ(InkPicture(window->glyphGrid()), InkPicture(CaptureAlone(font, expected, false)))
            << expected;
    }
    QTest::keyClick(ansi, Qt::Key_Left);
    EXPECT_EQ(text("Edit8"), QStringLiteral("c"));
    EXPECT_EQ(text("Edit3"), QStringLiteral("DejaVu Sans Mono")) << "a pick leaves the font fields";
    EXPECT_FALSE(window->italicFlag());
    EXPECT_EQ(window->workingGrid().rowCount(), rowsBefore);
}

TEST_F(FontPickTest, TheSurfaceShowsItsPlainBackgroundWhileTheChooserIsOpen) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 12));
    auto* surface = widget<SurfaceView>("PaintBox1");
    ASSERT_TRUE(surface->showsPicture());
    bool pictureWhileOpen = true;
    dialogs.whileFontChooserOpen = [&] { pictureWhileOpen = surface->showsPicture(); };
    chooseFont(std::nullopt);
    EXPECT_FALSE(pictureWhileOpen);
    EXPECT_TRUE(surface->showsPicture()) << "the capture afterwards draws again";
}

TEST_F(FontPickTest, ARangeTableClickBeforeAnyFontDrawsTheSpaceInTheStartFontAndNamesIt) {
    openWindow();
    clickCell("StringGrid3", 10, 1);
    EXPECT_EQ(window->capture().font().family, StartFamily("MS Sans Serif"));
    EXPECT_EQ(text("Edit8"), QStringLiteral(" "));
    EXPECT_EQ(text("Edit3").toStdString(), window->capture().font().family)
        << "the fields name the font on the surface";
    EXPECT_EQ(text("Edit4"), QStringLiteral("8"));
    EXPECT_FALSE(enabled("StringGrid2"));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(FontPickTest, AGlyphCellOverTheLimitIsRefusedAtTheFirstChoice) {
    openWindow();
    chooseFont(DejaVu("DejaVuSans.ttf", 250));
    ASSERT_EQ(dialogs.texts(DialogKind::Error).size(), 1u);
    EXPECT_EQ(window->workingGrid().rowCount(), 20);
    EXPECT_EQ(window->workingGrid().colCount(), 20);
    EXPECT_FALSE(enabled("Button6"));
    EXPECT_TRUE(enabled("Button2")) << "no dead end: another font can be chosen";
    EXPECT_TRUE(enabled("Button7"));
}

} // namespace
} // namespace zw
