// Font and FontAtlas against the system's Noto Sans CJK: the default face is the Simplified
// Chinese Bold one and covers the game's texts, missing fonts fall back with one log line, and
// the atlas packs glyphs on demand and survives growing.
#include "platform/ui/text/Font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/text/FontAtlas.h"
#include "platform/ui/text/Utf8.h"
#include "support/TempDir.h"

namespace engine {
namespace {

const char* kRegularFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Sum of the alpha of the texels under a glyph's texture coordinates.
int Coverage(const Texture& t, const AtlasGlyph& g) {
    const int x0 = static_cast<int>(g.u0 * t.width()), x1 = static_cast<int>(g.u1 * t.width());
    const int y0 = static_cast<int>((1 - g.v1) * t.height());
    const int y1 = static_cast<int>((1 - g.v0) * t.height());
    int sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            sum += t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3];
    }
    return sum;
}

TEST(FontTest, DefaultIsTheBoldSimplifiedChineseFaceAndCoversTheGame) {
    std::shared_ptr<const Font> font = Font::Default();
    ASSERT_TRUE(font) << "fonts-noto-cjk is needed (scripts/install-deps.sh)";
    EXPECT_EQ(font->familyName(), "Noto Sans CJK SC");
    EXPECT_EQ(font->styleName(), "Bold");
    for (char32_t c : Utf8::Decode("VICTORY!_胜利！每日奖励+20x51/3LEVEL")) {
        EXPECT_TRUE(font->HasGlyph(c)) << static_cast<unsigned>(c);
    }
    // The Chinese forms of shared ideographs differ between the faces: the default must not be
    // the Japanese face that comes first in the collection.
    EXPECT_NE(font->faceIndex(), 0);
    EXPECT_EQ(Font::Default(), font);  // opened once
}

TEST(FontTest, CollectionFacesAreChosenByName) {
    std::shared_ptr<Font> sc = Font::LoadFile(kRegularFile);
    ASSERT_TRUE(sc);
    EXPECT_EQ(sc->familyName(), "Noto Sans CJK SC");
    EXPECT_EQ(sc->styleName(), "Regular");
    std::shared_ptr<Font> jp = Font::LoadFile(kRegularFile, "Noto Sans CJK JP");
    ASSERT_TRUE(jp);
    EXPECT_EQ(jp->familyName(), "Noto Sans CJK JP");
    EXPECT_NE(jp->faceIndex(), sc->faceIndex());
    // Asking for a face the file lacks warns and takes the first one.
    LogCapture log;
    std::shared_ptr<Font> other = Font::LoadFile(kRegularFile, "No Such Family");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->faceIndex(), 0);
    EXPECT_EQ(log.Count("no face named 'No Such Family'"), 1);
}

TEST(FontTest, MissingOrBrokenFontsFallBackWithOneLogLine) {
    LogCapture log;
    std::shared_ptr<const Font> first = Font::Find("Fonts/NoSuchTitleFont");
    std::shared_ptr<const Font> second = Font::Find("Fonts/NoSuchTitleFont");
    EXPECT_EQ(first, Font::Default());
    EXPECT_EQ(second, first);
    EXPECT_EQ(log.Count("NoSuchTitleFont"), 1);
    EXPECT_EQ(Font::Find(""), Font::Default());

    testsupport::TempDir dir;
    const std::filesystem::path junk = dir.Path() / "junk.ttf";
    std::ofstream(junk) << "not a font at all";
    EXPECT_FALSE(Font::LoadFile(junk));
    EXPECT_FALSE(Font::LoadFile(dir.Path() / "absent.ttf"));
    EXPECT_EQ(log.Count("not a TrueType or OpenType font"), 1);
    EXPECT_EQ(log.Count("cannot read font file"), 1);
}

TEST(FontTest, NoFontAnywhereLogsOnceAndGivesNone) {
    Font::SetDefaultFiles({"/nonexistent/font.ttc"});
    LogCapture log;
    EXPECT_FALSE(Font::Default());
    EXPECT_FALSE(Font::Find("Fonts/Title"));
    EXPECT_EQ(log.Count("no font could be opened"), 1);
    Font::SetDefaultFiles({});
    EXPECT_TRUE(Font::Default());
}

TEST(FontTest, MissingGlyphsDrawABoxAndAreLoggedOnce) {
    std::shared_ptr<Font> font = Font::LoadFile(kRegularFile);
    ASSERT_TRUE(font);
    const char32_t absent = 0x10FFFD;  // private use: no font has it
    LogCapture log;
    EXPECT_FALSE(font->HasGlyph(absent));
    EXPECT_EQ(font->GlyphIndex(absent), 0);
    const AtlasGlyph box = font->atlas().Glyph(absent, 40);
    font->atlas().Glyph(absent, 60);
    EXPECT_FALSE(box.empty);
    EXPECT_GT(Coverage(*font->atlas().texture(), box), 0);
    EXPECT_EQ(log.Count("U+10FFFD"), 1);
    font->GlyphIndex(U'\n');  // control characters are not "missing"
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST(FontTest, AtlasRasterisesOnDemandAndKeepsGlyphsWhenGrowing) {
    std::shared_ptr<Font> font = Font::LoadFile(kRegularFile);
    ASSERT_TRUE(font);
    FontAtlas& atlas = font->atlas();
    EXPECT_EQ(atlas.glyphCount(), 0);

    const AtlasGlyph win = atlas.Glyph(U'胜', 40);
    ASSERT_FALSE(win.empty);
    EXPECT_GT(win.width, 30);  // an ideograph fills most of the 40 px em
    EXPECT_LE(win.width, 44);
    EXPECT_GT(win.top, 25);  // standing on the baseline, top near 0.8 em
    const int coverage = Coverage(*atlas.texture(), win);
    EXPECT_GT(coverage, 0);
    EXPECT_TRUE(atlas.Glyph(U' ', 40).empty);

    // Asking again rasterises nothing new; another size or a grown shape is a new glyph.
    const AtlasGlyph again = atlas.Glyph(U'胜', 40);
    EXPECT_EQ(again.u0, win.u0);
    EXPECT_EQ(again.v1, win.v1);
    const AtlasGlyph grown = atlas.Glyph(U'胜', 40, 3);
    EXPECT_EQ(grown.width, win.width + 6);
    EXPECT_EQ(grown.left, win.left - 3);
    EXPECT_GT(Coverage(*atlas.texture(), grown), coverage);

    // Big glyphs overflow the first texture: it grows, and earlier glyphs keep their shape
    // at their new coordinates.
    const int generation = atlas.generation();
    const int size = atlas.texture()->width();
    for (char32_t c : Utf8::Decode("举着炸弹的敌人带有先攻击他们每日奖励胜利")) atlas.Glyph(c, 200);
    EXPECT_GT(atlas.generation(), generation);
    EXPECT_GT(atlas.texture()->width(), size);
    const AtlasGlyph moved = atlas.Glyph(U'胜', 40);
    EXPECT_NE(moved.u1, win.u1);
    EXPECT_EQ(Coverage(*atlas.texture(), moved), coverage);

    // Sizes past the largest drawn size are scaled up from it.
    const AtlasGlyph huge = atlas.Glyph(U'利', FontAtlas::kMaxPixelSize * 2);
    EXPECT_FLOAT_EQ(huge.scale, 2.0f);
}

}  // namespace
}  // namespace engine
