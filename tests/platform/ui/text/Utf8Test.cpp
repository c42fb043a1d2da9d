// Utf8: the game's mixed English/Chinese strings decode to the right code points, and broken
// bytes turn into U+FFFD without swallowing the good characters around them.
#include "platform/ui/text/Utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8Test, DecodesTextAndReplacesBrokenBytes) {
    constexpr char32_t R = Utf8::kReplacement;
    const DecodeCase cases[] = {
        {"bilingual", "VICTORY!_胜利！", U"VICTORY!_胜利！"},
        {"four-byte", "a\xF0\x9F\x98\x80z", U"a\U0001F600z"},
        {"empty", "", U""},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"cut short at the end", "胜\xE5\x88", {U'胜', R}},
        {"cut short before ascii",
         "\xE5\x88"
         "A",
         {R, U'A'}},
        {"cut short before a lead", "\xE8\x83\xE5\x88\xA9", {R, U'利'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead",
         "\xFF"
         "1/3",
         {R, U'1', U'/', U'3'}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
        EXPECT_EQ(Utf8::Length(c.bytes), c.expected.size()) << c.name;
    }
}

TEST(Utf8Test, EncodeRoundTripsAndEditsCutOnCharacterEdges) {
    const std::string text = "LEVEL 12 胜利\U0001F600";
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Utf8::Encode(U"\xD800"), "\xEF\xBF\xBD");  // a lone surrogate is not written

    std::string edited = text;
    Utf8::PopBack(edited);
    EXPECT_EQ(edited, "LEVEL 12 胜利");
    Utf8::PopBack(edited);
    EXPECT_EQ(edited, "LEVEL 12 胜");
    std::string broken = "ab\xE5\x88";  // a broken tail goes as one character
    Utf8::PopBack(broken);
    EXPECT_EQ(broken, "ab");
    std::string empty;
    Utf8::PopBack(empty);
    EXPECT_EQ(empty, "");

    EXPECT_EQ(Utf8::Truncate("胜利！", 2), "胜利");
    EXPECT_EQ(Utf8::Truncate("x5", 10), "x5");
}

}  // namespace
}  // namespace engine
