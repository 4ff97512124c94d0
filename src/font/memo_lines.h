#pragma once
// The lines of a memo and of a font text: split at any line break, joined with the
// line breaks a text came with.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// Every line followed by CR LF; no lines give no bytes.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// How the lines of a text end, so that a text opened is saved as it came: the first
// line break it has (CR LF when it has none) and whether its last line has one.
// The default is how this program writes a font text.
struct LineEnds {
    std::string_view lineBreak = "\r\n"; // "\r\n", "\n" or "\r"
    bool finalBreak = true;
};
LineEnds LineEndsOf(std::string_view text);
// The lines with `ends.lineBreak` between them, and after the last one when
// `ends.finalBreak`; no lines give no bytes.
std::string JoinLines(const std::vector<std::string>& lines, const LineEnds& ends);

// The line of `text` that starts at `at`, without its line break (LF, CR LF or CR);
// `at` moves past the line break. `at` must lie before the end of the text.
std::string_view NextMemoLine(std::string_view text, std::size_t& at);

// Splits a text at its line breaks (LF, CR LF or CR) the way a memo keeps lines:
// a final line break does not start another line; an empty text has no lines.
std::vector<std::string> SplitMemoLines(std::string_view text);

} // namespace zw
