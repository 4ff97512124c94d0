// Writes the code pages as C++ tables, taken from this machine's iconv through the
// engine's own CodePage: both builds compile them in place of iconv (the WebAssembly
// build's C library lacks some code pages; the desktop is spared opening iconv's
// converter modules at every start). Run at build time:
//   code_page_tables OUTPUT.cpp
#include "model/code_page.h"

#include <cstdio>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: code_page_tables OUTPUT.cpp\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written at build time by tools/code_page_tables.cpp from the desktop's iconv.\n"
           "#include \"model/code_points.h\"\n\n"
           "#include <cstdint>\n\n"
           "namespace zw {\n\nnamespace {\n\n"
           "// Per code page, each byte's code point; 0xFFFFFFFF for an undefined byte.\n"
           "constexpr std::uint32_t kTables[][256] = {\n";
    for (const zw::CodePageId id : zw::CodePage::all()) {
        const zw::CodePage& page = zw::CodePage::of(id);
        out << "    { // " << page.title() << '\n';
        for (int byte = 0; byte < 256; ++byte) {
            const auto point = page.toUnicode(static_cast<unsigned char>(byte));
            char word[16];
            std::snprintf(word, sizeof word, "0x%08X,", point ? static_cast<unsigned>(*point)
                                                              : 0xFFFFFFFFu);
            out << (byte % 8 == 0 ? "        " : " ") << word << (byte % 8 == 7 ? "\n" : "");
        }
        out << "    },\n";
    }
    out << "};\n\n} // namespace\n\n"
           "CodePoints CodePointsOf(CodePageId id, std::string_view) {\n"
           "    CodePoints points{};\n"
           "    const std::uint32_t* table = kTables[static_cast<std::size_t>(id)];\n"
           "    for (std::size_t byte = 0; byte < points.size(); ++byte) {\n"
           "        if (table[byte] != 0xFFFFFFFFu) {\n"
           "            points[byte] = static_cast<char32_t>(table[byte]);\n"
           "        }\n"
           "    }\n"
           "    return points;\n"
           "}\n\n} // namespace zw\n";
    out.close();
    if (!out) {
        std::cerr << "code_page_tables: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
