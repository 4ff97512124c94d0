#include "model/code_page.h"

#include "model/code_points.h"
#include "model/utf8.h"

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
    {CodePageId::Dos437, "437", "CP437", "CP437", "DOS, USA"},
    {CodePageId::Dos850, "850", "CP850", "CP850", "DOS, Westeuropäisch"},
    {CodePageId::Dos852, "852", "CP852", "CP852", "DOS, Mitteleuropäisch"},
    {CodePageId::Dos866, "866", "CP866", "CP866", "DOS, Kyrillisch"},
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
constexpr char32_t kPrivateUseStandIns = 0xF700;

// The bytes of `utf8` through `byteOf`; nothing when the text is not valid UTF-8 or a
// character has no byte.
template <typename ByteOf>
std::optional<std::string> BytesOf(std::string_view utf8, ByteOf byteOf) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto next = NextUtf8(utf8, i);
        if (!next) {
            return std::nullopt;
        }
        const std::optional<unsigned char> byte = byteOf(next->codePoint);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        i += next->length;
    }
    return out;
}

template <typename ByteOf> std::string FirstWithoutByte(std::string_view utf8, ByteOf byteOf) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto next = NextUtf8(utf8, i);
        if (!next) {
            return {};
        }
        if (!byteOf(next->codePoint)) {
            return std::string(utf8.substr(i, next->length));
        }
        i += next->length;
    }
    return {};
}

template <typename Utf8Char> Utf8Char Utf8CharOf(char32_t codePoint) {
    std::string text;
    AppendUtf8(text, codePoint);
    Utf8Char ch;
    ch.size = static_cast<std::uint8_t>(std::min(text.size(), ch.bytes.size()));
    std::copy_n(text.begin(), ch.size, ch.bytes.begin());
    return ch;
}

} // namespace

CodePage::CodePage(CodePageId id) : id_(id) {
    toUnicode_ = CodePointsOf(id, InfoOf(id).iconvName);
    fromUnicode_.reserve(toUnicode_.size());
    for (std::size_t byte = 0; byte < toUnicode_.size(); ++byte) {
        if (!toUnicode_[byte]) {
            utf8_[byte] = Utf8CharOf<Utf8Char>(kReplacementCharacter);
            continue;
        }
        utf8_[byte] = Utf8CharOf<Utf8Char>(*toUnicode_[byte]);
        fromUnicode_.push_back({*toUnicode_[byte], static_cast<unsigned char>(byte)});
    }
    const auto byCodePoint = [](const ByteOfCodePoint& a, const ByteOfCodePoint& b) {
        return a.codePoint < b.codePoint;
    };
    // Stable: of two bytes for one character, the lower one is found.
    std::stable_sort(fromUnicode_.begin(), fromUnicode_.end(), byCodePoint);
    fromKept_.reserve(256);
    for (int byte = 0; byte < 256; ++byte) {
        const auto index = static_cast<std::size_t>(byte);
        char32_t kept = 0;
        if (toUnicode_[index]) {
            kept = *toUnicode_[index];
        } else {
            // The C1 control of the same number when the code page does not use it
            // itself; the private use area (no code page here uses it) otherwise.
            kept = static_cast<char32_t>(byte);
            if (fromUnicode(kept)) {
                kept = kPrivateUseStandIns + static_cast<char32_t>(byte);
            }
        }
        kept_[index] = kept;
        keptUtf8_[index] = Utf8CharOf<Utf8Char>(kept);
        fromKept_.push_back({kept, static_cast<unsigned char>(byte)});
    }
    std::stable_sort(fromKept_.begin(), fromKept_.end(), byCodePoint);
}

std::optional<unsigned char> CodePage::find(const std::vector<ByteOfCodePoint>& table,
                                            char32_t codePoint) {
    const auto found = std::lower_bound(
        table.begin(), table.end(), codePoint,
        [](const ByteOfCodePoint& entry, char32_t cp) { return entry.codePoint < cp; });
    if (found == table.end() || found->codePoint != codePoint) {
        return std::nullopt;
    }
    return found->byte;
}

const CodePage& CodePage::of(CodePageId id) {
    // Built on first use only: a run needs one code page.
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
    return toUnicode_[byte] && !IsControlCharacter(*toUnicode_[byte]);
}

std::optional<unsigned char> CodePage::fromUnicode(char32_t codePoint) const {
    return find(fromUnicode_, codePoint);
}

std::string CodePage::toUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        out += utf8_[static_cast<unsigned char>(ch)].view();
    }
    return out;
}

std::optional<std::string> CodePage::fromUtf8(std::string_view utf8) const {
    return BytesOf(utf8, [this](char32_t codePoint) { return fromUnicode(codePoint); });
}

std::string CodePage::firstCharacterOutside(std::string_view utf8) const {
    return FirstWithoutByte(utf8, [this](char32_t codePoint) { return fromUnicode(codePoint); });
}

std::string CodePage::toKeptUtf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        out += keptUtf8_[static_cast<unsigned char>(ch)].view();
    }
    return out;
}

std::optional<unsigned char> CodePage::keptByte(char32_t codePoint) const {
    return find(fromKept_, codePoint);
}

std::optional<std::string> CodePage::fromKeptUtf8(std::string_view utf8) const {
    return BytesOf(utf8, [this](char32_t codePoint) { return keptByte(codePoint); });
}

std::string CodePage::firstCharacterOutsideKept(std::string_view utf8) const {
    return FirstWithoutByte(utf8, [this](char32_t codePoint) { return keptByte(codePoint); });
}

} // namespace zw
