// The font search on Windows (font_search_windows.cpp, windows_fonts.cpp), on the fonts
// installed in the system: DirectWrite's families, the registry's bitmap fonts, and the
// window's list and start font built from them. scripts/windows.sh installs DejaVu and
// "MS Sans Serif" (sserife.fon) into its Wine prefix; every Windows has the latter.
#include "capture/face_choice.h"
#include "capture/family_sizes.h"
#include "capture/installed_fonts.h"
#include "capture/rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zw {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Each of the four styles of a family with four faces is a face of its own, never a
// synthesised one; names are compared as fontconfig compares them.
TEST(WindowsFontSearch, EveryStyleOfDejaVuIsAFaceOfItsOwn) {
    if (!IsFamilyInstalled("DejaVu Sans")) {
        GTEST_SKIP() << "DejaVu is not installed (scripts/windows.sh installs it into Wine)";
    }
    const struct {
        const char* family;
        bool bold;
        bool italic;
        const char* file;
    } cases[] = {
        {"DejaVu Sans", false, false, "dejavusans.ttf"},
        {"DejaVu Sans", true, false, "dejavusans-bold.ttf"},
        {"DejaVu Sans", false, true, "dejavusans-oblique.ttf"},
        {"DejaVu Sans", true, true, "dejavusans-boldoblique.ttf"},
        {"dejavu serif", true, true, "dejavuserif-bolditalic.ttf"},
        {"DejaVuSansMono", false, true, "dejavusansmono-oblique.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        FontSpec font;
        font.family = c.family;
        font.pointSize = 12;
        font.bold = c.bold;
        font.italic = c.italic;
        const FaceChoice choice = ChooseFace(font);
        EXPECT_EQ(Lower(FileName(choice.file)), c.file);
        EXPECT_FALSE(choice.syntheticBold);
        EXPECT_FALSE(choice.syntheticItalic);
        EXPECT_EQ(SizesOf(font), FontSizes{}) << "outlines: any size";
    }
}

// A bitmap family of .fon files: its sizes are its strikes, each size is drawn from the
// face of that strike, and bold, which no face has, is refused rather than synthesised.
TEST(WindowsFontSearch, MsSansSerifComesFromItsFonFileInTheSizesOfItsStrikes) {
    FontSpec font;
    font.family = "MS Sans Serif";
    if (!IsFamilyInstalled(font.family)) {
        GTEST_SKIP() << "no MS Sans Serif (scripts/windows.sh installs Wine's sserife.fon)";
    }
    const FontSizes sizes = SizesOf(font);
    ASSERT_TRUE(sizes.bitmap);
    ASSERT_FALSE(sizes.strikes.empty());
    EXPECT_TRUE(std::is_sorted(sizes.strikes.begin(), sizes.strikes.end()));
    for (const int strike : sizes.strikes) {
        SCOPED_TRACE(strike);
        font.pixelSize = strike;
        const FaceChoice choice = ChooseFace(font);
        EXPECT_EQ(Lower(std::filesystem::path(choice.file).extension().string()), ".fon");
        FontSpec byFile;
        byFile.file = choice.file;
        byFile.faceIndex = choice.index;
        byFile.pixelSize = strike;
        EXPECT_EQ(SizesOf(byFile).strikes, std::vector<int>{strike}) << "the face of that strike";
        EXPECT_EQ(SizeRefusal(font, sizes), "");
    }
    font.bold = true;
    EXPECT_TRUE(SizesOf(font).lacksBold);
}

// The window's font chooser lists every family once, sorted without regard to case, the
// bitmap families of the registry among them; it starts on the font asked for where it
// is installed, else on one that is.
TEST(WindowsFontSearch, TheChooserListsEachFamilyOnceAndStartsOnAnInstalledOne) {
    const std::vector<std::string> families = InstalledFamilies();
    ASSERT_FALSE(families.empty());
    std::vector<std::string> lower;
    for (const std::string& family : families) {
        lower.push_back(Lower(family));
    }
    EXPECT_TRUE(std::is_sorted(lower.begin(), lower.end()));
    EXPECT_EQ(std::adjacent_find(lower.begin(), lower.end()), lower.end());
    for (const char* family : {"DejaVu Sans", "MS Sans Serif"}) {
        if (IsFamilyInstalled(family)) {
            EXPECT_EQ(std::count(families.begin(), families.end(), family), 1) << family;
            EXPECT_EQ(StartFamily(family), family);
        }
    }
    const std::string fallback = StartFamily("Zeichenwerk Nirgends");
    EXPECT_TRUE(IsFamilyInstalled(fallback)) << fallback;
    EXPECT_FALSE(IsFamilyInstalled("Zeichenwerk Nirgends"));
    EXPECT_FALSE(IsFamilyInstalled(""));
}

} // namespace
} // namespace zw
