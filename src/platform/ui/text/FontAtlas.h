// FontAtlas: the glyphs of one font that texts have asked for, rasterised on first use and
// packed into one RGBA texture (white, coverage in alpha) that the overlay samples.
//
// Glyphs are drawn at whole pixel sizes — the size a text has on screen — so they map one
// texel to one pixel and stay sharp at every screen size; sizes above kMaxPixelSize are drawn
// at that size and scaled. A glyph may be requested "grown" by some pixels on every side: the
// same shape dilated, for synthetic bold and for outlines.
//
// Packing is in shelves (rows of similar height), 2 px apart. When the texture is full it
// doubles (up to kMaxTextureSize); when it cannot grow any more it is cleared and refilled
// from what is asked next. Both change the texture coordinates of glyphs handed out before,
// so they bump generation(): a text whose mesh was built in an older generation rebuilds it.
//
// Depends on: Font (rasterisation), render/Texture.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;
class Texture;

/// Where a glyph is in the atlas and where it goes relative to the pen, in pixels.
struct AtlasGlyph {
    bool empty = true;  ///< nothing to draw (spaces)
    int left = 0;       ///< pen to the left edge of the quad
    int top = 0;        ///< baseline up to the top edge of the quad
    int width = 0;
    int height = 0;
    float scale = 1;  ///< quad size / bitmap size (1 unless the size was above the maximum)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< (u0, v0) bottom-left, (u1, v1) top-right
};

class FontAtlas {
public:
    static constexpr int kInitialTextureSize = 512;
    static constexpr int kMaxTextureSize = 2048;
    static constexpr int kMaxPixelSize = 256;
    static constexpr int kPadding = 2;

    explicit FontAtlas(const Font& font);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph for `code` at `pixelSize` (em size in pixels), grown by `grow` pixels on each
    /// side; rasterised and packed on first use. The coordinates are valid in the current
    /// generation only.
    AtlasGlyph Glyph(char32_t code, int pixelSize, int grow = 0);

    /// Texture coordinates inside a small fully opaque block of the atlas, for solid shapes
    /// drawn with the text (the input caret). Valid in the current generation only.
    AtlasGlyph Solid();

    /// The atlas texture; the same object for the atlas's whole life (it changes size).
    std::shared_ptr<const Texture> texture() const;
    /// Changes whenever coordinates handed out earlier became wrong (growth, clearing).
    int generation() const { return generation_; }
    /// Glyphs currently packed.
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Entry {
        AtlasGlyph glyph;  // left/top/width/height/scale; uvs recomputed from x, y
        int x = 0, y = 0;  // texel position of the bitmap, top-left origin
        int bitmapWidth = 0, bitmapHeight = 0;
    };
    struct Shelf {
        int y, height, used;
    };

    bool Pack(int width, int height, int& x, int& y);
    void Grow();
    void Clear();
    void ReserveSolid();
    AtlasGlyph WithUv(const Entry& e) const;

    const Font& font_;
    std::shared_ptr<Texture> texture_;
    int size_ = kInitialTextureSize;
    std::vector<Shelf> shelves_;
    std::unordered_map<uint64_t, Entry> glyphs_;
    int generation_ = 0;
    Entry solid_;
};

}  // namespace engine
