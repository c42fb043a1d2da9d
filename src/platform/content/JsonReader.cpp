// Depth-limited JSON parsing and bounded excerpts; see JsonReader.h.
#include "platform/content/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Longest message taken over from the parser: its "last read" part quotes the token it stopped
// at, which can be a whole megabyte of unterminated string.
constexpr size_t kMaxMessage = 160;

// Cuts `s` to at most `max` bytes without splitting a UTF-8 sequence, marking the cut.
std::string Cut(std::string s, size_t max) {
    if (s.size() <= max) return s;
    size_t end = max > 3 ? max - 3 : 0;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return s + "...";
}

struct DepthScan {
    int deepest = 0;
    int line = 1;  // of the first bracket past the limit
};

// The deepest nesting of `text` up to the first bracket past `limit`, counting brackets outside
// strings (and comments when allowed). Malformed text is left for the parser to report.
DepthScan ScanDepth(std::string_view text, int limit, bool comments) {
    DepthScan scan;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++scan.line;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
                if (i < text.size() && text[i] == '\n') ++scan.line;
            }
        } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (comments && c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
                if (text[i] == '\n') ++scan.line;
            }
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > scan.deepest) scan.deepest = depth;
            if (depth > limit) return scan;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return scan;
}

void AppendExcerpt(const nlohmann::json& j, std::string& out, size_t budget) {
    if (out.size() > budget) return;
    switch (j.type()) {
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const nlohmann::json& e : j) {
                if (out.size() > budget) return;
                if (!first) out += ',';
                first = false;
                AppendExcerpt(e, out, budget);
            }
            out += ']';
            return;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (out.size() > budget) return;
                if (!first) out += ',';
                first = false;
                AppendExcerpt(nlohmann::json(Cut(it.key(), budget)), out, budget);
                out += ':';
                AppendExcerpt(it.value(), out, budget);
            }
            out += '}';
            return;
        }
        case nlohmann::json::value_t::string: {
            // Only the part that can show is quoted; a cut inside a UTF-8 sequence is replaced.
            const std::string& s = j.get_ref<const std::string&>();
            const nlohmann::json part = s.size() > budget ? s.substr(0, budget + 1) : s;
            out += part.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        default:
            out += j.dump();  // a scalar: a few characters
            return;
    }
}

}  // namespace

bool JsonReader::Parse(std::string_view text, std::string_view source, nlohmann::json& out,
                       std::string* error, bool allowComments) {
    out = nullptr;
    auto fail = [&](const std::string& what) {
        if (error) *error = source.empty() ? what : std::string(source) + ": " + what;
        return false;
    };
    const DepthScan scan = ScanDepth(text, kMaxDepth, allowComments);
    if (scan.deepest > kMaxDepth) {
        return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels (line " +
                    std::to_string(scan.line) + ")");
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, allowComments);
        return true;
    } catch (const nlohmann::json::exception& e) {
        out = nullptr;
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." reads well without the
        // bracketed id.
        if (const size_t close = what.find("] "); what.starts_with("[json.") && close != what.npos)
            what.erase(0, close + 2);
        return fail("not JSON (" + Cut(std::move(what), kMaxMessage) + ")");
    }
}

std::string JsonReader::Excerpt(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    AppendExcerpt(value, out, maxChars);
    return Cut(std::move(out), maxChars);
}

}  // namespace engine
