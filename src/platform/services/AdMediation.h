// AdMediation: the local stand-in for the ad-mediation SDK (banners, interstitials, rewarded
// videos). It behaves like the real service, delays, failures and the full-screen ad included,
// so the game's waiting, retry and reward paths run on every desktop and headless build.
//
// Clock. Everything is timed in real seconds (Time::unscaledTime): an ad pauses the game by
// setting the time scale to 0. The app calls Update() once per frame after Scene::Tick; events
// are queued by the calls and dispatched only from Update(), never inside the call that caused
// them. The SDK is process-wide; scene changes do not touch it.
//
// Loads. Init(appKey) starts the SDK (an empty key fails every load with code 508). A load
// (LoadBanner, LoadInterstitial, and the SDK's own rewarded-video loading) answers after
// loadDelaySeconds (slowSeconds with slowAnswer). Only one load per kind is ever in flight: a
// load asked for while one runs joins it. After a failed load the SDK reloads by itself after a
// back-off of 5 s, doubled after each further failure up to 60 s, and back to 5 s once a load
// succeeds. A load asked for during the back-off starts at once and replaces the pending
// automatic one, so a game that retries on its own (every 3 s) sets the pace, and the two never
// run two loads side by side. Rewarded videos are loaded only by the SDK: after Init, after a
// failure (with the back-off) and after each show.
//
// Showing. A shown interstitial or rewarded video is a full-screen overlay drawn over
// everything (a root canvas above the game's): a dimmed screen, an "AD" card naming the kind
// and the placement, a countdown, and a close button. While it is up the game's time scale is
// held at 0 (a scale set meanwhile is remembered and restored at the close) and the overlay
// takes every touch. An interstitial's close button enables when its countdown ends. A
// rewarded video pays (ended, then rewarded with the placement) when its countdown ends; its
// close button works all along, but closing before the end pays nothing. The countdown counts
// frames seen by Update, at most 0.1 s each, so time spent in the background (no frames) is
// not watched time. The banner is a strip of the standard banner height (50 dp, 150 units of
// the 1080-wide layout) at the bottom of the screen, shown by DisplayBanner once loaded.
//
// Event log. Every ad event is one JSON line in <data directory>/ad_events.jsonl (or the
// settings' eventLog), flushed at once:
//     {"kind":"interstitial","event":"shown","placement":"DefaultInterstitial","level":4,
//      "t":31.25}
// kind "banner" | "interstitial" | "rewarded"; event "load_requested", "loaded",
// "load_failed" (with "code" and "error"), "shown", "show_failed" (same), "hidden", "clicked",
// "available", "unavailable", "ended", "paid", "closed" (with "watched" for rewarded videos);
// level is the one SetLevel last gave (0 before); t is real seconds since Init (to the
// millisecond). A log that cannot be written is reported once and ads go on.
//
// Settings file <data directory>/ad_mediation.json (JSON object; every member optional):
//     {"loadDelaySeconds": 1, "slowSeconds": 8, "interstitialSeconds": 5, "rewardedSeconds": 8,
//      "noFill": false, "failLoad": false, "failShow": false, "closeEarly": false,
//      "slowAnswer": false, "rewardTwice": false, "eventLog": "ad_events.jsonl"}
// noFill: every load answers "no fill" (509); failLoad: every load fails (510); failShow:
// every show fails (520) and the ad stays loaded; closeEarly: a shown ad closes itself halfway
// through its countdown (nothing paid); slowAnswer: loads take slowSeconds; rewardTwice: the
// rewarded event comes twice, as some networks send it. A file that is not such an object is
// reported in one error line and the defaults are used.
//
// Logic thread only. Depends on Time, DataDirectory, AtomicFile, CheckedJson, Scene, the
// overlay UI, nlohmann/json and Log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace engine {

class AdMediation {
public:
    enum class Kind { Banner, Interstitial, Rewarded };

    struct Settings {
        /// Real seconds a load takes to answer; >= 0.
        double loadDelaySeconds = 1;
        /// Real seconds a load takes with slowAnswer.
        double slowSeconds = 8;
        /// Countdown of an interstitial before it may be closed.
        double interstitialSeconds = 5;
        /// Length of a rewarded video.
        double rewardedSeconds = 8;
        bool noFill = false;
        bool failLoad = false;
        bool failShow = false;
        bool closeEarly = false;
        bool slowAnswer = false;
        bool rewardTwice = false;
        /// The event log; empty: ad_events.jsonl in the data directory. Relative paths are
        /// inside the data directory.
        std::filesystem::path eventLog;
    };

    struct Error {
        int code = 0;
        std::string description;
    };

    /// Listeners of the SDK's events; any member may be empty. Called from Update() only.
    struct Listener {
        std::function<void()> onBannerLoaded;
        std::function<void(const Error&)> onBannerLoadFailed;
        std::function<void()> onInterstitialReady;
        std::function<void(const Error&)> onInterstitialLoadFailed;
        std::function<void()> onInterstitialShowSucceeded;
        std::function<void(const Error&)> onInterstitialShowFailed;
        std::function<void()> onInterstitialClicked;
        std::function<void()> onInterstitialOpened;
        std::function<void()> onInterstitialClosed;
        std::function<void(bool available)> onRewardedAvailabilityChanged;
        std::function<void()> onRewardedOpened;
        std::function<void()> onRewardedStarted;
        std::function<void()> onRewardedEnded;
        std::function<void(const std::string& placement)> onRewarded;
        std::function<void(const Error&)> onRewardedShowFailed;
        std::function<void(const std::string& rewardName)> onRewardedClicked;
        std::function<void()> onRewardedClosed;
    };

    static constexpr int kNotInitialised = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kLoadFailed = 510;
    static constexpr int kShowFailed = 520;
    static constexpr int kNothingToShow = 521;
    /// Back-off of the SDK's own reload after a failed load, real seconds.
    static constexpr double kFirstBackoffSeconds = 5;
    static constexpr double kMaxBackoffSeconds = 60;
    /// Height of the banner strip, in units of the 1080-wide layout.
    static constexpr float kBannerHeight = 150;

    /// <data directory>/ad_mediation.json, the settings file the app reads.
    static std::filesystem::path DefaultSettingsFile();
    /// The settings in `file`: defaults when it does not exist, or (one error logged) when it
    /// cannot be read or does not hold valid settings.
    static Settings LoadSettings(const std::filesystem::path& file);
    /// Applies a comma-separated list of failures ("no-fill", "load", "show", "close-early",
    /// "slow") to `settings`. False, with `error` set, for an unknown name.
    static bool ApplyFailures(std::string_view list, Settings* settings, std::string* error);
    /// Uses `settings` from now on (later loads and shows).
    static void Configure(const Settings& settings);
    static const Settings& settings();

    /// Logs one diagnostic line about the integration (adapters, settings).
    static void ValidateIntegration();
    /// Starts the SDK with the app key; rewarded videos begin loading. Later calls do nothing.
    static void Init(std::string_view appKey);
    static bool isInitialised();

    /// Adds a listener; returns its id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// The level written into each event line (the app tells it every frame).
    static void SetLevel(int level);

    static void LoadBanner();
    /// Shows the loaded banner (nothing before one has loaded) / hides it.
    static void DisplayBanner();
    static void HideBanner();
    static bool isBannerVisible();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial(std::string_view placement = "DefaultInterstitial");

    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(std::string_view placement);

    /// A full-screen ad is up.
    static bool isShowingAd();
    static std::optional<Kind> showingKind();
    /// The shown ad's close button takes a tap now.
    static bool canClose();
    /// The shown rewarded video has played to its end (it has paid).
    static bool watchedToEnd();
    /// Centre of the shown ad's close button in screen pixels (bottom-left origin).
    static std::optional<Vector2> closeButtonCenter();
    /// What the close button does: closes the shown ad when canClose().
    static void Close();

    /// Advances loads and the shown ad and dispatches due events, on the real clock. The app
    /// calls it once per frame after Scene::Tick.
    static void Update();

    /// Back to a fresh SDK with default settings: no listeners, nothing loaded, the overlay
    /// gone and the time scale it held restored. For tests and shutdown.
    static void Reset();
};

}  // namespace engine
