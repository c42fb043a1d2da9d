// Text mesh building: cached layout, then one quad per glyph and pass (shadow, outline, fill),
// placed on whole screen pixels.
#include "platform/ui/text/Text.h"

#include <cmath>

#include "platform/render/Texture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/FontAtlas.h"
#include "platform/ui/text/Utf8.h"

namespace engine {

// Turns an authored string into coloured quads for a mesh. Setters and the caret only mark the
// vertices dirty; the work happens in OnPopulateMesh, which resolves the font, refreshes the
// layout if its key changed, then has BuildQuads emit glyphs from the atlas. That order matters,
// since layout needs the font and the quads need the layout. LateUpdate compares the atlas
// generation and screen scale recorded by the last build with the current ones and asks for
// another build when they differ.
SILK_COMPONENT(Text);
// The numbers are a grid that TextLayout takes apart: value % 3 is the column, value / 3 the row.
// LowerCenter = 7 gives column 1 (centre) and row 2 (lower), so reordering the values would
// misplace text.
SILK_ENUM(TextAnchor, {{"UpperLeft", 0},
                       {"UpperCenter", 1},
                       {"UpperRight", 2},
                       {"MiddleLeft", 3},
                       {"MiddleCenter", 4},
                       {"MiddleRight", 5},
                       {"LowerLeft", 6},
                       {"LowerCenter", 7},
                       {"LowerRight", 8}});
SILK_ENUM(HorizontalWrapMode, {{"Wrap", 0}, {"Overflow", 1}});
SILK_ENUM(VerticalWrapMode, {{"Truncate", 0}, {"Overflow", 1}});
SILK_ENUM(FontStyle, {{"Normal", 0}, {"Bold", 1}});

// The quoted names are the keys content is authored with, so renaming one breaks existing
// templates. Caret, cached layout and build state stay out because they are runtime state.
void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("alignment", &Text::alignment_)
        .Field("supportRichText", &Text::supportRichText_)
        .Field("horizontalOverflow", &Text::horizontalOverflow_)
        .Field("verticalOverflow", &Text::verticalOverflow_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit_)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize_)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize_)
        .Field("outlineColor", &Text::outlineColor_)
        .Field("outlineWidth", &Text::outlineWidth_)
        .Field("shadowColor", &Text::shadowColor_)
        .Field("shadowOffset", &Text::shadowOffset_);
}

namespace {

// Stores the value and reports whether it differed, so a setter called every frame with the same
// value causes no mesh rebuild.
template <class T>
bool Assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

void Text::SetText(std::string text) {
    if (Assign(text_, std::move(text))) SetVerticesDirty();
}
void Text::SetFont(std::string path) {
    if (Assign(font_, std::move(path))) SetVerticesDirty();
}
void Text::SetFontSize(int size) {
    if (Assign(fontSize_, size)) SetVerticesDirty();
}
void Text::SetFontStyle(FontStyle style) {
    if (Assign(fontStyle_, style)) SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor alignment) {
    if (Assign(alignment_, alignment)) SetVerticesDirty();
}
void Text::SetSupportRichText(bool rich) {
    if (Assign(supportRichText_, rich)) SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (Assign(horizontalOverflow_, mode)) SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (Assign(verticalOverflow_, mode)) SetVerticesDirty();
}
void Text::SetLineSpacing(float spacing) {
    if (Assign(lineSpacing_, spacing)) SetVerticesDirty();
}
void Text::SetResizeTextForBestFit(bool fit) {
    if (Assign(resizeTextForBestFit_, fit)) SetVerticesDirty();
}
void Text::SetResizeTextMinSize(int size) {
    if (Assign(resizeTextMinSize_, size)) SetVerticesDirty();
}
void Text::SetResizeTextMaxSize(int size) {
    if (Assign(resizeTextMaxSize_, size)) SetVerticesDirty();
}
void Text::SetOutlineColor(Color c) {
    if (Assign(outlineColor_, c)) SetVerticesDirty();
}
void Text::SetOutlineWidth(float width) {
    if (Assign(outlineWidth_, width)) SetVerticesDirty();
}
void Text::SetShadowColor(Color c) {
    if (Assign(shadowColor_, c)) SetVerticesDirty();
}
void Text::SetShadowOffset(Vector2 offset) {
    if (Assign(shadowOffset_, offset)) SetVerticesDirty();
}

// The caret is not part of the layout key, so blinking it rebuilds the quads but does not lay the
// text out again.
void Text::SetCaret(bool visible, Color color, float width) {
    if (visible == caretVisible_ && color == caretColor_ && width == caretWidth_) return;
    caretVisible_ = visible, caretColor_ = color, caretWidth_ = width;
    SetVerticesDirty();
}

// Looks the font up again only when the path differs from the one last resolved. The separate flag
// lets a null result count as resolved too, and makes the first call work for an empty path, which
// would otherwise equal the initial resolvedPath_.
std::shared_ptr<const Font> Text::resolvedFont() {
    if (!fontResolved_ || resolvedPath_ != font_) {
        resolvedFont_ = Font::Find(font_);
        resolvedPath_ = font_;
        fontResolved_ = true;
    }
    return resolvedFont_;
}

std::shared_ptr<const Texture> Text::mainTexture() const {
    // The font is resolved when the mesh is built, which the renderer does before it asks.
    if (resolvedFont_) return resolvedFont_->atlas().texture();
    return Texture::White();
}

// Screen pixels per canvas unit, taken from the root canvas. Callers divide by it, so a missing
// canvas or a scale of zero or less yields 1.
float Text::PixelsPerUnit() const {
    Canvas* c = canvas();
    Canvas* root = c ? c->rootCanvas() : nullptr;
    const float scale = root ? root->scaleFactor() : 1.0f;
    return scale > 0 ? scale : 1.0f;
}

// The result is also part of the layout key: a new field that affects layout must be copied here,
// or changing it would leave the cached layout in place.
TextSettings Text::Settings(float pixelsPerUnit) const {
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize_);
    s.fontStyle = fontStyle_;
    s.alignment = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.resizeTextForBestFit = resizeTextForBestFit_;
    s.resizeTextMinSize = resizeTextMinSize_;
    s.resizeTextMaxSize = resizeTextMaxSize_;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

// Colours, outline, shadow and caret are absent from the key because they only affect the quads.
// Without a RectTransform the text is laid out in an empty rectangle.
void Text::Relayout(const Font& font, float pixelsPerUnit) {
    const RectTransform* rt = rectTransform();
    LayoutKey key{text_, Settings(pixelsPerUnit), rt ? rt->rect() : Rect{}, &font};
    if (layoutValid_ && key.text == layoutKey_.text && key.settings == layoutKey_.settings &&
        key.rect == layoutKey_.rect && key.font == layoutKey_.font) {
        return;
    }
    const LayoutRect box{key.rect.x, key.rect.y, key.rect.width, key.rect.height};
    layout_ = TextLayout::Layout(Utf8::Decode(text_), key.settings, box, font);
    layoutKey_ = std::move(key);
    layoutValid_ = true;
    ++layoutCount_;
}

// Measures at the authored font size, with best fit off, on a copy of the settings. It bypasses
// the cache, so layout_ and layoutCount_ stay untouched, but each call costs a full layout. The
// empty rectangle is harmless as nothing wraps against it.
float Text::preferredWidth() {
    std::shared_ptr<const Font> font = resolvedFont();
    if (!font) return 0;
    TextSettings s = Settings(PixelsPerUnit());
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    return TextLayout::Layout(Utf8::Decode(text_), s, {}, *font).width;
}

float Text::preferredHeight() {
    std::shared_ptr<const Font> font = resolvedFont();
    if (!font) return 0;
    TextSettings s = Settings(PixelsPerUnit());
    // Horizontal mode is kept, so lines still wrap at the rectangle's width if the text is set to
    // wrap. The box height of 0 does not limit the result, which covers all lines.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    const RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : 0;
    return TextLayout::Layout(Utf8::Decode(text_), s, {0, 0, width, 0}, *font).height;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    // Cleared before the font check, so a text whose font cannot be resolved ends up with an empty
    // mesh instead of its old quads.
    vh.Clear();
    std::shared_ptr<const Font> font = resolvedFont();
    if (!font) return;  // no font at all: logged once by Font::Default, nothing drawn
    const float ppu = PixelsPerUnit();
    Relayout(*font, ppu);
    FontAtlas& atlas = font->atlas();
    // Glyphs packed while building may grow the atlas, which moves the ones placed before:
    // build again then (the second time everything is already packed).
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Read before any glyph is requested; a different value afterwards means texture
        // coordinates already written may point at the wrong place.
        const int generation = atlas.generation();
        vh.Clear();
        BuildQuads(vh, *font, ppu);
        if (atlas.generation() == generation) break;
    }
    builtGeneration_ = atlas.generation();
    builtPixelsPerUnit_ = ppu;
}

void Text::BuildQuads(VertexHelper& vh, const Font& font, float ppu) {
    FontAtlas& atlas = font.atlas();
    // Screen position of the pivot: glyph corners are snapped to whole pixels of the screen.
    const Vector3 pivot = transform().position();
    // Rounds in screen space, then converts back to local units. With the pivot at 100, ppu 1.5
    // and local 10.3, the screen position 115.45 becomes 115, which is local 10.
    const auto snapX = [&](float local) {
        return (std::round(pivot.x + local * ppu) - pivot.x) / ppu;
    };
    const auto snapY = [&](float local) {
        return (std::round(pivot.y + local * ppu) - pivot.y) / ppu;
    };
    const auto quad = [&](float left, float bottom, float right, float top, const AtlasGlyph& g,
                          Color c) {
        const UIVertex q[4] = {
            {{left, bottom, 0}, c, {g.u0, g.v0}},
            {{left, top, 0}, c, {g.u0, g.v1}},
            {{right, top, 0}, c, {g.u1, g.v1}},
            {{right, bottom, 0}, c, {g.u1, g.v0}},
        };
        vh.AddUIVertexQuad(q);
    };

    const float alpha = color_.a;
    // An enabled outline is at least one pixel, so a thin one survives small screens: width 4 at
    // ppu 0.5 gives 2 pixels, width 0.5 gives 1 instead of 0.
    const int outlinePx = outlineWidth_ > 0 && outlineColor_.a > 0
                              ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * ppu)))
                              : 0;
    // Whole pixels keep the shadow as sharp as the glyphs. An offset that rounds to zero on both
    // axes drops the pass.
    const Vector2 shadowPx{std::round(shadowOffset_.x * ppu), std::round(shadowOffset_.y * ppu)};
    const bool shadow = shadowColor_.a > 0 && (shadowPx.x != 0 || shadowPx.y != 0);

    enum class Pass { Shadow, Outline, Fill };
    const auto drawPass = [&](Pass pass) {
        for (const PlacedGlyph& g : layout_.glyphs) {
            // Layout already rounded the size to whole pixels divided by ppu, so this recovers
            // that pixel count.
            const int px = std::max(1, static_cast<int>(std::lround(g.size * ppu)));
            int grow = g.bold ? Font::BoldGrowth(px) : 0;
            // The shadow grows as well, so it matches the silhouette of the outlined letters.
            if (pass != Pass::Fill) grow += outlinePx;
            const AtlasGlyph a = atlas.Glyph(g.code, px, grow);
            if (a.empty) continue;
            // Atlas offsets and sizes are in pixels, hence the division by ppu; the pen position
            // is snapped first and the offset added after.
            float left = snapX(g.x) + static_cast<float>(a.left) * a.scale / ppu;
            float top = snapY(g.baseline) + static_cast<float>(a.top) * a.scale / ppu;
            Color c = color_;
            if (pass == Pass::Shadow) {
                left += shadowPx.x / ppu, top += shadowPx.y / ppu;
                c = shadowColor_, c.a *= alpha;
            } else if (pass == Pass::Outline) {
                c = outlineColor_, c.a *= alpha;
            } else if (g.color) {
                // Markup replaces the text colour, but its alpha is multiplied by the text's: 0.5
                // in markup under a text alpha of 0.5 draws at 0.25. Unmarked letters use color_,
                // which already carries that alpha.
                c = *g.color, c.a *= alpha;
            }
            const float right = left + static_cast<float>(a.width) * a.scale / ppu;
            const float bottom = top - static_cast<float>(a.height) * a.scale / ppu;
            quad(left, bottom, right, top, a, c);
        }
    };
    // Each pass covers the whole text before the next starts, so one letter's outline cannot cover
    // its neighbour's fill.
    if (shadow) drawPass(Pass::Shadow);
    if (outlinePx > 0) drawPass(Pass::Outline);
    drawPass(Pass::Fill);

    // Even an empty string lays out one line, which gives the caret a place. penEnd includes
    // trailing spaces, so the caret moves on when a space is typed.
    if (caretVisible_ && !layout_.lines.empty()) {
        const LaidOutLine& line = layout_.lines.back();
        const float left = snapX(line.penEnd);
        // At least one pixel wide: width 2 at ppu 0.4 would be 0.8 pixels, so 2.5 units are used.
        const float width = std::max(caretWidth_, 1.0f / ppu);
        quad(left, snapY(line.baseline - line.descent), left + std::round(width * ppu) / ppu,
             snapY(line.baseline + line.ascent), atlas.Solid(), caretColor_);
    }
}

void Text::LateUpdate() {
    // A generation of -1 means no mesh has been built yet, so there is nothing to compare.
    if (builtGeneration_ < 0 || !resolvedFont_) return;
    // A new atlas generation alone reuses the cached layout; a new scale is in the layout key and
    // forces a fresh one.
    if (resolvedFont_->atlas().generation() != builtGeneration_ ||
        PixelsPerUnit() != builtPixelsPerUnit_) {
        SetVerticesDirty();
    }
}

}  // namespace engine
