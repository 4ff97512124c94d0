#pragma once
// The code page of a font text: which character each code 0..255 stands for, as the
// rasteriser draws it, the tables and comments show it and the memo is saved in it.
// The mappings are tables written from the build machine's iconv (code_points.h), built into a
// code page once, on first use.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // From the tables built in (code_points.h); only the program writing them at build
    // time reads iconv, and it stops with a UserError when iconv lacks the code page.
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

    CodePageId id() const { return id_; }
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

    // Texts that must come back as the bytes they were (a font text opened and saved
    // again): an undefined byte stands for a character of its own, the C1 control
    // character of the same number (U+0081 for byte 0x81), or one of the private use
    // area (U+F700 + byte) where the code page holds that control character already.
    // Defined bytes read as toUtf8 reads them.
    char32_t keptCodePoint(unsigned char byte) const { return kept_[byte]; }
    // The byte a character of such a text stands for.
    std::optional<unsigned char> keptByte(char32_t codePoint) const;
    std::string toKeptUtf8(std::string_view bytes) const;
    // Nothing when `utf8` is not valid UTF-8 or holds a character that is neither in
    // the code page nor the stand-in of one of its undefined bytes.
    std::optional<std::string> fromKeptUtf8(std::string_view utf8) const;
    // As firstCharacterOutside, with the stand-ins of undefined bytes inside.
    std::string firstCharacterOutsideKept(std::string_view utf8) const;

  private:
    explicit CodePage(CodePageId id);

    // One character's UTF-8, at most four bytes.
    struct Utf8Char {
        std::array<char, 4> bytes{};
        std::uint8_t size = 0;
        std::string_view view() const { return {bytes.data(), size}; }
    };
    // A code point with its byte. Kept sorted by code point, the earlier byte first
    // where two bytes stand for one character: flat tables, because every run of the
    // command line builds a code page and each page of memory it touches costs.
    struct ByteOfCodePoint {
        char32_t codePoint;
        unsigned char byte;
    };
    static std::optional<unsigned char> find(const std::vector<ByteOfCodePoint>& table,
                                             char32_t codePoint);

    CodePageId id_;
    std::array<std::optional<char32_t>, 256> toUnicode_{};
    std::array<Utf8Char, 256> utf8_;
    std::vector<ByteOfCodePoint> fromUnicode_;
    std::array<char32_t, 256> kept_{};
    std::array<Utf8Char, 256> keptUtf8_;
    std::vector<ByteOfCodePoint> fromKept_;
};

} // namespace zw
