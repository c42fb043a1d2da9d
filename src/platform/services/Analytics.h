// Analytics: the local stand-in for the analytics SDK. The game sets custom dimensions (an
// index and a text label); each one is one JSON line in <data directory>/analytics_events.jsonl,
// flushed at once:
//     {"event":"custom_dimension","index":1,"label":"C","t":0.25}
// t is real seconds (Time::unscaledTime) to the millisecond. A log that cannot be written is
// reported once and the game goes on. Logic thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Analytics {
public:
    /// Sets custom dimension `index` (1-based) to `label` and records it.
    static void SetCustomDimension(int index, std::string_view label);
    /// The label last set for `index`, if any.
    static std::optional<std::string> customDimension(int index);
    /// Forgets the dimensions and closes the log. For tests.
    static void Reset();
};

}  // namespace engine
