#pragma once
// UTF-8 as every argument, typed text and message of this program carries it: one strict
// decoder, so that no front takes an overlong form or a surrogate for a character, and
// one way to show a piece of someone's input inside a German message.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0; // bytes, 1..4
};

// The character at `at`; nothing for bytes that are no UTF-8 there: a stray
// continuation byte, a sequence cut off or broken, an overlong form ("\xC1\x81" for
// "A"), a surrogate (U+D800..U+DFFF) or a code point beyond U+10FFFF.
std::optional<Utf8Character> NextUtf8(std::string_view text, std::size_t at);

bool IsValidUtf8(std::string_view text);

void AppendUtf8(std::string& out, char32_t codePoint);

// A control character: C0, DEL or C1.
constexpr bool IsControlCharacter(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Whether a text holds a byte of a C0 control or DEL: what no single line of a font
// text can hold (a line break would end it).
bool HoldsControlByte(std::string_view text);

// The German words for text that fails NextUtf8.
inline constexpr const char* kNotUtf8 = "kein gültiges UTF-8";

// A piece of input as a message quotes it: at most `maxCharacters` characters (then
// "…"), every control character (C0, DEL, C1) and every byte that is no UTF-8 written
// as \xNN, so that what a file or an argument holds can neither cut the message short,
// split it into lines nor reach the terminal as an escape sequence.
std::string ShownInput(std::string_view text, std::size_t maxCharacters = 40);

// A whole message made safe to print as one line: the same escaping, nothing cut.
std::string OneLineMessage(std::string_view text);

} // namespace zw
