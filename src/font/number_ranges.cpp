/*
 * Parses a typed number with std::from_chars and checks it against a range, answering with either
 * an empty `problem` or a German sentence that quotes the input. `value` may be set even when
 * there is a problem, so callers must look at `problem` first.
 */
#include "font/number_ranges.h"

#include "model/utf8.h"

#include <charconv>

namespace zw {

WholeNumber ReadWholeNumber(std::string_view text, NumberRange range) {
    const std::string limits = std::to_string(range.min) + " bis " + std::to_string(range.max);
    WholeNumber number;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number.value);
    // The whole text must be used up: "12a" stops at the "a", and empty or overflowing input sets
    // `ec`.
    const bool whole = ec == std::errc() && ptr == end;
    // A negative number too large for int is not `whole` and gets the general sentence below.
    if (whole && number.value < 0 && range.min >= 0) {
        number.problem =
            "\"" + ShownInput(text) + "\" ist negativ; erlaubt ist eine ganze Zahl von " + limits;
    } else if (!whole || number.value < range.min || number.value > range.max) {
        number.problem = "\"" + ShownInput(text) + "\" ist keine ganze Zahl von " + limits;
    }
    return number;
}

} // namespace zw
