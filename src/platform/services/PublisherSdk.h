// PublisherSdk: the local stand-in for the publisher's SDK (analytics level notices, the
// continuation after a level ends, remote configuration). It behaves like the real service,
// delays and failures included, so the game's waiting and fallback paths run on every desktop
// and headless build.
//
// Clock. Everything is timed in real seconds (Time::unscaledTime), because the game sets the
// time scale to 0 while it waits for a continuation. The app calls Update() once per frame
// after Scene::Tick; the SDK is process-wide, so scene changes do not touch it. Callbacks run
// only from Update(), never inside the call that queued them.
//
// Readiness. Start() begins the start-up; the SDK is ready `readyDelaySeconds` later (at once
// for 0). OnReady listeners, added before or after that, are called once, from the first
// Update() at or after ready. With `failStart` the start fails: one error is logged, the SDK is
// never ready and remote configuration gives defaults.
//
// Notices. LevelStarted / LevelCompleted / LevelFailed each append one JSON line to the event
// log, flushed at once:
//     {"event":"level_started","level":3,"t":12.5}
// ("level_completed", "level_failed"; t is real seconds since Start(), to the millisecond; a
// notice before Start() is recorded too, timed from the clock's start, with one warning).
// The log is <data directory>/publisher_events.jsonl unless the settings name another file. A
// log that cannot be written is reported once and play goes on; a failed start records nothing.
// The continuation of a completed or failed level is called `continuationDelaySeconds` after
// the notice (at the next Update() for 0), whether or not the SDK is ready, so the game never
// waits for ever. A continuation is called as is: capture nothing that may be gone by then (a
// game CallBack or Ref inside the lambda is safe).
//
// Privacy. OpenPrivacySettings and RequestTrackingPermission stand for the SDK's own screens
// and are recorded as lines of their own ({"event":"privacy_settings_opened","t":4.2},
// "tracking_permission_requested"). Whether a tracking-permission request is required is a
// setting (default false, as on Android); the first question of a run is recorded with its
// answer ({"event":"tracking_permission_required","required":false,...}), later ones are not,
// since screens ask every frame.
//
// Settings file (JSON object; every member optional, no other members allowed):
//     {"readyDelaySeconds": 0.5, "continuationDelaySeconds": 2, "failStart": false,
//      "eventLog": "events.jsonl", "remoteConfig": {"NoTouchInterstitials": 2},
//      "trackingPermissionRequired": false}
// A relative eventLog is inside the data directory. A file that is not such an object is
// reported in one error line and the defaults are used.
//
// Logic thread only. Depends on Time, DataDirectory, AtomicFile, nlohmann/json and Log.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PublisherSdk {
public:
    struct Settings {
        /// Real seconds from Start() to ready; >= 0.
        double readyDelaySeconds = 0;
        /// Real seconds from a completed or failed notice to its continuation; >= 0.
        double continuationDelaySeconds = 0;
        /// Start() fails: never ready, remote configuration gives defaults, nothing recorded.
        bool failStart = false;
        /// The event log; empty: publisher_events.jsonl in the data directory. Relative paths
        /// are inside the data directory.
        std::filesystem::path eventLog;
        /// Remote configuration values by key.
        std::map<std::string, int, std::less<>> remoteConfig;
        /// The player must be asked for tracking permission (the settings' data button shows).
        bool trackingPermissionRequired = false;
    };

    /// <data directory>/publisher_sdk.json, the settings file the app reads.
    static std::filesystem::path DefaultSettingsFile();
    /// The settings in `file`: defaults when it does not exist, or (with one error logged) when
    /// it cannot be read or does not hold valid settings.
    static Settings LoadSettings(const std::filesystem::path& file);
    /// Uses `settings` from now on: delays apply to later Start() and notices, remote values at
    /// once. Call it before Start().
    static void Configure(const Settings& settings);
    static const Settings& settings();

    /// Begins the start-up (see above). Later calls do nothing.
    static void Start();
    static bool isStarted();
    /// True once started and the ready delay has passed (never with failStart).
    static bool isReady();
    /// `listener` is called once, from the first Update() at or after ready.
    static void OnReady(std::function<void()> listener);

    /// Records that `level` (1-based) has started.
    static void LevelStarted(int level);
    /// Records that `level` was won; `continuation` (may be empty) runs after the delay.
    static void LevelCompleted(int level, std::function<void()> continuation);
    /// Records that `level` was lost; `continuation` (may be empty) runs after the delay.
    static void LevelFailed(int level, std::function<void()> continuation);

    /// Records that the SDK's privacy settings page was opened.
    static void OpenPrivacySettings();
    /// Records that the tracking-permission request was shown.
    static void RequestTrackingPermission();
    /// The `trackingPermissionRequired` setting (false after a failed start).
    static bool IsTrackingPermissionRequired();

    /// `observer` is called with each notice's JSON line right after it is written to the
    /// event log (tests use it to look at the saved state at that moment); empty: none.
    static void SetNoticeObserver(std::function<void(std::string_view line)> observer);

    /// The remote value of `key` once ready; `defaultValue` before that, after a failed start,
    /// or when the key has no value.
    static int GetRemoteConfigInt(std::string_view key, int defaultValue);

    /// Advances readiness and calls due listeners and continuations, on the real clock. The app
    /// calls it once per frame after Scene::Tick.
    static void Update();

    /// Back to a fresh, unstarted SDK with default settings; pending callbacks are dropped and
    /// the event log is closed. For tests and shutdown.
    static void Reset();
};

}  // namespace engine
