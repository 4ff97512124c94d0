// The one UTF-8 decoder every argument and typed text goes through, and how input is
// quoted in messages.

#include "model/code_page.h"
#include "model/utf8.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::optional<char32_t> codePoint; // of the first character; nothing: refused
};

TEST(Utf8Test, DecodesOnlyTheShortestFormOfAScalarValue) {
    const DecodeCase cases[] = {
        {"ASCII", "A", U'A'},
        {"two bytes", "\xC3\xA4", U'ä'},
        {"three bytes", "\xE2\x82\xAC", U'€'},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600'},
        {"last scalar value", "\xF4\x8F\xBF\xBF", U'\U0010FFFF'},
        {"overlong A in two bytes", "\xC1\x81", std::nullopt},
        {"overlong NUL", "\xC0\x80", std::nullopt},
        {"overlong A in three bytes", "\xE0\x81\x81", std::nullopt},
        {"overlong in four bytes", "\xF0\x80\x81\x81", std::nullopt},
        {"first surrogate", "\xED\xA0\x80", std::nullopt},
        {"last surrogate", "\xED\xBF\xBF", std::nullopt},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
        {"lead F5", "\xF5\x80\x80\x80", std::nullopt},
        {"stray continuation", "\x80", std::nullopt},
        {"cut off", "\xE2\x82", std::nullopt},
        {"broken",
         "\xC3"
         "A",
         std::nullopt},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Utf8Character> next = NextUtf8(c.bytes, 0);
        ASSERT_EQ(next.has_value(), c.codePoint.has_value());
        EXPECT_EQ(IsValidUtf8(c.bytes), c.codePoint.has_value());
        if (next) {
            EXPECT_EQ(next->codePoint, *c.codePoint);
            EXPECT_EQ(next->length, c.bytes.size());
            std::string again;
            AppendUtf8(again, next->codePoint);
            EXPECT_EQ(again, c.bytes);
        }
    }
}

TEST(Utf8Test, ACodePageTakesNoOverlongFormOrSurrogate) {
    const CodePage& page = CodePage::of(CodePageId::Windows1252);
    EXPECT_EQ(page.fromUtf8("Abc"), std::optional<std::string>("Abc"));
    EXPECT_EQ(page.fromUtf8("\xC1\x81"
                            "bc"),
              std::nullopt);
    EXPECT_EQ(page.fromUtf8("\xE0\x81\x81"), std::nullopt);
    EXPECT_EQ(page.fromUtf8("\xED\xA0\x80"), std::nullopt);
    // Invalid text is not "a character outside the code page".
    EXPECT_EQ(page.firstCharacterOutside("\xED\xA0\x80"), "");
}

TEST(Utf8Test, ShownInputEscapesControlsAndBrokenBytesAndIsCut) {
    const struct {
        const char* name;
        std::string input;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"plain", "Größe", 40, "Größe"},
        {"NUL inside", std::string("a\0b", 3), 40, "a\\x00b"},
        {"escape sequence", "\x1B[2J", 40, "\\x1B[2J"},
        {"line breaks", "a\r\nb", 40, "a\\x0D\\x0Ab"},
        {"BEL VT BS DEL", "\a\v\b\x7F", 40, "\\x07\\x0B\\x08\\x7F"},
        {"C1 control as its number", "\xC2\x9B", 40, "\\x9B"},
        {"byte that is no UTF-8",
         "\xFF"
         "x",
         40, "\\xFFx"},
        {"cut after the limit", "abcdef", 3, "abc…"},
        {"exactly the limit", "abc", 3, "abc"},
        {"umlauts count as one", "äöüß", 2, "äö…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownInput(c.input, c.max), c.shown);
    }
    const std::string huge(10'000'000, '9');
    EXPECT_EQ(ShownInput(huge).size(), 40 + std::string("…").size());
    EXPECT_EQ(OneLineMessage("Zeile 1\nZeile 2"), "Zeile 1\\x0AZeile 2");
}

} // namespace
} // namespace zw
