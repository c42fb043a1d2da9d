// RichText: splits a text into runs of one style, reading the markup content writes inline:
//
//   <color='red'> <color="red"> <color=red> <color=#FF0000> <color=#FF0000AA> ... </color>
//   <b> ... </b>          bold
//   <size=40> ... </size> font size in canvas units
//
// Tags nest. A tag is markup only when it is well formed, known and closed by its partner later
// in the text; anything else — an unknown tag, a colour that is not one, a tag without its
// closing tag, a closing tag without an opening one, a "<" without ">" — stays as plain text,
// so a typo in content shows up on screen instead of swallowing words.
//
// Depends on: math/Color.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

/// A piece of text drawn in one style. Unset fields mean "the Text's own setting".
struct TextRun {
    std::u32string text;
    std::optional<Color> color;
    bool bold = false;
    std::optional<float> size;  ///< canvas units
};

class RichText {
public:
    /// Runs of `text` in order; adjacent characters with the same style share a run. Without
    /// `richText` the whole text is one plain run.
    static std::vector<TextRun> Parse(std::u32string_view text, bool richText = true);
    /// Colour by name (the usual web names: "red", "orange", "grey", ...; case ignored) or hex
    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA". nullopt when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
