// UTF-8 per RFC 3629 with the "maximal subpart" replacement rule: a lead byte followed by some
// valid continuation bytes and then something unexpected is replaced as one unit.
#include "platform/ui/text/Utf8.h"

namespace engine {
namespace {

// Reads one character at text[i]; advances i past what it consumed (at least one byte).
char32_t Next(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    // Range of the second byte: it excludes overlong forms, surrogates and values > U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        ++i;  // continuation byte without a lead, C0, C1, F5..FF
        return Utf8::kReplacement;
    }
    ++i;
    for (int k = 1; k < length; ++k) {
        if (i >= text.size()) return Utf8::kReplacement;
        const unsigned char b = byte(i);
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) {
            return Utf8::kReplacement;  // b is not consumed: it may start the next character
        }
        code = (code << 6) | (b & 0x3F);
        ++i;
    }
    return code;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t code) {
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) Append(out, c);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) Next(text, i);
    return count;
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    // The last character starts at the last position from which decoding reaches the end.
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
        start = i;
        Next(text, i);
    }
    text.erase(start);
}

std::string Utf8::Truncate(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
    return std::string(text.substr(0, i));
}

}  // namespace engine
