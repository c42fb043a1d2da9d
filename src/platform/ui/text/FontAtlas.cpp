// Glyph rasterisation into the shelves of the atlas texture, with dilation for bold and
// outlines.
#include "platform/ui/text/FontAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"
#include "platform/ui/text/Font.h"

namespace engine {
namespace {

uint64_t Key(int glyph, int pixelSize, int grow) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(glyph)) << 32) |
           (static_cast<uint64_t>(pixelSize & 0xFFFF) << 16) | static_cast<uint64_t>(grow & 0xFFFF);
}

// Grows the coverage by `radius` pixels in every direction (a round pen), anti-aliased at the
// rim: each pixel takes the strongest neighbour within the radius, faded by its distance.
GlyphBitmap Dilate(const GlyphBitmap& in, int radius) {
    if (radius <= 0) return in;
    GlyphBitmap out;
    out.width = in.width + 2 * radius;
    out.height = in.height + 2 * radius;
    out.left = in.left - radius;
    out.top = in.top + radius;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    const float reach = static_cast<float>(radius) + 0.5f;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            const float weight = std::clamp(reach - d, 0.0f, 1.0f);
            if (weight > 0) taps.push_back({dx, dy, weight});
        }
    }
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const float c = in.coverage[static_cast<size_t>(y) * in.width + x];
            if (c == 0) continue;
            for (const Tap& t : taps) {
                uint8_t& o = out.coverage[static_cast<size_t>(y + radius + t.dy) * out.width +
                                          (x + radius + t.dx)];
                o = std::max(o, static_cast<uint8_t>(c * t.weight + 0.5f));
            }
        }
    }
    return out;
}

}  // namespace

FontAtlas::FontAtlas(const Font& font)
    : font_(font),
      texture_(
          std::make_shared<Texture>(kInitialTextureSize, kInitialTextureSize, Color(1, 1, 1, 0))) {
    texture_->name = "FontAtlas " + font.familyName();
    ReserveSolid();
}

void FontAtlas::ReserveSolid() {
    constexpr int kBlock = 4;
    int x = 0, y = 0;
    Pack(kBlock, kBlock, x, y);  // the first thing in an empty texture always fits
    std::vector<uint8_t>& pixels = texture_->pixels();
    for (int row = 0; row < kBlock; ++row) {
        for (int col = 0; col < kBlock; ++col) {
            pixels[(static_cast<size_t>(y + row) * size_ + (x + col)) * 4 + 3] = 255;
        }
    }
    texture_->Apply();
    // Only the inner texels: bilinear sampling there never reaches the transparent border.
    solid_.x = x + 1, solid_.y = y + 1;
    solid_.bitmapWidth = solid_.bitmapHeight = kBlock - 2;
    solid_.glyph.empty = false;
}

AtlasGlyph FontAtlas::Solid() {
    return WithUv(solid_);
}

FontAtlas::~FontAtlas() = default;

std::shared_ptr<const Texture> FontAtlas::texture() const {
    return texture_;
}

AtlasGlyph FontAtlas::WithUv(const Entry& e) const {
    AtlasGlyph g = e.glyph;
    if (g.empty) return g;
    const float size = static_cast<float>(size_);
    // CPU rows are top first and the upload flips them: texel row y is at v = 1 - y / size.
    g.u0 = static_cast<float>(e.x) / size;
    g.u1 = static_cast<float>(e.x + e.bitmapWidth) / size;
    g.v1 = 1.0f - static_cast<float>(e.y) / size;
    g.v0 = 1.0f - static_cast<float>(e.y + e.bitmapHeight) / size;
    return g;
}

AtlasGlyph FontAtlas::Glyph(char32_t code, int pixelSize, int grow) {
    pixelSize = std::max(pixelSize, 1);
    grow = std::max(grow, 0);
    // Above the largest drawn size, draw at that size and scale the quad.
    float scale = 1;
    if (pixelSize > kMaxPixelSize) {
        scale = static_cast<float>(pixelSize) / kMaxPixelSize;
        grow = static_cast<int>(std::lround(static_cast<float>(grow) / scale));
        pixelSize = kMaxPixelSize;
    }
    const int glyph = font_.GlyphIndex(code);
    const uint64_t key = Key(glyph, pixelSize, grow);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        AtlasGlyph g = WithUv(it->second);
        g.scale = scale;
        return g;
    }

    const GlyphBitmap bitmap = Dilate(font_.Rasterize(glyph, pixelSize), grow);
    Entry e;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int x = 0, y = 0;
        bool packed = Pack(bitmap.width, bitmap.height, x, y);
        while (!packed && size_ < kMaxTextureSize) {
            Grow();
            packed = Pack(bitmap.width, bitmap.height, x, y);
        }
        if (!packed) {
            Clear();
            packed = Pack(bitmap.width, bitmap.height, x, y);
        }
        if (!packed) return AtlasGlyph{};  // larger than the whole texture: not drawn
        std::vector<uint8_t>& pixels = texture_->pixels();
        for (int row = 0; row < bitmap.height; ++row) {
            for (int col = 0; col < bitmap.width; ++col) {
                const size_t texel = (static_cast<size_t>(y + row) * size_ + (x + col)) * 4;
                pixels[texel + 3] = bitmap.coverage[static_cast<size_t>(row) * bitmap.width + col];
            }
        }
        texture_->Apply();
        e.x = x, e.y = y;
        e.bitmapWidth = bitmap.width, e.bitmapHeight = bitmap.height;
        e.glyph.empty = false;
        e.glyph.left = bitmap.left;
        e.glyph.top = bitmap.top;
        e.glyph.width = bitmap.width;
        e.glyph.height = bitmap.height;
    }
    glyphs_.emplace(key, e);
    AtlasGlyph g = WithUv(e);
    g.scale = scale;
    return g;
}

bool FontAtlas::Pack(int width, int height, int& x, int& y) {
    const int w = width + kPadding, h = height + kPadding;
    // The shelf wasting the least height that still has room.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.height <= h + h / 3 + 2 && s.used + w <= size_ &&
            (!best || s.height < best->height)) {
            best = &s;
        }
    }
    if (!best) {
        const int top = shelves_.empty() ? kPadding : shelves_.back().y + shelves_.back().height;
        if (top + h > size_ || kPadding + w > size_) return false;
        shelves_.push_back({top, h, kPadding});
        best = &shelves_.back();
    }
    x = best->used;
    y = best->y;
    best->used += w;
    return true;
}

void FontAtlas::Grow() {
    // Doubling keeps every texel where it was (the old picture becomes the top-left quarter);
    // only the normalised coordinates change.
    const int newSize = size_ * 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(newSize) * newSize * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    const std::vector<uint8_t>& old = texture_->pixels();
    for (int row = 0; row < size_; ++row) {
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row) * size_ * 4, size_ * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * newSize * 4);
    }
    texture_->SetPixels(newSize, newSize, std::move(pixels));
    texture_->Apply();
    size_ = newSize;
    ++generation_;
}

void FontAtlas::Clear() {
    glyphs_.clear();
    shelves_.clear();
    std::vector<uint8_t>& pixels = texture_->pixels();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    texture_->Apply();
    ReserveSolid();
    ++generation_;
}

}  // namespace engine
