// GlyphMetrics: what text layout needs to know about a font — how far each character advances
// and how tall a line is — at a given size. Font answers it from the font file; layout tests
// answer it with simple fixed widths.
//
// Depends on: nothing.
#pragma once

namespace engine {

/// Vertical measures of a line at one size, all positive, in the units of the size asked for.
struct LineMetrics {
    float ascent = 0;   ///< baseline to the top of the line box
    float descent = 0;  ///< baseline to the bottom of the line box
    float lineGap = 0;  ///< extra space between one line's bottom and the next line's top
};

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    /// Horizontal advance of `code` at `size` (em size, same units as the result).
    virtual float Advance(char32_t code, float size, bool bold) const = 0;
    /// Adjustment between the pair `left`, `right` at `size` (usually negative or 0).
    virtual float Kerning(char32_t left, char32_t right, float size) const {
        (void)left, (void)right, (void)size;
        return 0;
    }
    virtual LineMetrics Line(float size) const = 0;
};

}  // namespace engine
