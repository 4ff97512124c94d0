#pragma once
// Which character each byte of a code page stands for. The desktop asks the C
// library's iconv; where the C library lacks code pages (the WebAssembly build), tables
// written from the desktop's iconv at build time stand in, so both give the same map.

#include "model/code_page.h"

#include <array>
#include <optional>
#include <string_view>

namespace zw {

// Nothing for a byte the code page leaves undefined. Throws UserError when there is no
// converter for it.
using CodePoints = std::array<std::optional<char32_t>, 256>;
CodePoints CodePointsOf(CodePageId id, std::string_view iconvName);

} // namespace zw
