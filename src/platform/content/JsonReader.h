// JsonReader: the one way the engine turns JSON text into a value, and the one way it quotes a
// value in a message.
//
// Every loader of JSON content (templates, materials, clips, controllers, atlases, sprite
// sidecars, records, settings) parses through Parse, so a hostile or broken file is refused the
// same way everywhere: text nested deeper than kMaxDepth is refused before any value is built
// (building, copying, dumping and comparing values recurse once per level), and a syntax error
// comes back as one bounded line naming the source. Excerpt quotes a value in a few dozen
// characters without serialising the whole of it first.
//
// Depends on: nlohmann/json.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
public:
    /// Deepest nesting of arrays and objects accepted. Shipped content stays below 20.
    static constexpr int kMaxDepth = 256;

    /// Parses `text` into `out`. On failure `out` is left null, `*error` (when given) is one
    /// line "<source>: <what is wrong>" of bounded length (no prefix for an empty `source`),
    /// and false comes back. Never throws.
    /// `allowComments` accepts `//` and `/* */` outside strings (templates).
    static bool Parse(std::string_view text, std::string_view source, nlohmann::json& out,
                      std::string* error = nullptr, bool allowComments = false);

    /// `value` as compact JSON cut to at most `maxChars` characters ("..." marks a cut). Cost
    /// and stack use grow with `maxChars`, not with the size or depth of the value.
    static std::string Excerpt(const nlohmann::json& value, size_t maxChars = 40);
};

}  // namespace engine
