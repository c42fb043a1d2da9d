// Analytics: custom dimensions to a JSON-lines log; see Analytics.h.
#include "platform/services/Analytics.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/services/EventLog.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Keeps the latest label of each index in one process-wide state and appends a JSON line for every
// set call, so the map answers queries while the log holds the sequence.
struct State {
    std::map<int, std::string> dimensions;
    EventLog log{"Analytics", "analytics_events.jsonl", "the game goes on"};
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Analytics::SetCustomDimension(int index, std::string_view label) {
    State& s = S();
    s.dimensions[index] = std::string(label);
    nlohmann::ordered_json line;
    line["event"] = "custom_dimension";
    line["index"] = index;
    line["label"] = std::string(label);
    line["t"] = EventLog::Stamp(Time::unscaledTime());
    s.log.Append(line.dump());
}

std::optional<std::string> Analytics::customDimension(int index) {
    const auto found = S().dimensions.find(index);
    if (found == S().dimensions.end()) return std::nullopt;
    return found->second;
}

void Analytics::Reset() {
    // Replacing the whole state also destroys the old EventLog and with it the open stream; the
    // next dimension set opens the file again in append mode.
    S() = State{};
}

}  // namespace engine
