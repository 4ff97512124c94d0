#include "model/code_page.h"

#include <gtest/gtest.h>

#include <set>

namespace zw {
namespace {

using enum CodePageId;

TEST(CodePage, MapsEveryDefinedByteAndBackAgain) {
    for (const CodePageId id : CodePage::all()) {
        const CodePage& page = CodePage::of(id);
        for (int byte = 0; byte <= 255; ++byte) {
            const auto cp = page.toUnicode(static_cast<unsigned char>(byte));
            if (!cp) {
                continue;
            }
            const auto back = page.fromUnicode(*cp);
            ASSERT_TRUE(back.has_value()) << page.title() << " " << byte;
            EXPECT_EQ(*back, byte) << page.title();
        }
    }
}

TEST(CodePage, DrawsTheCharacterOfItsCodes) {
    struct Case {
        CodePageId page;
        unsigned char byte;
        char32_t cp;
    };
    const Case cases[] = {
        {Windows1252, 0x80, 0x20AC}, {Windows1252, 0x8A, 0x0160}, {Windows1252, 0x96, 0x2013},
        {Windows1252, 0x9F, 0x0178}, {Windows1252, 0xA0, 0x00A0}, {Windows1252, 0xE4, 0x00E4},
        {Windows1252, 0xFF, 0x00FF}, {Windows1252, 0x41, 0x0041}, {Windows1250, 138, U'Š'},
        {Windows1250, 198, U'Ć'},    {Windows1251, 198, U'Ж'},    {Windows1251, 129, U'Ѓ'},
        {Windows1253, 225, U'α'},    {Windows1254, 208, U'Ğ'},    {Windows1257, 208, U'Š'},
        {Dos437, 129, U'ü'},         {Dos437, 225, U'ß'},         {Dos437, 198, U'╞'},
        {Dos850, 198, U'ã'},         {Dos852, 138, U'Ő'},         {Dos866, 128, U'А'},
        {Iso8859_1, 198, U'Æ'},      {Iso8859_2, 169, U'Š'},      {Iso8859_5, 198, U'Ц'},
        {Iso8859_15, 164, U'€'},
    };
    for (const Case& c : cases) {
        const CodePage& page = CodePage::of(c.page);
        EXPECT_EQ(page.toUnicode(c.byte), c.cp) << page.title() << " " << int(c.byte);
        EXPECT_TRUE(page.isPrintable(c.byte)) << page.title() << " " << int(c.byte);
    }
}

TEST(CodePage, LeavesUndefinedBytesAndControlCodesUnprintable) {
    const CodePage& western = CodePage::of(Windows1252);
    std::set<int> unprintable;
    for (int byte = 32; byte <= 255; ++byte) {
        if (!western.isPrintable(static_cast<unsigned char>(byte))) {
            unprintable.insert(byte);
        }
    }
    EXPECT_EQ(unprintable, (std::set<int>{127, 129, 141, 143, 144, 157}));
    EXPECT_FALSE(western.toUnicode(0x81).has_value());
    EXPECT_EQ(western.toUnicode(0x7F), U'\x7F');

    // The C1 controls of ISO-8859 are characters, but not ones a comment can show.
    const CodePage& latin1 = CodePage::of(Iso8859_1);
    EXPECT_EQ(latin1.toUnicode(0x85), U'\x85');
    EXPECT_FALSE(latin1.isPrintable(0x85));
    EXPECT_TRUE(latin1.isPrintable(0xA0));
    EXPECT_TRUE(latin1.isPrintable(' '));
}

TEST(CodePage, RefusesCodePointsItCannotHold) {
    const CodePage& western = CodePage::of(Windows1252);
    EXPECT_FALSE(western.fromUnicode(0x0080).has_value()); // a C1 control 1252 puts the Euro on
    EXPECT_FALSE(western.fromUnicode(0x0081).has_value());
    EXPECT_FALSE(western.fromUnicode(0x0100).has_value());
    EXPECT_FALSE(western.fromUnicode(0x1F600).has_value());
    EXPECT_FALSE(CodePage::of(Windows1251).fromUnicode(U'ä').has_value());
    EXPECT_EQ(CodePage::of(Iso8859_1).fromUnicode(0x0080), 0x80);
}

TEST(CodePage, ConvertsWholeTextsFromAndToUtf8) {
    const CodePage& western = CodePage::of(Windows1252);
    EXPECT_EQ(western.toUtf8("Gr\xF6\xDF"
                             "e \x80"),
              "Größe €");
    EXPECT_EQ(western.toUtf8("a\x81z"), "a\uFFFDz") << "undefined byte";
    EXPECT_EQ(western.fromUtf8("Größe €"), std::string("Gr\xF6\xDF"
                                                       "e \x80"));
    EXPECT_FALSE(western.fromUtf8("Ω").has_value());
    EXPECT_FALSE(western.fromUtf8("\uFFFD").has_value());
    EXPECT_FALSE(western.fromUtf8("\xC3").has_value()) << "cut-off sequence";
    EXPECT_FALSE(western.fromUtf8("\xE2\x82").has_value()) << "cut-off sequence";
    EXPECT_FALSE(western.fromUtf8("\xFF").has_value());
    EXPECT_EQ(western.fromUtf8(""), std::string());

    const CodePage& cyrillic = CodePage::of(Windows1251);
    EXPECT_EQ(cyrillic.fromUtf8("Жук"), std::string("\xC6\xF3\xEA"));
    EXPECT_EQ(cyrillic.toUtf8("\xC6\xF3\xEA"), "Жук");
    EXPECT_EQ(cyrillic.firstCharacterOutside("Жук ist kein Käfer"), "ä");
    EXPECT_EQ(cyrillic.firstCharacterOutside("Жук"), "");
}

TEST(CodePage, IsFoundByItsCommandLineName) {
    struct Case {
        const char* name;
        std::optional<CodePageId> page;
    };
    const Case cases[] = {
        {"1252", Windows1252},         {"1251", Windows1251},     {"437", Dos437},
        {"iso-8859-15", Iso8859_15},   {"ISO-8859-5", Iso8859_5}, {"cp1252", std::nullopt},
        {"iso-8859-1x", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePage::byName(c.name), c.page) << c.name;
    }
    for (const CodePageId id : CodePage::all()) {
        EXPECT_EQ(CodePage::byName(CodePage::nameOf(id)), id);
    }
    EXPECT_EQ(CodePage::all().size(), 14u);
    EXPECT_EQ(CodePage::all().front(), Windows1252);
}

} // namespace
} // namespace zw

namespace zw {
namespace {

// A text opened and saved again keeps every byte, the undefined ones too, in every code
// page.
TEST(CodePage, KeepsEveryByteOfATextThroughItsStandIns) {
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += static_cast<char>(byte);
    }
    for (const CodePageId id : CodePage::all()) {
        const CodePage& codePage = CodePage::of(id);
        const std::string shown = codePage.toKeptUtf8(everyByte);
        EXPECT_EQ(codePage.fromKeptUtf8(shown), everyByte) << codePage.title();
        EXPECT_EQ(codePage.firstCharacterOutsideKept(shown), "") << codePage.title();
        std::set<std::string> distinct;
        for (int byte = 0; byte < 256; ++byte) {
            distinct.insert(codePage.toKeptUtf8(std::string(1, static_cast<char>(byte))));
        }
        EXPECT_EQ(distinct.size(), 256u) << codePage.title();
    }
}

TEST(CodePage, ShowsAnUndefinedByteAsTheControlCharacterOfItsNumber) {
    const CodePage& cp1252 = CodePage::of(CodePageId::Windows1252);
    for (const unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(cp1252.keptCodePoint(undefined), char32_t{undefined});
        EXPECT_EQ(cp1252.keptByte(char32_t{undefined}), undefined);
        // The plain reading still has no character for it.
        EXPECT_FALSE(cp1252.fromUnicode(char32_t{undefined}));
        EXPECT_EQ(cp1252.toUtf8(std::string(1, static_cast<char>(undefined))), "\uFFFD");
    }
    EXPECT_EQ(cp1252.keptCodePoint(0x80), U'€');
    // U+0080 stands for no byte: 0x80 is the euro sign.
    EXPECT_EQ(cp1252.firstCharacterOutsideKept("a\u0080"), "\u0080");
    EXPECT_FALSE(cp1252.fromKeptUtf8("\uFFFD"));
    // Where the code page uses the control characters itself, its undefined bytes
    // (if any) take characters of the private use area; ISO-8859-1 has none.
    const CodePage& latin1 = CodePage::of(CodePageId::Iso8859_1);
    EXPECT_EQ(latin1.keptCodePoint(0x81), char32_t{0x81});
}

} // namespace
} // namespace zw
