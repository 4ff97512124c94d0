#include "model/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace zw {

namespace {

struct CodePageInfo {
    CodePageId id;
    std::string_view name;
    std::string_view iconvName;
    std::string_view title;
    std::string_view script;
};

constexpr std::array<CodePageInfo, 14> kCodePages = {{
    {CodePageId::Windows1252, "1252", "CP1252", "Windows-1252", "Westeuropäisch"},
    {CodePageId::Windows1250, "1250", "CP1250", "Windows-1250", "Mitteleuropäisch"},
    {CodePageId::Windows1251, "1251", "CP1251", "Windows-1251", "Kyrillisch"},
    {CodePageId::Windows1253, "1253", "CP1253", "Windows-1253", "Griechisch"},
    {CodePageId::Windows1254, "1254", "CP1254", "Windows-1254", "Türkisch"},
    {CodePageId::Windows1257, "1257", "CP1257", "Windows-1257", "Baltisch"},
    {CodePageId::Dos437, "437", "CP437", "CP437", "DOS (USA)"},
    {CodePageId::Dos850, "850", "CP850", "CP850", "DOS Westeuropäisch"},
    {CodePageId::Dos852, "852", "CP852", "CP852", "DOS Mitteleuropäisch"},
    {CodePageId::Dos866, "866", "CP866", "CP866", "DOS Kyrillisch"},
    {CodePageId::Iso8859_1, "iso-8859-1", "ISO-8859-1", "ISO-8859-1", "Westeuropäisch"},
    {CodePageId::Iso8859_2, "iso-8859-2", "ISO-8859-2", "ISO-8859-2", "Mitteleuropäisch"},
    {CodePageId::Iso8859_5, "iso-8859-5", "ISO-8859-5", "ISO-8859-5", "Kyrillisch"},
    {CodePageId::Iso8859_15, "iso-8859-15", "ISO-8859-15", "ISO-8859-15",
     "Westeuropäisch mit Euro"},
}};

constexpr std::array<CodePageId, kCodePages.size()> kAllIds = [] {
    std::array<CodePageId, kCodePages.size()> ids{};
    for (std::size_t i = 0; i < kCodePages.size(); ++i) {
        ids[i] = kCodePages[i].id;
    }
    return ids;
}();

const CodePageInfo& InfoOf(CodePageId id) {
    return kCodePages[static_cast<std::size_t>(id)];
}

constexpr char32_t kReplacementCharacter = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The next code point of `utf8` at `i` and the bytes it takes; nothing for a sequence
// that is not UTF-8 or is cut off at the end.
std::optional<std::pair<char32_t, std::size_t>> NextCodePoint(std::string_view utf8,
                                                              std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t extra = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        extra = 3;
    } else {
        return std::nullopt;
    }
    if (i + extra >= utf8.size()) {
        return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    return std::pair{cp, extra + 1};
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
}

} // namespace

CodePage::CodePage(CodePageId id) : id_(id) {
    const CodePageInfo& info = InfoOf(id);
    const std::string iconvName(info.iconvName);
    iconv_t converter = iconv_open("UTF-32LE", iconvName.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("Die C-Bibliothek kennt die Codepage " + iconvName + " nicht.");
    }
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
        const auto index = static_cast<std::size_t>(byte);
        if (done == static_cast<std::size_t>(-1) || out.size() - outLeft != 4) {
            AppendUtf8(utf8_[index], kReplacementCharacter);
            continue;
        }
        const char32_t cp = static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
                            static_cast<char32_t>(out[2]) << 16 |
                            static_cast<char32_t>(out[3]) << 24;
        toUnicode_[index] = cp;
        AppendUtf8(utf8_[index], cp);
        fromUnicode_.emplace(cp, static_cast<unsigned char>(byte));
    }
    iconv_close(converter);
}

const CodePage& CodePage::of(CodePageId id) {
    // Built on first use only: opening a converter loads its module, and a run needs one.
    static std::array<std::once_flag, kCodePages.size()> once;
    static std::array<std::unique_ptr<const CodePage>, kCodePages.size()> pages;
    const auto index = static_cast<std::size_t>(id);
    std::call_once(once[index], [&] { pages[index].reset(new CodePage(id)); });
    return *pages[index];
}

std::span<const CodePageId> CodePage::all() {
    return kAllIds;
}

std::optional<CodePageId> CodePage::byName(std::string_view name) {
    for (const CodePageInfo& info : kCodePages) {
        if (std::equal(name.begin(), name.end(), info.name.begin(), info.name.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       })) {
            return info.id;
        }
    }
    return std::nullopt;
}

std::string_view CodePage::nameOf(CodePageId id) {
    return InfoOf(id).name;
}

std::string_view CodePage::titleOf(CodePageId id) {
    return InfoOf(id).title;
}

std::string_view CodePage::scriptOf(CodePageId id) {
    return InfoOf(id).script;
}

bool CodePage::isPrintable(unsigned char byte) const {
    return toUnicode_[byte] && !IsControl(*toUnicode_[byte]);
}

std::optional<unsigned char> CodePage::fromUnicode(char32_t codePoint) const {
    const auto found = fromUnicode_.find(codePoint);
    if (found == fromUnicode_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string CodePage::toUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        out += utf8_[static_cast<unsigned char>(ch)];
    }
    return out;
}

std::optional<std::string> CodePage::fromUtf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto next = NextCodePoint(utf8, i);
        if (!next) {
            return std::nullopt;
        }
        const auto byte = fromUnicode(next->first);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        i += next->second;
    }
    return out;
}

std::string CodePage::firstCharacterOutside(std::string_view utf8) const {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto next = NextCodePoint(utf8, i);
        if (!next) {
            return {};
        }
        if (!fromUnicode(next->first)) {
            return std::string(utf8.substr(i, next->second));
        }
        i += next->second;
    }
    return {};
}

} // namespace zw
