#pragma once
// Texts between the engine's UTF-8 and Windows' UTF-16, for file names and the
// system's own texts (Windows only).

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The UTF-16 of a UTF-8 text; nothing when the bytes are no UTF-8.
std::optional<std::wstring> WideOf(std::string_view utf8);

// The UTF-8 of a UTF-16 text; an unpaired surrogate becomes U+FFFD.
std::string Utf8Of(std::wstring_view wide);

} // namespace zw
