/*
 * Checks how a memo text is cut into lines and how lines become bytes again. Tables of cases fix
 * the line breaks and the CRLF after each line, then splitting and joining are run against each
 * other, once with CRLF and once with the line ends that LineEndsOf reads from the text itself.
 * The walk with NextMemoLine has to yield the same lines as SplitMemoLines.
 */
#include "font/memo_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zw {
namespace {

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

struct JoinCase {
    std::vector<std::string> lines;
    std::string bytes;
};

TEST(JoinLinesCrLf, EndsEveryLineWithCrLf) {
    const JoinCase cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"MyFont:", "$asm"}, "MyFont:\r\n$asm\r\n"},
        {{"", "b", ""}, "\r\nb\r\n\r\n"},
        {{".db 0 ; \xe4", "$end asm"}, ".db 0 ; \xe4\r\n$end asm\r\n"},
    };
    for (const JoinCase& c : cases) {
        EXPECT_EQ(JoinLinesCrLf(c.lines), c.bytes);
    }
}

TEST(SplitMemoLines, BreaksAtLfCrLfAndCrWithoutATrailingEmptyLine) {
    // CR directly before LF is one break, LF before CR is two. So "\r\r\n" is a lone CR and a
    // CRLF, two empty lines, and "\n\r" gives two as well. A break ends a line and starts none:
    // "\n" is one empty line, "" is no line.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r", {"a"}},
        {"\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\r\n", {"", ""}},
        {"\n\r", {"", ""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitMemoLines(c.text), c.lines) << "text \"" << c.text << "\"";
    }
}

TEST(SplitMemoLines, GivesBackTheLinesThatWereJoined) {
    const std::vector<std::string> lines = {"Font:", "$asm", "", ".db 1,2,3,0", "$end asm"};
    EXPECT_EQ(SplitMemoLines(JoinLinesCrLf(lines)), lines);
}

TEST(SplitMemoLines, NextMemoLineWalksTheSameLinesWithoutCopying) {
    const std::string text = "a\r\n\rb\n\nc\r";
    std::vector<std::string> walked;
    // NextMemoLine moves `at` past the line and its break; nothing else advances this loop.
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view line = NextMemoLine(text, at);
        // An empty view may point anywhere, so only a line with characters has to lie inside the
        // text.
        EXPECT_TRUE(line.empty() || (line.data() >= text.data() &&
                                     line.data() + line.size() <= text.data() + text.size()));
        walked.emplace_back(line);
    }
    EXPECT_EQ(walked, SplitMemoLines(text));
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "", "b", "", "c"}));
}

// A text opened is saved with the line ends it came with: its lines joined again by its
// own line break give back its bytes.
TEST(LineEnds, JoiningTheLinesAgainGivesTheTextBack) {
    // Without a break in the text the line break falls back to CRLF. The byte after the last CRLF
    // in the final case is a line of its own, so finalBreak is false there.
    const struct {
        std::string text;
        std::string_view lineBreak;
        bool finalBreak;
    } cases[] = {
        {"a\r\nb\r\n", "\r\n", true}, {"a\nb\n", "\n", true}, {"a\rb\r", "\r", true},
        {"a\r\nb", "\r\n", false},    {"a\nb", "\n", false},  {"a\n\nb\n\n", "\n", true},
        {"a", "\r\n", false},         {"", "\r\n", true},     {"$end asm\r\n\x1A", "\r\n", false},
    };
    for (const auto& c : cases) {
        const LineEnds ends = LineEndsOf(c.text);
        EXPECT_EQ(ends.lineBreak, c.lineBreak) << c.text;
        EXPECT_EQ(ends.finalBreak, c.finalBreak) << c.text;
        EXPECT_EQ(JoinLines(SplitMemoLines(c.text), ends), c.text);
    }
    EXPECT_EQ(JoinLines({"a", "b"}, LineEnds{}), JoinLinesCrLf({"a", "b"}));
    EXPECT_EQ(JoinLines({"a", "b"}, LineEnds{"\n", false}), "a\nb");
}

} // namespace
} // namespace zw
