#include "font/code_list.h"

#include "model/char_tables.h"

#include <algorithm>
#include <charconv>

namespace zw {

namespace {

bool ParseCode(std::string_view text, int& code) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, code);
    return ec == std::errc() && ptr == end && code >= kFirstCode && code <= kLastCode;
}

} // namespace

CodeListResult ParseCodeList(std::string_view list) {
    CodeListResult result;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) {
            comma = list.size();
        }
        const std::string_view item = list.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        bool ok = false;
        if (dash == std::string_view::npos) {
            ok = ParseCode(item, first);
            last = first;
        } else {
            ok = ParseCode(item.substr(0, dash), first) && ParseCode(item.substr(dash + 1), last) &&
                 first <= last;
        }
        if (!ok) {
            result.codes.clear();
            // Built piece by piece: GCC 12 warns wrongly (-Wrestrict) on the
            // chained operator+ and on assigning a literal here at -O2 and above.
            std::string message(1, '"');
            message.append(item);
            message.append("\" ist kein Code von 32 bis 255 und kein Bereich wie 129-159");
            result.error = std::move(message);
            return result;
        }
        for (int code = first; code <= last; ++code) {
            result.codes.push_back(code);
        }
        start = comma + 1;
    }
    std::sort(result.codes.begin(), result.codes.end());
    result.codes.erase(std::unique(result.codes.begin(), result.codes.end()), result.codes.end());
    return result;
}

} // namespace zw
