// TextLayout: line breaks, wrapping of English and Chinese, alignment, truncation and best fit,
// measured with fixed widths so every position can be worked out by hand: at size 10 a Latin
// character is 5 wide, a CJK character 10, and a line is 8 above and 2 below its baseline.
#include "platform/ui/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/ui/text/Utf8.h"

namespace engine {
namespace {

class FixedMetrics : public GlyphMetrics {
public:
    float Advance(char32_t c, float size, bool) const override {
        return (TextLayout::IsCjk(c) ? 1.0f : 0.5f) * size;
    }
    LineMetrics Line(float size) const override { return {0.8f * size, 0.2f * size, 0}; }
};

TextLayoutResult Lay(const std::string& text, TextSettings s, LayoutRect rect) {
    static const FixedMetrics metrics;
    return TextLayout::Layout(Utf8::Decode(text), s, rect, metrics);
}

TextSettings Size10() {
    TextSettings s;
    s.fontSize = 10;
    return s;
}

// The visible characters of each line (spaces are not glyphs).
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out(r.lines.size());
    for (const PlacedGlyph& g : r.glyphs) Utf8::Append(out[static_cast<size_t>(g.line)], g.code);
    return out;
}

using Strings = std::vector<std::string>;

TEST(TextLayoutTest, NewlinesBreakLinesAndLineSpacingStretchesThem) {
    for (float spacing : {1.0f, 2.0f}) {
        TextSettings s = Size10();
        s.lineSpacing = spacing;
        const TextLayoutResult r = Lay("Daily\nReward", s, {0, 0, 1000, 100});
        ASSERT_EQ(Lines(r), (Strings{"Daily", "Reward"}));
        EXPECT_FLOAT_EQ(r.lines[0].baseline, 100 - 8);
        EXPECT_FLOAT_EQ(r.lines[0].baseline - r.lines[1].baseline, 10 * spacing);
        EXPECT_FLOAT_EQ(r.lines[1].width, 30);
    }
    // Empty lines keep their height.
    const TextLayoutResult r = Lay("a\n\nb", Size10(), {0, 0, 1000, 100});
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_FLOAT_EQ(r.lines[0].baseline - r.lines[2].baseline, 20);
    EXPECT_FLOAT_EQ(r.height, 30);
}

TEST(TextLayoutTest, LatinWrapsAtSpacesAndCutsLongWords) {
    struct Case {
        const char* text;
        float width;
        Strings lines;
    };
    const Case cases[] = {
        {"shoot them first", 50, {"shootthem", "first"}},  // "shoot them" is exactly 50
        {"shoot them first", 49, {"shoot", "them", "first"}},
        {"abcdefghijkl", 25, {"abcde", "fghij", "kl"}},
        {"a   b", 10, {"a", "b"}},  // spaces at a wrap vanish
        // The game's hint puts a space before its comma: the comma still ends a line.
        {"have ! on them ,shoot them first", 75, {"have!on", "them,shoot", "themfirst"}},
        {"LEVEL 12", 1000, {"LEVEL12"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(Lay(c.text, Size10(), {0, 0, c.width, 1000})), c.lines) << c.text;
    }
    // Without wrapping only newlines break.
    TextSettings s = Size10();
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayoutResult r = Lay("shoot them first", s, {0, 0, 20, 1000});
    EXPECT_EQ(Lines(r), (Strings{"shootthemfirst"}));
    EXPECT_FLOAT_EQ(r.width, 80);
    EXPECT_FALSE(r.fits);
}

TEST(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforePunctuation) {
    struct Case {
        const char* text;
        float width;
        Strings lines;
    };
    const Case cases[] = {
        {"先攻击他们", 20, {"先攻", "击他", "们"}},
        // "，" would start line two: "弹" comes down with it.
        {"举着炸弹，先攻击", 40, {"举着炸", "弹，先攻", "击"}},
        // The game's hint: the ASCII "!" and the "，" after it stay with "有".
        {"敌人带有!，先攻击", 45, {"敌人带", "有!，先攻", "击"}},
        // Mixed: English words stay whole next to Chinese.
        {"胜利VICTORY", 40, {"胜利", "VICTORY"}},
        // A line of nothing but punctuation still breaks somewhere.
        {"！！！！", 20, {"！！", "！！"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(Lay(c.text, Size10(), {0, 0, c.width, 1000})), c.lines) << c.text;
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheLineBox) {
    // "ab" is 10 wide and 10 tall in a 100 x 50 box at (200, 300).
    struct Case {
        TextAnchor anchor;
        float x, baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 200, 342},    {TextAnchor::UpperCenter, 245, 342},
        {TextAnchor::UpperRight, 290, 342},   {TextAnchor::MiddleLeft, 200, 322},
        {TextAnchor::MiddleCenter, 245, 322}, {TextAnchor::MiddleRight, 290, 322},
        {TextAnchor::LowerLeft, 200, 302},    {TextAnchor::LowerCenter, 245, 302},
        {TextAnchor::LowerRight, 290, 302},
    };
    for (const Case& c : cases) {
        TextSettings s = Size10();
        s.alignment = c.anchor;
        const TextLayoutResult r = Lay("ab", s, {200, 300, 100, 50});
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.glyphs[1].x, c.x + 5) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(r.glyphs[0].baseline, c.baseline) << static_cast<int>(c.anchor);
    }
    // Each line is aligned on its own; the block is centred as a whole.
    TextSettings s = Size10();
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayoutResult r = Lay("ab\nabcd", s, {0, 0, 100, 50});
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_FLOAT_EQ(r.lines[0].x, 45);
    EXPECT_FLOAT_EQ(r.lines[1].x, 40);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 35 - 8);
}

TEST(TextLayoutTest, TruncateDropsLinesThatDoNotFitEntirely) {
    TextSettings s = Size10();
    s.alignment = TextAnchor::LowerLeft;
    const TextLayoutResult truncated = Lay("one\ntwo\nsix", s, {0, 0, 100, 25});
    EXPECT_EQ(Lines(truncated), (Strings{"one", "two"}));
    EXPECT_FLOAT_EQ(truncated.lines[1].baseline, 2);  // the kept block sits at the bottom
    EXPECT_FLOAT_EQ(truncated.height, 30);
    EXPECT_FALSE(truncated.fits);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Lines(Lay("one\ntwo\nsix", s, {0, 0, 100, 25})), (Strings{"one", "two", "six"}));
}

TEST(TextLayoutTest, SizeTagsAndColoursReachTheGlyphs) {
    const TextLayoutResult r =
        Lay("a<size=20>b</size>\n<color=red>c</color>", Size10(), {0, 0, 100, 100});
    ASSERT_EQ(r.glyphs.size(), 3u);
    EXPECT_FLOAT_EQ(r.glyphs[1].size, 20);
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 5);
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 100 - 16);  // the tall glyph raises the line
    EXPECT_FLOAT_EQ(r.lines[1].baseline, 100 - 16 - 4 - 8);
    EXPECT_EQ(r.glyphs[2].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(r.glyphs[0].color);
}

TEST(TextLayoutTest, BestFitShrinksALongStringIntoASmallBox) {
    TextSettings s;
    s.resizeTextForBestFit = true;
    s.resizeTextMinSize = 10;
    s.resizeTextMaxSize = 40;
    // Two lines "VICTORY" / "BONUS" (3.5 em wide) need 2 em of height: 15 fits 60 x 30.
    TextLayoutResult r = Lay("VICTORY BONUS", s, {0, 0, 60, 30});
    EXPECT_FLOAT_EQ(r.fontSize, 15);
    EXPECT_TRUE(r.fits);
    EXPECT_EQ(Lines(r), (Strings{"VICTORY", "BONUS"}));

    // Short text keeps the largest size.
    EXPECT_FLOAT_EQ(Lay("x5", s, {0, 0, 200, 100}).fontSize, 40);

    // The Chinese form in a button: 4 characters on one line of 100 (two lines would need
    // a size of 20 for the height, one line allows 25).
    r = Lay("每日奖励", s, {0, 0, 100, 40});
    EXPECT_FLOAT_EQ(r.fontSize, 25);
    EXPECT_EQ(r.lines.size(), 1u);

    // Nothing fits: the minimum size, with the overflow shown when asked for.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    r = Lay("a very long sentence that cannot fit", s, {0, 0, 30, 10});
    EXPECT_FLOAT_EQ(r.fontSize, 10);
    EXPECT_FALSE(r.fits);
    EXPECT_GT(r.lines.size(), 1u);
}

TEST(TextLayoutTest, SizesAreRoundedToWholePixels) {
    TextSettings s;
    s.fontSize = 40;
    s.pixelsPerUnit = 0.5f;  // 1080-wide layout on a 540-wide screen
    TextLayoutResult r = Lay("a", s, {0, 0, 100, 100});
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 40);
    s.fontSize = 41;  // 20.5 px → 21 px → 42 units
    r = Lay("a", s, {0, 0, 100, 100});
    EXPECT_FLOAT_EQ(r.glyphs[0].size, 42);
}

}  // namespace
}  // namespace engine
