#pragma once
// The font a character is drawn in: what the font chooser hands over, and what
// the command line builds from its options.

#include "model/code_page.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zw {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// The background of the drawing surface; a pixel with any component 240 is blank.
constexpr Rgb kSurfaceBackground{240, 240, 240};

// Ink test: every component differs from 240.
constexpr bool IsInk(Rgb pixel) {
    return pixel.r != kSurfaceBackground.r && pixel.g != kSurfaceBackground.g &&
           pixel.b != kSurfaceBackground.b;
}

// Family and file are UTF-8, as fontconfig and the file system take them.
struct FontSpec {
    std::string family = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Rgb colour{0, 0, 0};
    // The code page that says which character each code draws.
    CodePageId charset = CodePageId::Windows1252;
    // When set, this TrueType/OpenType file is used and fontconfig is not asked.
    std::string file;
    // The em height in pixels; 0 takes it from pointSize.
    int pixelSize = 0;
    // Who fits the outlines to the pixel grid: the font's own instructions, FreeType's
    // auto-hinter, or nobody. Glyphs are monochrome in every case.
    enum class Hinting { Font, Auto, None };
    Hinting hinting = Hinting::Font;
    // The font of a collection file (.ttc, .otc) to draw, counted from 0; with a family
    // fontconfig chooses the face.
    int faceIndex = 0;
    // The glyph cell of a run: by the font's rules (its height, the widths of "W" and
    // "%"), which may cut ink that reaches beyond them, or grown from those to hold the
    // ink of every glyph of the run's range, so that no glyph loses a pixel.
    enum class Cell { Font, Ink };
    Cell cell = Cell::Font;
    bool operator==(const FontSpec&) const = default;
};

// The names of the hinting and the cell on the command line (--hinting, --cell), in the
// call a run writes and on the web page.
inline constexpr std::pair<const char*, FontSpec::Hinting> kHintingNames[] = {
    {"font", FontSpec::Hinting::Font},
    {"auto", FontSpec::Hinting::Auto},
    {"none", FontSpec::Hinting::None}};
inline constexpr std::pair<const char*, FontSpec::Cell> kCellNames[] = {
    {"font", FontSpec::Cell::Font}, {"ink", FontSpec::Cell::Ink}};

// The name of `value` in such a table.
template <typename Choice, std::size_t N>
const char* NameOf(const std::pair<const char*, Choice> (&names)[N], Choice value) {
    for (const auto& [name, choice] : names) {
        if (choice == value) {
            return name;
        }
    }
    return names[0].first;
}

// The choice named `name` in such a table; `fallback` for a name it lacks.
template <typename Choice, std::size_t N>
Choice ChoiceNamed(const std::pair<const char*, Choice> (&names)[N], std::string_view name,
                   Choice fallback) {
    for (const auto& [known, choice] : names) {
        if (name == known) {
            return choice;
        }
    }
    return fallback;
}

// Why `name` is not one of `listed` (the names of such a table, as "font, auto, none"),
// in German, quoting it.
std::string NotAChoice(std::string_view name, const std::string& listed);

// Why `name` is none of the names in such a table, listing them in their order; empty
// when it is one.
template <typename Choice, std::size_t N>
std::string ChoiceRefusal(const std::pair<const char*, Choice> (&names)[N], std::string_view name) {
    std::string listed;
    for (const auto& [known, choice] : names) {
        if (name == known) {
            return {};
        }
        listed += (listed.empty() ? "" : ", ") + std::string(known);
    }
    return NotAChoice(name, listed);
}

// What of a font decides the glyphs a face draws, and so which loaded face can draw it:
// the face cache compares these. Colour, underline and strike-out are drawn on top of
// the glyphs and the cell is the run's; with a file fontconfig is not asked, so the
// family does not count then.
struct FaceKey {
    std::string file;
    std::string family; // empty with a file
    int faceIndex = 0;
    bool bold = false;
    bool italic = false;
    int pointSize = 0;
    int pixelSize = 0;
    FontSpec::Hinting hinting = FontSpec::Hinting::Font;
    CodePageId charset = CodePageId::Windows1252;
    bool operator==(const FaceKey&) const = default;
};

FaceKey FaceKeyOf(const FontSpec& font);

// Pixel em height at 96 dots per inch: round(pt * 96 / 72).
int PixelEmHeight(int pointSize);

// The em height a font is drawn at: its pixel size, or its point size at 96 dpi.
int EmPixels(const FontSpec& font);

// The font as messages name it: its file, or else its family.
inline const std::string& FontName(const FontSpec& font) {
    return font.file.empty() ? font.family : font.file;
}

// The size as the user gave it, for messages: "12 Punkt" or "16 Pixel".
std::string SizeText(const FontSpec& font);

} // namespace zw
