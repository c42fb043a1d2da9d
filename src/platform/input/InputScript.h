// Scripted input for headless runs, tests and bots: a list of pointer and key events, each
// tied to a frame number, fed into Input as the frames come.
//
// Text format, one event per line; '#' starts a comment, blank lines are fine:
//   <frame> down <x> <y>      pointer pressed at (x, y)
//   <frame> move <x> <y>      pointer moved to (x, y)
//   <frame> up <x> <y>        pointer released at (x, y)
//   <frame> key <KeyName>     key pressed on that frame and released on the next
//   <frame> keydown <KeyName> key pressed
//   <frame> keyup <KeyName>   key released
// Frames are 0-based and must not decrease from one line to the next. Coordinates are pixels of
// the screen (540×960 unless the run is given another size) with the origin at the bottom-left,
// like Input. Key names are those of
// KeyCodeName ("Space", "N", "Alpha1"), letter case ignored.
//
// Depends on: Input (static facade), KeyCode.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {

class InputScript {
public:
    /// The screen the coordinates of a script refer to, unless the caller names another.
    static constexpr int kScreenWidth = 540;
    static constexpr int kScreenHeight = 960;

    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

    struct Event {
        int frame = 0;
        EventType type = EventType::PointerMove;
        float x = 0.0f;  // pointer events only
        float y = 0.0f;
        KeyCode key = KeyCode::None;  // key events only
        bool operator==(const Event&) const = default;
    };

    /// Parses a script. On failure returns nullopt and, if `error` is given, sets it to a
    /// message naming the line: "line 3: unknown key 'Foo'". Points must lie on a screen of
    /// screenWidth × screenHeight pixels.
    static std::optional<InputScript> Parse(std::string_view text, std::string* error,
                                            int screenWidth = kScreenWidth,
                                            int screenHeight = kScreenHeight);
    /// Reads and parses a file; errors are prefixed with the path ("run.txt: line 3: ..."). A
    /// missing or unreadable file and a directory are errors.
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path,
                                               std::string* error, int screenWidth = kScreenWidth,
                                               int screenHeight = kScreenHeight);

    /// Feeds every event of `frame` into Input, in script order. Call after Input::BeginFrame().
    /// Stateless: each call applies exactly that frame's events.
    void ApplyFrame(int frame) const;

    /// All events, sorted by frame (stable: same-frame events keep their script order). A `key`
    /// line appears as a KeyDown on its frame and a KeyUp on the next.
    const std::vector<Event>& Events() const { return events_; }
    /// The last frame that has an event, or -1 for an empty script.
    int LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

private:
    std::vector<Event> events_;
};

}  // namespace engine
