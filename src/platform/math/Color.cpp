// Colour helpers that need more than a header; see Color.h.
#include "platform/math/Color.h"

namespace engine {
namespace {

// Reads a hexadecimal colour into float channels. ParseHex takes one or two digits a channel,
// judged by the text's length, and converts them with HexDigit, whose -1 makes the whole text
// fail.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    // One digit a channel ("#F80" is "#FF8800") or two.
    const size_t width = digits.size() == 3 || digits.size() == 4   ? 1
                         : digits.size() == 6 || digits.size() == 8 ? 2
                                                                    : 0;
    if (width == 0) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * width < digits.size(); ++c) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int d = HexDigit(digits[c * width + k]);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        // Multiplying by 17 (0x11) repeats the digit: 8 becomes 136, which is 0x88, and F becomes
        // 255, so a short colour can still reach a full 1.0.
        if (width == 1) value *= 17;
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace engine
