// Layout in three steps: flatten the runs into styled characters, break each paragraph into
// lines (greedy, first fit), then stack and align the lines. Best fit repeats the last two
// steps for a binary search over whole sizes.
#include "platform/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Slack for comparisons against the rectangle: float sums of advances must not make a text
// that fits exactly wrap or vanish.
constexpr float kFitSlack = 0.01f;

struct StyledChar {
    char32_t code;
    float size;  // pixel-rounded em size
    std::optional<Color> color;
    bool bold;
    float advance = 0;
    float kerning = 0;  // adjustment against the previous character of the same size
};

struct LineRange {
    size_t begin, end;  // characters [begin, end)
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0;
}

float PixelRound(float size, float pixelsPerUnit) {
    const float px = std::max(1.0f, std::round(size * pixelsPerUnit));
    return px / pixelsPerUnit;
}

bool CanBreakBefore(const std::vector<StyledChar>& chars, size_t i) {
    const char32_t prev = chars[i - 1].code;
    const char32_t cur = chars[i].code;
    if (IsSpace(cur)) return false;  // breaks go after the spaces, which then vanish
    // Closing punctuation stays on the line before even after a space ("them ,shoot").
    if (TextLayout::IsNoLineStart(cur)) return false;
    if (IsSpace(prev)) return true;
    if (TextLayout::IsNoLineEnd(prev)) return false;
    return TextLayout::IsCjk(prev) || TextLayout::IsCjk(cur);
}

// Greedy line breaking of chars[begin, end) at maxWidth.
void BreakParagraph(const std::vector<StyledChar>& chars, size_t begin, size_t end, float maxWidth,
                    std::vector<LineRange>& out) {
    size_t start = begin;
    do {
        float pen = 0;
        size_t lastBreak = 0;  // 0: none (a break is always after start >= 0)
        size_t i = start;
        for (; i < end; ++i) {
            if (i > start && CanBreakBefore(chars, i)) lastBreak = i;
            const float advance = chars[i].advance + (i > start ? chars[i].kerning : 0);
            if (i > start && !IsSpace(chars[i].code) && pen + advance > maxWidth + kFitSlack) {
                break;
            }
            pen += advance;
        }
        if (i == end) {
            out.push_back({start, end});
            return;
        }
        size_t cut = lastBreak > start ? lastBreak : i;
        // Cut inside a word or a run of CJK: still keep closing punctuation off the line start
        // by taking the character before it along, when that leaves something on this line.
        if (cut == i && TextLayout::IsNoLineStart(chars[i].code) && i - 1 > start &&
            !TextLayout::IsNoLineStart(chars[i - 1].code)) {
            cut = i - 1;
        }
        out.push_back({start, cut});
        start = cut;
        while (start < end && IsSpace(chars[start].code)) ++start;
    } while (start < end);
}

struct Attempt {
    TextLayoutResult result;
    bool fits = true;
};

Attempt LayoutAtSize(const std::vector<TextRun>& runs, const TextSettings& s, float fontSize,
                     float sizeTagScale, const LayoutRect& rect, const GlyphMetrics& metrics) {
    const float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
    const float baseSize = PixelRound(fontSize, ppu);
    const bool styleBold = s.fontStyle == FontStyle::Bold;

    std::vector<StyledChar> chars;
    for (const TextRun& run : runs) {
        const float size = run.size ? PixelRound(*run.size * sizeTagScale, ppu) : baseSize;
        for (char32_t c : run.text) {
            if (c == U'\r') continue;
            chars.push_back({c, size, run.color, run.bold || styleBold});
        }
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        StyledChar& ch = chars[i];
        if (ch.code == U'\n') continue;
        ch.advance = metrics.Advance(IsSpace(ch.code) ? U' ' : ch.code, ch.size, ch.bold);
        if (ch.code == U'\t') ch.advance *= 4;
        if (i > 0 && chars[i - 1].size == ch.size && chars[i - 1].code != U'\n') {
            ch.kerning = metrics.Kerning(chars[i - 1].code, ch.code, ch.size);
        }
    }

    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = wrap ? rect.width : std::numeric_limits<float>::infinity();
    std::vector<LineRange> ranges;
    for (size_t begin = 0;;) {
        const auto newline =
            std::find_if(chars.begin() + static_cast<std::ptrdiff_t>(begin), chars.end(),
                         [](const auto& c) { return c.code == U'\n'; });
        const size_t end = static_cast<size_t>(newline - chars.begin());
        if (begin == end) {
            ranges.push_back({begin, end});  // an empty line still takes its height
        } else {
            BreakParagraph(chars, begin, end, maxWidth, ranges);
        }
        if (end == chars.size()) break;
        begin = end + 1;
    }

    // Measure each line and stack them from the top (offsets are downwards from the top).
    Attempt attempt;
    TextLayoutResult& r = attempt.result;
    r.fontSize = fontSize;
    const LineMetrics baseLine = metrics.Line(baseSize);
    struct Measured {
        LineRange range;
        float width, penEnd, ascent, descent, gap, top;  // top: baseline offset from block top
    };
    std::vector<Measured> lines;
    float offset = 0;
    for (size_t k = 0; k < ranges.size(); ++k) {
        const LineRange& range = ranges[k];
        Measured m{range, 0, 0, 0, 0, 0, 0};
        float pen = 0;
        bool any = false;
        for (size_t i = range.begin; i < range.end; ++i) {
            pen += chars[i].advance + (i > range.begin ? chars[i].kerning : 0);
            if (!IsSpace(chars[i].code)) m.width = pen;
            const LineMetrics lm = metrics.Line(chars[i].size);
            m.ascent = any ? std::max(m.ascent, lm.ascent) : lm.ascent;
            m.descent = any ? std::max(m.descent, lm.descent) : lm.descent;
            m.gap = any ? std::max(m.gap, lm.lineGap) : lm.lineGap;
            any = true;
        }
        if (!any)
            m.ascent = baseLine.ascent, m.descent = baseLine.descent, m.gap = baseLine.lineGap;
        m.penEnd = pen;
        offset =
            k == 0 ? m.ascent
                   : offset + (lines.back().descent + lines.back().gap + m.ascent) * s.lineSpacing;
        m.top = offset;
        r.width = std::max(r.width, m.width);
        if (wrap && m.width > rect.width + kFitSlack) attempt.fits = false;  // one wide glyph
        lines.push_back(m);
    }
    r.height = lines.empty() ? 0 : lines.back().top + lines.back().descent;
    if (!wrap && r.width > rect.width + kFitSlack) attempt.fits = false;
    if (r.height > rect.height + kFitSlack) attempt.fits = false;

    size_t shown = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        while (shown < lines.size() &&
               lines[shown].top + lines[shown].descent <= rect.height + kFitSlack) {
            ++shown;
        }
    }
    const float blockHeight = shown == 0 ? 0 : lines[shown - 1].top + lines[shown - 1].descent;

    const int anchor = static_cast<int>(s.alignment);
    const int column = anchor % 3;  // 0 left, 1 centre, 2 right
    const int row = anchor / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    for (size_t k = 0; k < shown; ++k) {
        const Measured& m = lines[k];
        LaidOutLine line;
        line.x = rect.x;
        if (column == 1) line.x = rect.x + (rect.width - m.width) * 0.5f;
        if (column == 2) line.x = rect.x + rect.width - m.width;
        line.width = m.width;
        line.penEnd = line.x + m.penEnd;
        line.baseline = top - m.top;
        line.ascent = m.ascent;
        line.descent = m.descent;
        line.firstGlyph = static_cast<int>(r.glyphs.size());
        float pen = line.x;
        for (size_t i = m.range.begin; i < m.range.end; ++i) {
            const StyledChar& ch = chars[i];
            if (i > m.range.begin) pen += ch.kerning;
            if (!IsSpace(ch.code)) {
                r.glyphs.push_back(
                    {ch.code, pen, line.baseline, ch.size, ch.color, ch.bold, static_cast<int>(k)});
            }
            pen += ch.advance;
        }
        line.glyphCount = static_cast<int>(r.glyphs.size()) - line.firstGlyph;
        r.lines.push_back(line);
    }
    r.fits = attempt.fits;
    return attempt;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::u32string_view text, const TextSettings& settings,
                                    const LayoutRect& rect, const GlyphMetrics& metrics) {
    return Layout(RichText::Parse(text, settings.richText), settings, rect, metrics);
}

TextLayoutResult TextLayout::Layout(const std::vector<TextRun>& runs, const TextSettings& settings,
                                    const LayoutRect& rect, const GlyphMetrics& metrics) {
    if (!settings.resizeTextForBestFit) {
        return LayoutAtSize(runs, settings, settings.fontSize, 1.0f, rect, metrics).result;
    }
    // Fitting gets no worse as the size shrinks (near enough: wrapping can jump a little), so
    // a binary search over whole sizes finds the largest that fits.
    int low = std::max(1, settings.resizeTextMinSize);
    int high = std::max(low, settings.resizeTextMaxSize);
    const float tagScale = 1.0f / static_cast<float>(high);  // size tags scale with the fit
    auto attempt = [&](int size) {
        return LayoutAtSize(runs, settings, static_cast<float>(size),
                            static_cast<float>(size) * tagScale, rect, metrics);
    };
    Attempt best = attempt(high);
    if (best.fits) return best.result;
    int fitting = 0;  // largest size known to fit; 0: none yet
    Attempt fittingAttempt;
    --high;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        Attempt a = attempt(mid);
        if (a.fits) {
            fitting = mid, fittingAttempt = std::move(a);
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (fitting > 0) return fittingAttempt.result;
    return attempt(std::max(1, settings.resizeTextMinSize)).result;
}

bool TextLayout::IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms ("！", "，")
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool TextLayout::IsNoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？、：；）」』》】〉〕”’…·％!),.:;?]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool TextLayout::IsNoLineEnd(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『《【〈〔“‘([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

}  // namespace engine
