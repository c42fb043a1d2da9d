// Two passes: find the tags and pair every opening tag with its closing tag (unpaired ones turn
// back into text), then walk the text with a stack of styles.
#include "platform/ui/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/foundation/NumberText.h"

namespace engine {
namespace {

enum class TagKind { Color, Bold, Size };

// Positions count code points of the text given to Parse, not bytes. `color` is set only on
// opening colour tags and `size` only on opening size tags; `paired` stays false until Parse finds
// the partner.
struct Tag {
    size_t begin = 0;  // index of '<'
    size_t end = 0;    // one past '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    bool paired = false;
    Color color;
    float size = 0;
};

// Compared with the distance from '<' to '>', so "<color=#RRGGBBAA>" measures 16.
constexpr size_t kLongestTag = 32;  // "<color=#RRGGBBAA>" and friends fit easily

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote from counting as both ends. Mismatched quotes stay in the
    // value, which then fails to parse as a colour or size.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// Reads the tag whose '<' is at text[begin]; nullopt when it is not a known, well-formed tag.
std::optional<Tag> ReadTag(std::u32string_view text, size_t begin) {
    const size_t close = text.find(U'>', begin + 1);
    if (close == std::u32string_view::npos || close - begin > kLongestTag) return std::nullopt;
    std::string body;  // tags are ASCII; anything else makes it plain text
    for (size_t i = begin + 1; i < close; ++i) {
        // Rejecting an inner '<' lets Parse resume at the next character, so in "<<b>x</b>" the
        // first '<' is text and "<b>" is still found.
        if (text[i] >= 0x80 || text[i] == U'<') return std::nullopt;
        body.push_back(static_cast<char>(text[i]));
    }
    Tag tag;
    tag.begin = begin;
    tag.end = close + 1;
    std::string_view b = body;
    if (!b.empty() && b.front() == '/') {
        tag.closing = true;
        const std::string name = Lower(b.substr(1));
        if (name == "color") {
            tag.kind = TagKind::Color;
        } else if (name == "b") {
            tag.kind = TagKind::Bold;
        } else if (name == "size") {
            tag.kind = TagKind::Size;
        } else {
            return std::nullopt;
        }
        return tag;
    }
    const size_t eq = b.find('=');
    const std::string name = Lower(b.substr(0, eq));
    // Without '=', `eq` is npos and the name is the whole body. The value is a view into `body`,
    // so it must be parsed before this function returns.
    const std::string_view value = eq == std::string_view::npos ? "" : Unquote(b.substr(eq + 1));
    if (name == "b" && eq == std::string_view::npos) {
        tag.kind = TagKind::Bold;
        return tag;
    }
    if (name == "color" && eq != std::string_view::npos) {
        const std::optional<Color> c = RichText::ParseColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    if (name == "size" && eq != std::string_view::npos) {
        const std::optional<float> size = NumberText::ParseFloat(value);
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // sizes.
        if (!size || !(*size > 0)) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

// `rgb` is packed as 0xRRGGBB. Names must be lower case, since ParseColor lowers only the value it
// looks up.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// clang-format off
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF}, {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"gold", 0xFFD700},
    {"green", 0x008000}, {"grey", 0x808080}, {"gray", 0x808080}, {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000}, {"orange", 0xFFA500}, {"pink", 0xFFC0CB}, {"purple", 0x800080},
    {"red", 0xFF0000}, {"silver", 0xC0C0C0}, {"teal", 0x008080}, {"white", 0xFFFFFF},
    {"yellow", 0xFFFF00},
};
// clang-format on

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') return Color::ParseHex(value);
    const std::string name = Lower(value);
    for (const NamedColor& n : kNamedColors) {
        if (name == n.name) {
            // Orange, 0xFFA500, splits into 255, 165 and 0, giving about (1, 0.647, 0) with full
            // alpha.
            return Color(((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f,
                         (n.rgb & 0xFF) / 255.0f, 1.0f);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::u32string_view text, bool richText) {
    std::vector<Tag> tags;
    if (richText) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != U'<') continue;
            if (std::optional<Tag> tag = ReadTag(text, i)) {
                tags.push_back(*tag);
                // The loop's own increment then lands on the first character after the tag.
                i = tag->end - 1;
            }
        }
        // Pair closers with the nearest open tag of their kind; tags left open inside a pair
        // are unpaired (the pair closes over them), as are closers with no opener.
        std::vector<size_t> open;
        for (size_t t = 0; t < tags.size(); ++t) {
            if (!tags[t].closing) {
                open.push_back(t);
                continue;
            }
            auto match = std::find_if(open.rbegin(), open.rend(),
                                      [&](size_t o) { return tags[o].kind == tags[t].kind; });
            if (match == open.rend()) continue;
            tags[*match].paired = tags[t].paired = true;
            // `std::next(match).base()` points at the matched opener itself, so it goes together
            // with everything opened after it. In "<b><size=40>x</b>" the size tag is dropped here
            // unpaired, and the result is one bold run "<size=40>x".
            open.erase(std::next(match).base(), open.end());
        }
        // What remains is strictly nested and still in text order, which the style stack below
        // relies on.
        std::erase_if(tags, [](const Tag& t) { return !t.paired; });
    }

    std::vector<TextRun> runs;
    // The bottom entry is the unstyled default. Each remaining closer pops what its own opener
    // pushed, so this entry is never removed.
    std::vector<TextRun> styles{TextRun{}};  // style stack; text fields unused
    size_t next = 0;
    auto emit = [&](size_t from, size_t to) {
        if (from >= to) return;
        const TextRun& style = styles.back();
        // Merging keeps "a<b></b>c" as a single run "ac", because the empty bold stretch emits
        // nothing.
        if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
            runs.back().size == style.size) {
            runs.back().text.append(text.substr(from, to - from));
            return;
        }
        TextRun run = style;
        run.text = std::u32string(text.substr(from, to - from));
        runs.push_back(std::move(run));
    };
    for (const Tag& tag : tags) {
        // Text before the tag is emitted first, while the style in force there is still on top.
        // Unpaired tags lie inside these stretches and so come out as text.
        emit(next, tag.begin);
        next = tag.end;
        if (tag.closing) {
            styles.pop_back();
            continue;
        }
        // Starting from a copy of the enclosing style lets an inner tag change one property and
        // inherit the others.
        TextRun style = styles.back();
        if (tag.kind == TagKind::Color) style.color = tag.color;
        if (tag.kind == TagKind::Bold) style.bold = true;
        if (tag.kind == TagKind::Size) style.size = tag.size;
        styles.push_back(style);
    }
    // Covers the tail after the last tag, or the whole text when there are no tags. Empty text
    // yields no runs at all.
    emit(next, text.size());
    return runs;
}

}  // namespace engine
