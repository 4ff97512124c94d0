#pragma once
// A character put on a code of the font other than the one the code page gives it: any
// Unicode character, drawn from the run's font or from a second font file.

#include <string>

namespace zw {

struct CodeMap {
    int code = 0;           // 32..255, the code a BASCOM program prints it with
    char32_t character = 0; // the Unicode character drawn there
    std::string file;       // a font file to draw it from (UTF-8 path); empty: the run's font
    bool operator==(const CodeMap&) const = default;
};

} // namespace zw
