#include "model/windows_text.h"

#include "model/utf8.h"

#include <climits>
#include <windows.h>

namespace zw {

std::optional<std::wstring> WideOf(std::string_view utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    // Checked here: not every MultiByteToWideChar refuses what is no UTF-8 (Wine's
    // puts U+FFFD in its place), and a file name must not change on its way.
    if (utf8.size() > INT_MAX || !IsValidUtf8(utf8)) {
        return std::nullopt;
    }
    const int size = static_cast<int>(utf8.size());
    const int wide =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (wide <= 0) {
        return std::nullopt;
    }
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, text.data(), wide);
    return text;
}

std::string Utf8Of(std::wstring_view wide) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}

} // namespace zw
