// The font chooser opens on the font it is given and hands back the choice as a
// FontSpec: a style of a weight above normal is bold.

#include "ui/font_chooser_dialog.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <ostream>

namespace zw {
namespace {

struct StartFont {
    const char* name;
    const char* family;
    bool bold;
    bool italic;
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
    FontChooserDialog dialog(start);
    EXPECT_EQ(dialog.chosenFont(), start);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, FontChooserDialogTest,
    ::testing::Values(StartFont{"installedRegular", "DejaVu Sans", false, false},
                      StartFont{"installedBold", "DejaVu Sans", true, false},
                      StartFont{"installedBoldItalic", "DejaVu Sans", true, true},
                      StartFont{"missingFamilyKeepsItsName", "MS Sans Serif", false, false},
                      StartFont{"missingFamilyItalic", "MS Sans Serif", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct PickedStyle {
    const char* style;
    bool bold;
    bool italic;
};

void PrintTo(const PickedStyle& c, std::ostream* out) {
    *out << c.style;
}

class FontChooserStyleTest : public ::testing::TestWithParam<PickedStyle> {};

TEST_P(FontChooserStyleTest, APickedStyleGivesItsWeightAndSlant) {
    FontSpec start;
    start.family = "DejaVu Sans";
    FontChooserDialog dialog(start);
    auto* styleBox = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    ASSERT_NE(styleBox, nullptr);
    const int index = styleBox->findText(QString::fromLatin1(GetParam().style));
    ASSERT_GE(index, 0) << "DejaVu Sans offers no style " << GetParam().style;
    styleBox->setCurrentIndex(index);
    EXPECT_EQ(dialog.chosenFont().bold, GetParam().bold);
    EXPECT_EQ(dialog.chosenFont().italic, GetParam().italic);
}

TEST(FontChooserDialogFamily, ANewFamilyKeepsTheStyleAtTheNearestWeight) {
    FontSpec start; // regular "MS Sans Serif", not installed
    FontChooserDialog dialog(start);
    auto* family = dialog.findChild<QComboBox*>(QStringLiteral("family"));
    auto* style = dialog.findChild<QComboBox*>(QStringLiteral("style"));
    ASSERT_NE(family, nullptr);
    ASSERT_NE(style, nullptr);
    family->setEditText(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(style->currentText(), QStringLiteral("Book"))
        << "of the family's regular styles the one of normal weight";
    EXPECT_EQ(dialog.chosenFont().family, "DejaVu Sans");
    EXPECT_FALSE(dialog.chosenFont().bold);
}

INSTANTIATE_TEST_SUITE_P(DejaVuSans, FontChooserStyleTest,
                         ::testing::Values(PickedStyle{"Book", false, false},
                                           PickedStyle{"Bold", true, false}),
                         [](const auto& info) { return std::string(info.param.style); });

} // namespace
} // namespace zw
