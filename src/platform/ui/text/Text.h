// Text: an overlay graphic that draws a string — bilingual labels, counters, hints with colour
// markup — with the font's glyph atlas.
//
// A template authors it like any graphic:
//
//   { "Text": { "text": "Daily\nReward", "fontSize": 56, "alignment": "MiddleCenter",
//               "color": "#FFFFFF", "resizeTextForBestFit": true, "resizeTextMaxSize": 56,
//               "outlineColor": [0, 0, 0, 0.6], "outlineWidth": 4 } }
//
// `font` is a resource path ("Fonts/Title") or empty for the default font (Font::Find). Sizes
// are canvas units of the 1080 × 1920 layout; glyphs are drawn at the size they have on the
// screen (canvas scale factor), rounded to whole pixels and placed on whole pixels, so they
// are sharp at any screen size. The transform's own scale (punch tweens) scales the drawn
// glyphs instead of drawing new ones.
//
// Optional passes under the text: a shadow (the glyphs again, moved by shadowOffset, in
// shadowColor) and an outline (the glyphs grown by outlineWidth, in outlineColor). Each is off
// while its width / offset is zero or its colour is fully transparent. Markup colours apply to
// the letters, not to the outline or shadow; the text colour's alpha fades all of them.
//
// Layout is cached: the mesh rebuilds when anything drawn changes, but the text is laid out
// again only when the string, a layout setting, the font, the rectangle or the screen scale
// changed.
//
// Depends on: Graphic, RectTransform, Canvas, Font, FontAtlas, TextLayout, Utf8.
#pragma once

#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/text/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    /// The string drawn, UTF-8 (with markup when supportRichText).
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Resource path of the font; empty: the default font.
    const std::string& font() const { return font_; }
    void SetFont(std::string path);
    int fontSize() const { return fontSize_; }  ///< canvas units
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool rich);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool fit);
    int resizeTextMinSize() const { return resizeTextMinSize_; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int size);

    Color outlineColor() const { return outlineColor_; }
    void SetOutlineColor(Color c);
    float outlineWidth() const { return outlineWidth_; }  ///< canvas units; 0: no outline
    void SetOutlineWidth(float width);
    Color shadowColor() const { return shadowColor_; }
    void SetShadowColor(Color c);
    Vector2 shadowOffset() const { return shadowOffset_; }  ///< canvas units, y up; 0: none
    void SetShadowOffset(Vector2 offset);

    /// Width the text needs on one line per paragraph (no wrapping), canvas units.
    float preferredWidth();
    /// Height the text needs wrapped at the current rectangle width, canvas units.
    float preferredHeight();

    /// The font drawn with (the default when `font` names none); null when none opens.
    std::shared_ptr<const Font> resolvedFont();
    /// The layout of the last mesh build (positions local to the pivot, canvas units).
    const TextLayoutResult& layout() const { return layout_; }
    /// How many times this text has been laid out (tests; the frame readout).
    int layoutCount() const { return layoutCount_; }

    /// A caret drawn after the last character (input fields): `width` canvas units wide, as
    /// tall as the last line.
    void SetCaret(bool visible, Color color, float width);

    std::shared_ptr<const Texture> mainTexture() const override;
    void OnPopulateMesh(VertexHelper& vh) override;
    /// Rebuilds when the font picture was reorganised or the screen scale changed.
    void LateUpdate() override;

private:
    TextSettings Settings(float pixelsPerUnit) const;
    float PixelsPerUnit() const;
    void Relayout(const Font& font, float pixelsPerUnit);
    void BuildQuads(VertexHelper& vh, const Font& font, float pixelsPerUnit);

    // Authored fields.
    std::string text_;
    std::string font_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;
    Color outlineColor_{0, 0, 0, 0.5f};
    float outlineWidth_ = 0;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vector2 shadowOffset_{0, 0};

    // Caret (set by input fields, not authored).
    bool caretVisible_ = false;
    Color caretColor_;
    float caretWidth_ = 0;

    // What the cached layout was made from.
    struct LayoutKey {
        std::string text;
        TextSettings settings;
        Rect rect;
        const Font* font = nullptr;
    };
    LayoutKey layoutKey_;
    bool layoutValid_ = false;
    TextLayoutResult layout_;
    int layoutCount_ = 0;

    std::string resolvedPath_;
    std::shared_ptr<const Font> resolvedFont_;
    bool fontResolved_ = false;
    int builtGeneration_ = -1;
    float builtPixelsPerUnit_ = 0;
};

}  // namespace engine
