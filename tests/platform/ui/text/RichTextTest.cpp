// RichText: the game's colour tags give coloured runs; anything that is not a known, closed tag
// is shown as written.
#include "platform/ui/text/RichText.h"

#include <gtest/gtest.h>

#include "platform/ui/text/Utf8.h"

namespace engine {
namespace {

// Feeds marked-up strings to the parser and checks the runs that come back. Text is decoded from
// UTF-8, split by RichText::Parse into runs that carry bold, size and colour, and encoded again
// for comparison. Size and colour are optional: unset means that no tag gave one. Tests of valid
// markup look at single runs, while tests of broken markup join the runs and check that the tags
// are still readable.
std::vector<TextRun> Parse(const std::string& text, bool rich = true) {
    return RichText::Parse(Utf8::Decode(text), rich);
}

// Joins the runs in order and ignores their styles, so a test does not depend on how many runs
// literal text is split into.
std::string Plain(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += Utf8::Encode(r.text);
    return out;
}

TEST(RichTextTest, BombHintsGiveARedExclamationMark) {
    struct Case {
        std::string text, before, after;
    };
    // The spaces around the tag belong to the outer runs and must survive.
    const Case cases[] = {
        {"Enemies holding bombs have <color='red'>!</color> on them ,shoot them first",
         "Enemies holding bombs have ", " on them ,shoot them first"},
        {"举着炸弹的敌人带有<color='red'>!</color>，先攻击他们", "举着炸弹的敌人带有",
         "，先攻击他们"},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = Parse(c.text);
        // Fatal on purpose, because the lines below index the runs.
        ASSERT_EQ(runs.size(), 3u) << c.text;
        EXPECT_EQ(Utf8::Encode(runs[0].text), c.before);
        EXPECT_FALSE(runs[0].color.has_value());
        EXPECT_EQ(Utf8::Encode(runs[1].text), "!");
        // An empty optional never equals a colour, so this also checks that one was set.
        EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
        EXPECT_EQ(Utf8::Encode(runs[2].text), c.after);
        EXPECT_FALSE(runs[2].color.has_value());
    }
}

TEST(RichTextTest, ColourValuesInEveryWrittenForm) {
    struct Case {
        const char* text;
        Color color;
    };
    // Quotes may be single, double or absent, and case does not matter, even between opener and
    // closer. Six hex digits mean full alpha. An eight-digit value ends in alpha, so 80 is 128 of
    // 255, and in the three-digit form f stands for ff.
    const Case cases[] = {
        {"<color='red'>x</color>", {1, 0, 0, 1}},
        {"<color=\"red\">x</color>", {1, 0, 0, 1}},
        {"<color=red>x</color>", {1, 0, 0, 1}},
        {"<COLOR=Yellow>x</color>", {1, 1, 0, 1}},
        {"<color=#FF0000>x</color>", {1, 0, 0, 1}},
        {"<color=#00FF0080>x</color>", {0, 1, 0, 128 / 255.0f}},
        {"<color=#fff>x</color>", {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<TextRun> runs = Parse(c.text);
        // Tags at either end of the string leave no empty runs behind.
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(Utf8::Encode(runs[0].text), "x") << c.text;
        ASSERT_TRUE(runs[0].color) << c.text;
        EXPECT_NEAR(runs[0].color->r, c.color.r, 1e-4) << c.text;
        EXPECT_NEAR(runs[0].color->g, c.color.g, 1e-4) << c.text;
        EXPECT_NEAR(runs[0].color->b, c.color.b, 1e-4) << c.text;
        // The tolerance is far below one colour step (1/255 is about 0.004), so a channel that is
        // off by one fails.
        EXPECT_NEAR(runs[0].color->a, c.color.a, 1e-4) << c.text;
    }
}

TEST(RichTextTest, NestedBoldSizeAndColour) {
    const std::vector<TextRun> runs = Parse("a<b>b<size=60>c<color=red>d</color></size></b>e");
    // One run per letter: a plain, b bold, c bold at 60, d also red, e plain again. The three
    // closers in a row add no empty runs.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].size);
    EXPECT_EQ(runs[2].size, 60.0f);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].size, 60.0f);
    EXPECT_EQ(runs[3].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(runs[4].bold || runs[4].size || runs[4].color);
    EXPECT_EQ(Plain(runs), "abcde");
}

TEST(RichTextTest, UnknownUnclosedAndBrokenTagsStayAsText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A size must be a number from end to end, so "12px" fails, and 1e39 fails because it is
    // beyond the float range of about 3.4e38. In the last case the bold pair is used up and
    // disappears, while the colour opener inside it stays visible.
    const Case cases[] = {
        {"<i>x</i>", "<i>x</i>"},                                  // unknown tag
        {"<color=reddish>x</color>", "<color=reddish>x</color>"},  // not a colour
        {"<color=red>x", "<color=red>x"},                          // never closed
        {"x</color>", "x</color>"},                                // closed, never opened
        {"<color=red x", "<color=red x"},                          // no '>'
        {"<size=abc>x</size>", "<size=abc>x</size>"},
        // Sizes are finite and positive.
        {"<size=inf>x</size>", "<size=inf>x</size>"},
        {"<size=nan>x</size>", "<size=nan>x</size>"},
        {"<size=1e39>x</size>", "<size=1e39>x</size>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<size=-4>x</size>", "<size=-4>x</size>"},
        {"<size=12px>x</size>", "<size=12px>x</size>"},
        {"<b>x</b></b>", "x</b>"},  // one pair, one stray
        {"1 < 3 > 2", "1 < 3 > 2"},
        // A closer pairs with the opener of its kind; the tag left open inside stays text.
        {"<b><color=red>x</b>", "<color=red>x"},
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(Parse(c.text)), c.shown) << c.text;
    // Broken markup is never styled.
    for (const TextRun& run : Parse("<color=red>x")) EXPECT_FALSE(run.color);
}

TEST(RichTextTest, WithoutRichTextTagsAreText) {
    const std::vector<TextRun> runs = Parse("<color=red>!</color>", false);
    // With markup off, the tags do not even split the text: everything is one unstyled run.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Plain(runs), "<color=red>!</color>");
    EXPECT_FALSE(runs[0].color);
}

}  // namespace
}  // namespace engine
