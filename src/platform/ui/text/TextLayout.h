// TextLayout: places the characters of a (rich) text in a rectangle — line breaks, wrapping,
// alignment, line spacing, truncation and best fit. Pure: it reads measures from a
// GlyphMetrics and returns positions, so it runs and is tested without GL or a font file.
//
// Wrapping: Latin text breaks after spaces (a word longer than the line is cut between
// letters); Chinese and Japanese text may break between any two characters, but a line does
// not start with closing punctuation ("，。！？、：；" and their kin) nor end with an opening
// bracket when another break point on the line avoids it. Spaces at a wrap are dropped.
//
// Sizes are canvas units. A size is rounded to whole pixels at `pixelsPerUnit` before it is
// measured, because glyphs are drawn at whole pixel sizes: what layout measures is what the
// atlas draws.
//
// Depends on: GlyphMetrics.h, RichText.h, math/Color.h.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/text/GlyphMetrics.h"
#include "platform/ui/text/RichText.h"

namespace engine {

/// Where the block of lines sits in the rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// Wrap: lines break at the rectangle's width. Overflow: only "\n" breaks lines.
enum class HorizontalWrapMode { Wrap, Overflow };
/// Truncate: lines that do not fit entirely in the height are left out. Overflow: all shown.
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

struct TextSettings {
    float fontSize = 40;  ///< canvas units (em size)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;  ///< multiplies the distance between baselines
    bool richText = true;
    /// Ignore fontSize and use the largest whole size in [min, max] at which the text fits
    /// (the min size when none does).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float pixelsPerUnit = 1;  ///< screen pixels per canvas unit

    bool operator==(const TextSettings&) const = default;
};

/// The rectangle to fill, y up: (x, y) is its lower-left corner.
struct LayoutRect {
    float x = 0, y = 0, width = 0, height = 0;
};

/// One visible character. Whitespace advances the pen but gets no entry.
struct PlacedGlyph {
    char32_t code = 0;
    float x = 0;                 ///< pen position on the baseline
    float baseline = 0;          ///< y of the baseline
    float size = 0;              ///< em size, rounded to whole pixels
    std::optional<Color> color;  ///< from markup; unset: the Text's colour
    bool bold = false;
    int line = 0;
};

struct LaidOutLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float x = 0;       ///< left end of the line
    float width = 0;   ///< up to the last visible character (trailing spaces not counted)
    float penEnd = 0;  ///< x after the last character, spaces included (the caret's place)
    float baseline = 0;
    float ascent = 0;
    float descent = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  ///< of the lines shown
    std::vector<LaidOutLine> lines;   ///< shown lines, top first
    float fontSize = 0;               ///< the size used (best fit's choice), before pixel rounding
    float width = 0;                  ///< widest line of the whole text
    float height = 0;                 ///< height of all lines, truncated or not
    bool fits = true;                 ///< every line fits the rectangle in both directions
};

class TextLayout {
public:
    /// Parses markup (when settings.richText) and lays the text out in `rect`.
    static TextLayoutResult Layout(std::u32string_view text, const TextSettings& settings,
                                   const LayoutRect& rect, const GlyphMetrics& metrics);
    /// Lays out already parsed runs.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, const TextSettings& settings,
                                   const LayoutRect& rect, const GlyphMetrics& metrics);

    /// Characters from CJK scripts, which wrap between any two characters.
    static bool IsCjk(char32_t code);
    /// Closing punctuation a line should not start with.
    static bool IsNoLineStart(char32_t code);
    /// Opening brackets a line should not end with.
    static bool IsNoLineEnd(char32_t code);
};

}  // namespace engine
