#include "model/code_points.h"

#include "model/user_error.h"

#include <iconv.h>

#include <string>

namespace zw {

CodePoints CodePointsOf(CodePageId, std::string_view iconvName) {
    const std::string name(iconvName);
    iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw UserError("Die C-Bibliothek kennt die Codepage " + name + " nicht.");
    }
    CodePoints points{};
    // Byte by byte: every code page offered here maps one byte to one character, and a
    // byte iconv refuses is one the code page leaves undefined.
    for (int byte = 0; byte < 256; ++byte) {
        char in = static_cast<char>(byte);
        std::array<unsigned char, 8> out{};
        char* inPointer = &in;
        auto* outPointer = reinterpret_cast<char*>(out.data());
        std::size_t inLeft = 1;
        std::size_t outLeft = out.size();
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const std::size_t done = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
        if (done == static_cast<std::size_t>(-1) || out.size() - outLeft != 4) {
            continue;
        }
        points[static_cast<std::size_t>(byte)] =
            static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
            static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
    }
    iconv_close(converter);
    return points;
}

} // namespace zw
