// NumberText: reads numbers written in text (content fields, scripts, the command line).
//
// Each function reads the whole string or nothing: no leading or trailing spaces, no trailing
// characters. The decimal point is always '.', whatever the C locale says, so a player whose
// phone or desktop uses a decimal comma reads the same content as everyone else. Phones build
// with libc++, which has no floating-point std::from_chars; this is the engine's one way to turn
// text into a number.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

class NumberText {
public:
    /// A whole number in decimal with an optional leading '-' ("42", "-7"). Empty when the text
    /// holds anything else or the value does not fit in an int.
    static std::optional<int> ParseInt(std::string_view text);

    /// A decimal number: an optional '-', digits with at most one '.', at least one digit, and an
    /// optional exponent ("2", "-0.5", ".25", "3.", "1e-3", "6.02E+23"). Rounded to the nearest
    /// float; values too small for a float read as 0 or a subnormal. Empty for anything else:
    /// junk, a '+' sign, hexadecimal, "inf", "nan", or a value beyond the largest float.
    static std::optional<float> ParseFloat(std::string_view text);

    /// As ParseFloat, for a double.
    static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine
