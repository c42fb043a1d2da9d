// Analytics: custom dimensions to a JSON-lines log; see Analytics.h.
#include "platform/services/Analytics.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/foundation/Log.h"
#include "platform/services/DataDirectory.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

struct State {
    std::map<int, std::string> dimensions;
    std::unique_ptr<std::ofstream> log;
    bool failureReported = false;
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
    line["t"] = std::round(Time::unscaledTime() * 1000.0) / 1000.0;
    const std::filesystem::path file = DataDirectory::Get() / "analytics_events.jsonl";
    if (!s.log) s.log = std::make_unique<std::ofstream>(file, std::ios::out | std::ios::app);
    if (s.log->is_open()) *s.log << line.dump() << '\n' << std::flush;
    if (!s.log->is_open() || !*s.log) {
        s.log.reset();
        if (!s.failureReported) {
            s.failureReported = true;
            Log::Error("Analytics", "Cannot write " + file.string() + "; the game goes on");
        }
    }
}

std::optional<std::string> Analytics::customDimension(int index) {
    const auto found = S().dimensions.find(index);
    if (found == S().dimensions.end()) return std::nullopt;
    return found->second;
}

void Analytics::Reset() {
    S() = State{};
}

}  // namespace engine
