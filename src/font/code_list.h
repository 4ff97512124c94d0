#pragma once
// The codes of a list such as "127,129-160", as `--blank` and the web page's "Leere Felder:"
// take them.

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The codes in ascending order without repeats, or an error text (German) naming
// the part of the list that is wrong. Every code has to lie in 32..255.
struct CodeListResult {
    std::vector<int> codes;
    std::string error;
};

CodeListResult ParseCodeList(std::string_view list);

} // namespace zw
