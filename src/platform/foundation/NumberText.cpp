// Whole-string number reading, independent of the C locale; see NumberText.h.
//
// The grammar is checked here; the C library then does the correctly rounded conversion, told to
// use the "C" locale so that a decimal-comma locale never turns "0.5" into 0.
#include "platform/foundation/NumberText.h"

#include <locale.h>
#include <stdlib.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional '-', digits with at most one '.', at least one mantissa digit, then an optional
// exponent: 'e' or 'E', an optional sign and at least one digit. Nothing else, so the C library
// below never sees its own extras (spaces, '+', hexadecimal, "inf", "nan").
bool IsPlainDecimal(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    size_t digits = 0;
    while (i < n && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < n && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    return i == n;
}

#if defined(__ANDROID__)
// Bionic's conversions always use '.': its locales never change the decimal point.
float ToFloat(const char* text, char** end) {
    return std::strtof(text, end);
}
double ToDouble(const char* text, char** end) {
    return std::strtod(text, end);
}
#else
// Made once and kept for the life of the process; "C" always exists.
locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    return classic;
}
float ToFloat(const char* text, char** end) {
    return strtof_l(text, end, ClassicLocale());
}
double ToDouble(const char* text, char** end) {
    return strtod_l(text, end, ClassicLocale());
}
#endif

template <typename T>
std::optional<T> ParseReal(std::string_view text, T (*convert)(const char*, char**)) {
    if (!IsPlainDecimal(text)) return std::nullopt;
    const std::string terminated(text);
    char* end = nullptr;
    const T value = convert(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    // The grammar admits no "inf", so an infinite result is an overflow.
    if (std::isinf(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> NumberText::ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    return ParseReal<float>(text, ToFloat);
}

std::optional<double> NumberText::ParseDouble(std::string_view text) {
    return ParseReal<double>(text, ToDouble);
}

}  // namespace engine
