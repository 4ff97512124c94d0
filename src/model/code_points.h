#pragma once
// Which character each byte of a code page stands for: tables written at build time from
// the build machine's iconv (code_points_iconv.cpp, run by tools/code_page_tables.cpp),
// compiled into the desktop and the WebAssembly build alike, so both give the same map.

#include "model/code_page.h"

#include <array>
#include <optional>
#include <string_view>

namespace zw {

// Nothing for a byte the code page leaves undefined. Read from iconv (only when the
// tables are written) it throws UserError when there is no converter for it.
using CodePoints = std::array<std::optional<char32_t>, 256>;
CodePoints CodePointsOf(CodePageId id, std::string_view iconvName);

} // namespace zw
