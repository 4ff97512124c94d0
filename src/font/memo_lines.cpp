/*
 * Takes text apart into lines and puts it together again. LineEndsOf notes the style of a text's
 * breaks, SplitMemoLines cuts it by calling NextMemoLine with a moving position, and JoinLines
 * writes the lines back in the noted style. A text that mixes breaks comes back with its first
 * kind throughout.
 */
#include "font/memo_lines.h"

namespace zw {

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    return JoinLines(lines, LineEnds{});
}

LineEnds LineEndsOf(std::string_view text) {
    LineEnds ends;
    const std::size_t first = text.find_first_of("\r\n");
    if (first == std::string_view::npos) {
        // One line without a break, or nothing: a line added later gets this program's.
        ends.finalBreak = text.empty();
        return ends;
    }
    // The first break decides for the whole text. The views assigned here point at literals, so
    // the result may outlive `text`.
    if (text[first] == '\n') {
        ends.lineBreak = "\n";
    } else if (first + 1 < text.size() && text[first + 1] == '\n') {
        ends.lineBreak = "\r\n";
    } else {
        ends.lineBreak = "\r";
    }
    ends.finalBreak = text.back() == '\n' || text.back() == '\r';
    return ends;
}

std::string JoinLines(const std::vector<std::string>& lines, const LineEnds& ends) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        // Counts a break for the last line too, so without a final break this reserves slightly
        // more than is written.
        size += line.size() + ends.lineBreak.size();
    }
    std::string bytes;
    bytes.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || ends.finalBreak) {
            bytes += ends.lineBreak;
        }
    }
    return bytes;
}

std::string_view NextMemoLine(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    std::size_t end = start;
    // A plain loop: a font text's lines run to a quarter of a million bytes.
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    at = end;
    if (at < text.size()) {
        // CR LF counts as one break: in "a\r\nb" `at` goes from 0 to 3. At the end of the text it
        // stays at text.size().
        at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    }
    return text.substr(start, end - start);
}

std::vector<std::string> SplitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    // Each call moves `at` forward by at least one, so the loop ends. "a\n\nb" gives "a", "" and
    // "b".
    for (std::size_t at = 0; at < text.size();) {
        lines.emplace_back(NextMemoLine(text, at));
    }
    return lines;
}

} // namespace zw
