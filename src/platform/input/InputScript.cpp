// Input script parser and per-frame feeding into Input.
#include "platform/input/InputScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/foundation/NumberText.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

// Turns script text into a frame-sorted list of events and replays that list into Input one frame
// at a time. LoadFile reads a file and hands its text to Parse, which cuts it into lines, splits
// them into words and lets ParseLine append one or two events for each line that has words. The
// first bad line ends the parse with a message and no script. The sort at the end of Parse is what
// lets ApplyFrame find a frame by binary search.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The type of `out` picks the parser: int for frame numbers, float for coordinates. On failure
// `out` keeps its old value.
bool ParseNumber(std::string_view word, int* out) {
    const std::optional<int> value = NumberText::ParseInt(word);
    if (value) *out = *value;
    return value.has_value();
}

bool ParseNumber(std::string_view word, float* out) {
    const std::optional<float> value = NumberText::ParseFloat(word);
    if (value) *out = *value;
    return value.has_value();
}

std::string Quote(std::string_view word) {
    return "'" + std::string(word) + "'";
}

// Parses one non-empty, comment-free line into 1 or 2 events. Returns an error message
// (without the line prefix) or an empty string.
std::string ParseLine(const std::vector<std::string_view>& words, int screenWidth, int screenHeight,
                      std::vector<InputScript::Event>* out) {
    using Type = InputScript::EventType;
    InputScript::Event event;
    // words[0] exists because Parse skips lines without words.
    if (!ParseNumber(words[0], &event.frame) || event.frame < 0) {
        return "bad frame number " + Quote(words[0]) + " (expected a whole number >= 0)";
    }
    if (words.size() < 2) return "missing event after the frame number";

    const std::string_view verb = words[1];
    const bool pointer = verb == "down" || verb == "move" || verb == "up";
    const bool keyEvent = verb == "key" || verb == "keydown" || verb == "keyup";
    if (!pointer && !keyEvent) {
        return "unknown event " + Quote(verb) + " (expected down, move, up, key, keydown or keyup)";
    }

    // Counts the words after the verb, so `5 down 10 20` must have exactly four words; a fifth is
    // reported by name instead of being dropped.
    const size_t argCount = pointer ? 2 : 1;
    if (words.size() < 2 + argCount) {
        return Quote(verb) + (pointer ? " needs x and y" : " needs a key name");
    }
    if (words.size() > 2 + argCount) return "unexpected " + Quote(words[2 + argCount]);

    if (pointer) {
        event.type = verb == "down" ? Type::PointerDown
                     : verb == "up" ? Type::PointerUp
                                    : Type::PointerMove;
        // The finite check is needed before the range test below: comparisons with NaN are false,
        // so NaN would pass as a point on the screen.
        if (!ParseNumber(words[2], &event.x) || !std::isfinite(event.x)) {
            return "bad x coordinate " + Quote(words[2]);
        }
        if (!ParseNumber(words[3], &event.y) || !std::isfinite(event.y)) {
            return "bad y coordinate " + Quote(words[3]);
        }
        // The range is half-open: on a screen 540 wide, x = 539.5 is accepted and x = 540 is not.
        if (event.x < 0 || event.x >= screenWidth || event.y < 0 || event.y >= screenHeight) {
            std::ostringstream message;
            message << "point (" << words[2] << ", " << words[3] << ") is outside the "
                    << screenWidth << "x" << screenHeight << " screen";
            return message.str();
        }
        out->push_back(event);
        return {};
    }

    // The lookup also refuses "None", so a key event that gets past here carries a real key.
    const std::optional<KeyCode> key = KeyCodeFromName(words[2]);
    if (!key) return "unknown key " + Quote(words[2]);
    event.key = *key;
    if (verb == "keyup") {
        event.type = Type::KeyUp;
        out->push_back(event);
        return {};
    }
    event.type = Type::KeyDown;
    out->push_back(event);
    if (verb == "key") {
        // Adding 1 to INT_MAX would overflow. The press is already in `out` by now, but Parse
        // drops the whole script on an error.
        if (event.frame == INT_MAX) return "frame " + Quote(words[0]) + " is too large";
        InputScript::Event release = event;
        release.type = Type::KeyUp;
        release.frame = event.frame + 1;
        out->push_back(release);
    }
    return {};
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error,
                                              int screenWidth, int screenHeight) {
    InputScript script;
    int lineNumber = 0;
    int previousFrame = 0;
    int previousFrameLine = 0;
    size_t pos = 0;
    // `<=` gives empty text, or text ending in a newline, one last empty line, which is skipped
    // below. With no newline left, `end` is the text size and `pos` passes it, which ends the
    // loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;

        if (const size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        // SplitWords breaks only at spaces and tabs, so the '\r' of a Windows line ending would
        // stick to the last word and make a key name unknown.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = SplitWords(line);
        if (words.empty()) continue;

        auto fail = [&](const std::string& message) -> std::optional<InputScript> {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };

        // An index, not an iterator, because ParseLine's push_back may reallocate the vector.
        const size_t before = script.events_.size();
        if (std::string message = ParseLine(words, screenWidth, screenHeight, &script.events_);
            !message.empty()) {
            return fail(message);
        }
        // The line's first event carries the frame as written. The release that `key` adds one
        // frame later does not count, so `5 key A` may be followed by `5 down 1 1`.
        const int frame = script.events_[before].frame;
        if (frame < previousFrame) {
            return fail("frame " + std::to_string(frame) + " comes after frame " +
                        std::to_string(previousFrame) + " of line " +
                        std::to_string(previousFrameLine) + " (frames must not decrease)");
        }
        previousFrame = frame;
        previousFrameLine = lineNumber;
    }
    // A `key` line adds its release one frame later, possibly behind later lines.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    // After `5 key A` and `6 keydown A`, frame 6 holds the release before the new press, because
    // the release was appended first and the sort is stable.
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::filesystem::path& path,
                                                 std::string* error, int screenWidth,
                                                 int screenHeight) {
    auto fail = [&](const char* problem) -> std::optional<InputScript> {
        if (error) *error = path.string() + ": " + problem;
        return std::nullopt;
    };
    // A directory opens like a file here and reads as nothing, which would pass for a script
    // without events.
    std::error_code ec;
    // With `ec` passed, a missing path yields false instead of throwing, and the open below
    // reports it.
    if (std::filesystem::is_directory(path, ec)) return fail("is a directory, not an input script");
    std::ifstream file(path, std::ios::binary);
    if (!file) return fail("cannot open the input script");
    std::ostringstream text;
    // An empty file inserts nothing and leaves `text` empty, which Parse accepts as a script
    // without events.
    text << file.rdbuf();
    if (file.bad()) return fail("cannot read the input script");
    // Parse writes to a local string so the path can be put in front, and so a null `error` needs
    // no special case here.
    std::string parseError;
    std::optional<InputScript> script = Parse(text.str(), &parseError, screenWidth, screenHeight);
    if (!script && error) *error = path.string() + ": " + parseError;
    return script;
}

void InputScript::ApplyFrame(int frame) const {
    // Finds the first event at or after `frame`. If that event belongs to a later frame, the loop
    // ends at once and nothing is fed.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, int f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        switch (it->type) {
            case EventType::PointerDown:
                Input::PointerDown(it->x, it->y);
                break;
            case EventType::PointerMove:
                Input::PointerMove(it->x, it->y);
                break;
            case EventType::PointerUp:
                Input::PointerUp(it->x, it->y);
                break;
            case EventType::KeyDown:
                Input::KeyDownEvent(it->key);
                break;
            case EventType::KeyUp:
                Input::KeyUpEvent(it->key);
                break;
        }
    }
}

}  // namespace engine
