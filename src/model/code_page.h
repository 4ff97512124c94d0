#pragma once
// The code page of a font text: which character each code 0..255 stands for, as the
// rasteriser draws it, the tables and comments show it and the memo is saved in it.
// The mappings come from the C library's iconv, built once per code page.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zw {

enum class CodePageId : std::uint8_t {
    Windows1252,
    Windows1250,
    Windows1251,
    Windows1253,
    Windows1254,
    Windows1257,
    Dos437,
    Dos850,
    Dos852,
    Dos866,
    Iso8859_1,
    Iso8859_2,
    Iso8859_5,
    Iso8859_15,
};

class CodePage {
  public:
    // Throws UserError when the C library has no converter for it.
    static const CodePage& of(CodePageId id);
    // Every code page offered, Windows-1252 first.
    static std::span<const CodePageId> all();
    // The code page of a command-line name ("1251", "iso-8859-5"), compared without
    // regard to case.
    static std::optional<CodePageId> byName(std::string_view name);

    // The names need no converter, so listing them opens none.
    // The command-line name.
    static std::string_view nameOf(CodePageId id);
    // "Windows-1251", "CP437", "ISO-8859-5": as messages name it.
    static std::string_view titleOf(CodePageId id);
    // The script it writes, German and UTF-8, as a font chooser offers it.
    static std::string_view scriptOf(CodePageId id);

    std::string_view title() const { return titleOf(id_); }

    // The code point of a byte; nothing for a byte the code page leaves undefined.
    std::optional<char32_t> toUnicode(unsigned char byte) const { return toUnicode_[byte]; }
    // A byte that stands for a character that can be shown: defined and no control code.
    bool isPrintable(unsigned char byte) const;
    // The byte of a code point, or nothing when the code page cannot hold it.
    std::optional<unsigned char> fromUnicode(char32_t codePoint) const;

    // Whole texts. An undefined byte decodes to U+FFFD, which no code page holds.
    std::string toUtf8(std::string_view bytes) const;
    // Nothing when `utf8` is not valid UTF-8 or holds a character the code page cannot.
    std::optional<std::string> fromUtf8(std::string_view utf8) const;
    // The first character of `utf8` the code page cannot hold, as UTF-8; empty when
    // there is none or the text is not valid UTF-8.
    std::string firstCharacterOutside(std::string_view utf8) const;

  private:
    explicit CodePage(CodePageId id);

    CodePageId id_;
    std::array<std::optional<char32_t>, 256> toUnicode_{};
    std::array<std::string, 256> utf8_;
    std::unordered_map<char32_t, unsigned char> fromUnicode_;
};

} // namespace zw
