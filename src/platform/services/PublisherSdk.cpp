// PublisherSdk: the local publisher service; see PublisherSdk.h.
#include "platform/services/PublisherSdk.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/content/CheckedJson.h"
#include "platform/content/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/EventLog.h"
#include "platform/services/ServiceSettings.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "PublisherSdk";
// Real-clock sums of float frame times may land a hair short of a delay.
constexpr double kClockTolerance = 1e-6;

// `due` is an absolute time on the Now() clock, fixed when the notice is made, so a later
// Configure() does not move continuations already queued.
struct Pending {
    double due;
    std::function<void()> continuation;
};

// `started` is set by any Start(), failed or not; after it at most one of `ready` and `failed`
// becomes true, and only Reset() clears them.
struct State {
    PublisherSdk::Settings settings;
    bool started = false;
    bool failed = false;
    bool ready = false;
    double startedAt = 0;
    // Meaningful only after a Start() that did not fail; Update() checks those flags before
    // comparing against it.
    double readyAt = 0;
    std::vector<std::function<void()>> readyListeners;
    std::vector<Pending> pending;
    EventLog log{std::string(kTag), "publisher_events.jsonl",
                 "notices are not recorded, play goes on"};
    bool unstartedNoticeReported = false;
    bool trackingQueryRecorded = false;
    std::function<void(std::string_view)> noticeObserver;
};

State& S() {
    static State state;
    return state;
}

double Now() {
    return Time::unscaledTime();
}

// Writes `line` (its event and fields) with the time appended.
void RecordLine(nlohmann::ordered_json line) {
    State& s = S();
    // Returning here also skips the observer, so after a failed start it hears nothing.
    if (s.failed) return;
    if (!s.started && !s.unstartedNoticeReported) {
        s.unstartedNoticeReported = true;
        Log::Warning(kTag, "A call came before Start(); its time counts from the clock's start");
    }
    // Added last because ordered_json keeps insertion order, which puts "t" after the caller's
    // fields. Before Start() startedAt is 0, so the stamp is the plain clock time.
    line["t"] = EventLog::Stamp(Now() - s.startedAt);
    const std::string text = line.dump();
    s.log.Append(text);
    if (s.noticeObserver) s.noticeObserver(text);
}

void Record(std::string_view event, int level) {
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    line["level"] = level;
    RecordLine(std::move(line));
}

void RecordCall(std::string_view event) {
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    RecordLine(std::move(line));
}

// Does not look at `failed` or `ready`: a level's end must lead on even when the start-up failed.
// With a delay of 2, a notice at 10.0 is due at 12.0.
void Queue(std::function<void()> continuation) {
    if (!continuation) return;
    State& s = S();
    s.pending.push_back({Now() + s.settings.continuationDelaySeconds, std::move(continuation)});
}

// Stops exceptions at the single callback. Update() has already taken its lists out of the state,
// so one that escaped would lose the callbacks still waiting behind it.
void Call(const std::function<void()>& callback, std::string_view what) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(kTag, std::string(what) + " threw: " + e.what());
    } catch (...) {
        Log::Error(kTag, std::string(what) + " threw");
    }
}

// Settings file reading: the first mistake is logged and the whole file is set aside.
using Refused = ServiceSettings::Refused;

// All or nothing: members are gathered in a local Settings that is returned only once each has
// been accepted, so a mistake in the last one also discards the good ones before it.
std::optional<PublisherSdk::Settings> ParseSettings(const std::string& text,
                                                    const std::filesystem::path& file) {
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(
        text, file.string(), std::string(kTag), "using the default settings");
    if (!j) return std::nullopt;
    PublisherSdk::Settings settings;
    try {
        for (const auto& [key, value] : j->Members()) {
            if (key == "readyDelaySeconds") {
                settings.readyDelaySeconds = ServiceSettings::Seconds(value);
            } else if (key == "continuationDelaySeconds") {
                settings.continuationDelaySeconds = ServiceSettings::Seconds(value);
            } else if (key == "failStart") {
                // A failed Read becomes Refused, so that it leaves through the same catch as the
                // mistakes found by the ServiceSettings helpers.
                if (!j->Read(key, settings.failStart)) throw Refused{};
            } else if (key == "trackingPermissionRequired") {
                if (!j->Read(key, settings.trackingPermissionRequired)) throw Refused{};
            } else if (key == "eventLog") {
                settings.eventLog = ServiceSettings::FilePath(value);
            } else if (key == "remoteConfig") {
                if (!value.ExpectObject()) throw Refused{};
                for (const auto& [name, number] : value.Members()) {
                    const std::optional<int> v = number.Int("a whole number");
                    if (!v) throw Refused{};
                    settings.remoteConfig[name] = *v;
                }
            } else {
                ServiceSettings::Unknown(value, key);
            }
        }
    } catch (const Refused&) {
        return std::nullopt;
    }
    return settings;
}

}  // namespace

std::filesystem::path PublisherSdk::DefaultSettingsFile() {
    return DataDirectory::Get() / "publisher_sdk.json";
}

PublisherSdk::Settings PublisherSdk::LoadSettings(const std::filesystem::path& file) {
    const std::optional<std::string> text = ServiceSettings::ReadFile(file, kTag);
    // Empty both for a missing file and for one that could not be read; either way the caller gets
    // defaults.
    if (!text) return {};
    return ParseSettings(*text, file).value_or(Settings{});
}

void PublisherSdk::Configure(const Settings& settings) {
    State& s = S();
    s.settings = settings;
    // The log may have moved: open it afresh at the next notice.
    s.log.SetFile(settings.eventLog);
}

const PublisherSdk::Settings& PublisherSdk::settings() {
    return S().settings;
}

void PublisherSdk::Start() {
    State& s = S();
    if (s.started) return;
    // Set before the failure check, so a failed start counts as the one start and a second call
    // does not try again.
    s.started = true;
    s.startedAt = Now();
    if (s.settings.failStart) {
        s.failed = true;
        // These listeners can no longer be called, and OnReady() turns away later ones for the
        // same reason.
        s.readyListeners.clear();
        Log::Error(kTag,
                   "Start-up failed (failStart is set): no notices are recorded and remote "
                   "configuration gives defaults");
        return;
    }
    s.readyAt = s.startedAt + s.settings.readyDelaySeconds;
    // Without a delay, remote values can be read straight after Start(), while ready listeners
    // still wait for the next Update().
    if (s.settings.readyDelaySeconds <= 0) s.ready = true;
}

bool PublisherSdk::isStarted() {
    return S().started;
}

bool PublisherSdk::isReady() {
    return S().ready;
}

void PublisherSdk::OnReady(std::function<void()> listener) {
    State& s = S();
    if (!listener || s.failed) return;
    s.readyListeners.push_back(std::move(listener));
}

void PublisherSdk::LevelStarted(int level) {
    Record("level_started", level);
}

void PublisherSdk::LevelCompleted(int level, std::function<void()> continuation) {
    Record("level_completed", level);
    Queue(std::move(continuation));
}

void PublisherSdk::LevelFailed(int level, std::function<void()> continuation) {
    Record("level_failed", level);
    Queue(std::move(continuation));
}

void PublisherSdk::OpenPrivacySettings() {
    RecordCall("privacy_settings_opened");
}

void PublisherSdk::RequestTrackingPermission() {
    RecordCall("tracking_permission_requested");
}

bool PublisherSdk::IsTrackingPermissionRequired() {
    State& s = S();
    const bool required = !s.failed && s.settings.trackingPermissionRequired;
    // Screens ask every frame; the answer only changes with the settings, so one line a run.
    if (!s.trackingQueryRecorded) {
        // Set before RecordLine() runs, because that calls the observer: one that asks this
        // question again gets the answer without recording a second line.
        s.trackingQueryRecorded = true;
        nlohmann::ordered_json line;
        line["event"] = "tracking_permission_required";
        line["required"] = required;
        RecordLine(std::move(line));
    }
    return required;
}

void PublisherSdk::SetNoticeObserver(std::function<void(std::string_view line)> observer) {
    S().noticeObserver = std::move(observer);
}

int PublisherSdk::GetRemoteConfigInt(std::string_view key, int defaultValue) {
    const State& s = S();
    // Covers a failed start too, since that never sets `ready`.
    if (!s.ready) return defaultValue;
    const auto found = s.settings.remoteConfig.find(key);
    return found == s.settings.remoteConfig.end() ? defaultValue : found->second;
}

void PublisherSdk::Update() {
    State& s = S();
    // Shifting the clock forward once serves both comparisons below: something due at 12.0 runs
    // when the clock reads 11.9999995 instead of waiting another frame.
    const double now = Now() + kClockTolerance;
    // Comes before the listeners are taken, so they run in the same Update() that makes the SDK
    // ready.
    if (s.started && !s.failed && !s.ready && now >= s.readyAt) s.ready = true;

    // Callbacks may queue more (a continuation that starts the next level); those wait for the
    // next Update, so each list is taken out before any callback runs.
    std::vector<std::function<void()>> listeners;
    // The swap leaves the stored list empty, which is what makes each listener run once. One added
    // after ready is picked up by the next Update().
    if (s.ready) listeners.swap(s.readyListeners);
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : s.pending) (p.due <= now ? due : later).push_back(std::move(p));
    s.pending = std::move(later);
    // Queue order and due order differ when Configure() shortens the delay in between: queued at
    // 10 with delay 5 is due at 15, queued at 11 with delay 2 at 13, and the second runs first.
    // Equal times keep their queue order.
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });

    // Both lists are locals, so a callback that calls Reset() does not disturb the loops; the
    // callbacks already taken out still run.
    for (const auto& listener : listeners) Call(listener, "A ready listener");
    for (const Pending& p : due) Call(p.continuation, "A level continuation");
}

void PublisherSdk::Reset() {
    // Also drops the configured settings and the notice observer, so both must be set again before
    // the next Start().
    S() = State{};
}

}  // namespace engine
