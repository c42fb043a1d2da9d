// Utf8: decoding and encoding of the UTF-8 text that content, the keyboard and the code use.
//
// Decoding never fails: each ill-formed piece of input (a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate, a value past U+10FFFF) becomes one U+FFFD, and
// decoding goes on with the next byte that can start a character, so a broken string shows a
// replacement mark where it is broken and reads normally elsewhere.
//
// Depends on: the standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    /// The character shown in place of bytes that are not UTF-8.
    static constexpr char32_t kReplacement = 0xFFFD;

    /// Code points of `text`; ill-formed bytes become U+FFFD (one per maximal broken piece).
    static std::u32string Decode(std::string_view text);
    /// Appends the UTF-8 form of `code` to `out`; surrogates and values past U+10FFFF are
    /// written as U+FFFD.
    static void Append(std::string& out, char32_t code);
    /// The UTF-8 form of a sequence of code points.
    static std::string Encode(std::u32string_view text);
    /// Number of characters in `text` as Decode counts them.
    static size_t Length(std::string_view text);
    /// Removes the last character (a backspace); nothing happens to an empty string.
    static void PopBack(std::string& text);
    /// The first `count` characters of `text` (all of it when shorter), cut on a character edge.
    static std::string Truncate(std::string_view text, size_t count);
};

}  // namespace engine
