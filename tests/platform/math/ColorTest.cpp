// Color::ParseHex: the one reader of written colours (content fields, materials, rich text).
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <optional>

using engine::Color;

namespace {

TEST(ColorParseHex, ReadsEveryWrittenFormAndRefusesTheRest) {
    struct Case {
        const char* text;
        // nullopt marks a text that must be refused.
        std::optional<Color> expected;
    };
    // Short forms double each digit: in "#F80" the 8 becomes 0x88 = 136. Without alpha digits the
    // colour is opaque, while 40 gives 64 / 255. "#-F0000" and "#0x1234" have a valid length but
    // hold a sign or a prefix that the C number parsers would accept, so each character has to be
    // a hex digit.
    const Case cases[] = {
        {"#FF8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#ff800040", Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
        {"#F80", Color(1, 136 / 255.0f, 0, 1)},  // one digit a channel, doubled
        {"#F804", Color(1, 136 / 255.0f, 0, 68 / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)},
        {"#aBcDeF", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF8000", std::nullopt},      // no '#'
        {"#12345", std::nullopt},      // five digits
        {"#1234567", std::nullopt},    // seven digits
        {"#123456789", std::nullopt},  // nine digits
        {"#GG0000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"#-F0000", std::nullopt},
        {"#0x1234", std::nullopt},
        {" #FF8000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Color> got = Color::ParseHex(c.text);
        // ASSERT, so that past this point both optionals are filled or both are empty, and the
        // reads below are valid.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_FLOAT_EQ(got->r, c.expected->r);
        EXPECT_FLOAT_EQ(got->g, c.expected->g);
        EXPECT_FLOAT_EQ(got->b, c.expected->b);
        EXPECT_FLOAT_EQ(got->a, c.expected->a);
    }
}

}  // namespace
