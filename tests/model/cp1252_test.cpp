#include "model/cp1252.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

TEST(Cp1252, MapsEveryByteAndBackAgain) {
    for (int byte = 0; byte <= 255; ++byte) {
        const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        const auto back = UnicodeToCp1252(cp);
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(Cp1252, KnowsTheCharactersOfTheHighControlRange) {
    struct Case {
        unsigned char byte;
        char32_t cp;
    };
    const Case cases[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x96, 0x2013}, {0x9F, 0x0178}, // Euro, Š, en dash, Ÿ
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
        {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF}, {0x41, 0x0041},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.cp) << int(c.byte);
    }
    EXPECT_FALSE(UnicodeToCp1252(0x0080).has_value()); // a C1 control Windows-1252 puts the Euro on
    EXPECT_FALSE(UnicodeToCp1252(0x0100).has_value());
    EXPECT_FALSE(UnicodeToCp1252(0x1F600).has_value());
}

TEST(Cp1252, ConvertsWholeTextsFromAndToUtf8) {
    EXPECT_EQ(Cp1252ToUtf8("Gr\xF6\xDF"
                           "e \x80"),
              "Größe €");
    EXPECT_EQ(Utf8ToCp1252("Größe €"), std::string("Gr\xF6\xDF"
                                                   "e \x80"));
    EXPECT_FALSE(Utf8ToCp1252("Ω").has_value());
    EXPECT_FALSE(Utf8ToCp1252("\xC3").has_value()) << "cut-off sequence";
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x82").has_value()) << "cut-off sequence";
    EXPECT_FALSE(Utf8ToCp1252("\xFF").has_value());
    EXPECT_EQ(Utf8ToCp1252(""), std::string());
}

} // namespace
} // namespace zw
