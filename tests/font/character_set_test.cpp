/*
 * Checks how characters get their codes in a font: a written list of code maps is parsed, a
 * program's text is searched for the codes it uses, and characters above 127 are packed onto free
 * lower codes. The same CodeMap of code, character and font file links these steps, as the
 * parser's result, as part of a plan and as what the BASCOM strings are written from. The last
 * code then decides the flash size. Code maps and glyph comments are also read back from what was
 * written, so each writer and its reader have to change together.
 */
#include "font/character_set.h"

#include "font/conversion_job.h"
#include "model/code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zw {
namespace {

TEST(ParseCodeMaps, ReadsCharactersRangesAndFilesAndRefusesWhatIsWrong) {
    const struct {
        const char* list;
        std::vector<CodeMap> maps;
        const char* error; // a piece of the message, or empty
    } cases[] = {
        {"127=°,128=U+2192", {{127, U'°', ""}, {128, U'→', ""}}, ""},
        {"128-130=U+2460", {{128, U'①', ""}, {129, U'②', ""}, {130, U'③', ""}}, ""},
        {"40=A,33=u+263a@icons.ttf", {{33, U'☺', "icons.ttf"}, {40, U'A', ""}}, ""},
        {"31=A", {}, "32..255"},
        {"127=°,127=A", {}, "zweimal"},
        {"127=ab", {}, "mehr"},
        {"127=U+0007", {}, "Steuerzeichen"},
        {"130-128=A", {}, "rückwärts"},
        {"127=", {}, "fehlt das Zeichen"},
        {"x=A", {}, "keine Zuordnung"},
        {"127=A@", {}, "Schriftdatei"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const CodeMapsResult result = ParseCodeMaps(c.list, 255);
        EXPECT_EQ(result.maps, c.maps);
        if (*c.error == '\0') {
            EXPECT_EQ(result.error, "");
            // The command names the same maps.
            std::vector<CodeMap> again;
            // Each word is parsed by itself, so it must be a complete list of its own. The sort
            // below makes the comparison independent of the order of the words.
            for (const std::string& word : CodeMapWords(result.maps)) {
                const CodeMapsResult read = ParseCodeMaps(word, 255);
                again.insert(again.end(), read.maps.begin(), read.maps.end());
            }
            std::sort(again.begin(), again.end(),
                      [](const CodeMap& a, const CodeMap& b) { return a.code < b.code; });
            EXPECT_EQ(again, c.maps);
        } else {
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
    }
    // The second argument is the upper limit, and the message follows it: 128 is accepted up to
    // 255 but refused up to 127.
    EXPECT_NE(ParseCodeMaps("128=A", 127).error.find("32..127"), std::string::npos);
}

TEST(MappedComment, NamesTheCharacterAndReadsBack) {
    const CodePage& page = CodePage::of(CodePageId::Windows1252);
    // Windows-1252 has ° as byte B0, so the byte follows the number; it has no →, which leaves the
    // number alone.
    EXPECT_EQ(MappedComment(U'°', page), "U+00B0 \xB0");
    EXPECT_EQ(MappedComment(U'→', page), "U+2192");
    for (const char32_t c : {U'°', U'→', U'A', U'\U0001F600'}) {
        EXPECT_EQ(MappedCharacterOfComment(" " + MappedComment(c, page)), c);
    }
    // Near misses: a bare character, blanks only, too few hex digits, and a letter stuck to the
    // number.
    for (const char* other : {" °", "  ", " U+12", " U+00B0x", ""}) {
        EXPECT_EQ(MappedCharacterOfComment(other), std::nullopt) << other;
    }
}

TEST(PlanCharacters, TakesTheStringsOfAProgramAndPacksWhatLiesAbove127) {
    const CodePage& page = CodePage::of(CodePageId::Windows1252);
    ProgramText program;
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and C is one.
    program.bytes = "Lcd \"25\xB0"
                    "C\" ' Grad \xB5\r\nREM \"x\"\r\nLcd \"{126}\"\r\n";
    program.basic = true;
    program.name = "t.bas";
    // Without packing ° stays on 176; the comment's µ and the REM line's x do not count.
    CharacterPlan plan = PlanCharacters(program, page, {});
    EXPECT_EQ(plan.lastCode, 176);
    EXPECT_FALSE(plan.readAsUtf8);
    EXPECT_TRUE(plan.packed.empty());
    // 50, 53 and 67 are the 2, 5 and C of the first string, 126 comes from the braces and 176 is
    // the byte B0. The binary search needs blankCodes in ascending order.
    for (const int used : {50, 53, 67, 126, 176}) {
        EXPECT_FALSE(std::binary_search(plan.blankCodes.begin(), plan.blankCodes.end(), used));
    }
    EXPECT_TRUE(std::binary_search(plan.blankCodes.begin(), plan.blankCodes.end(), 120));
    // Packed, ° goes onto 127, the highest code the program leaves free.
    program.pack = true;
    plan = PlanCharacters(program, page, {});
    EXPECT_EQ(plan.lastCode, 127);
    ASSERT_EQ(plan.packed.size(), 1u);
    EXPECT_EQ(plan.packed[0].code, 127);
    EXPECT_EQ(plan.packed[0].written, "{127}");
    EXPECT_EQ(plan.maps, (std::vector<CodeMap>{{127, U'°', ""}}));
    // UTF-8 with a character the code page lacks: an error without packing.
    program = {"25°C → x", false, false, "t.txt"};
    // The text has no quotes and is not marked as BASIC, so all of it counts, not just strings.
    EXPECT_THROW(PlanCharacters(program, page, {}), JobError);
    program.pack = true;
    plan = PlanCharacters(program, page, {});
    EXPECT_TRUE(plan.readAsUtf8);
    ASSERT_EQ(plan.packed.size(), 2u);
    EXPECT_EQ(plan.packed[0].character, U'°');
    EXPECT_EQ(plan.packed[1].character, U'→');
    EXPECT_LT(plan.packed[0].code, plan.packed[1].code);
    EXPECT_EQ(plan.lastCode, 127);
}

TEST(FlashBytes, CountsTheHeaderAndEveryCodeAndSaysWhatFits) {
    EXPECT_EQ(FlashBytes(127, 2, 8), 4 + 96 * 16);
    EXPECT_EQ(FlashBytesProblem(1540, 127, 2, 8), std::nullopt);
    const std::optional<std::string> problem = FlashBytesProblem(1000, 127, 2, 8);
    ASSERT_TRUE(problem);
    // (1000 - 4) / 16 = 62 codes: up to 93; (1000 - 4) / 96 = 10 bytes a code, 5 columns.
    EXPECT_NE(problem->find("bis Code 93"), std::string::npos) << *problem;
    // 96 codes of two bands by 8 columns take 1536 bytes plus 4, so 1540 just fits. With 1000, 62
    // codes from 32 on end at 32 + 62 - 1 = 93.
    EXPECT_NE(problem->find("höchstens 10 Bytes je Zeichen"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("höchstens 5 Spalten"), std::string::npos) << *problem;
}

TEST(BascomStrings, WriteMappedAndNonAsciiCodesInBraces) {
    const CodePage& page = CodePage::of(CodePageId::Windows1252);
    BascomFont font;
    font.glyphs.resize(255 - 31);
    font.mapped = {{127, U'°', ""}};
    // The line feed parts the text into two strings. ä has no map and takes its Windows-1252 code
    // 228; the quote becomes {034} because it would end the literal.
    EXPECT_EQ(BascomStrings("25°C\nä\"", font, page),
              (std::vector<std::string>{"\"25{127}C\"", "\"{228}{034}\""}));
}

} // namespace
} // namespace zw
