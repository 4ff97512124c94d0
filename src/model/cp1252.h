#pragma once
// Windows-1252, the code page of the font text: every byte of the engine's texts
// is a Windows-1252 byte; the window and the rasteriser need Unicode.

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// 0x80..0x9F by table, the rest as Latin-1; the five bytes that Windows-1252
// leaves undefined map to the code point of the same value.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte for a code point, or nothing when Windows-1252 cannot hold it.
std::optional<unsigned char> UnicodeToCp1252(char32_t codePoint);

// Whole texts; decoding UTF-8 that is not valid gives nothing.
std::string Cp1252ToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace zw
