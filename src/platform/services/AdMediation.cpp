// AdMediation: the local ad-mediation service and its full-screen ad; see AdMediation.h.
#include "platform/services/AdMediation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/content/CheckedJson.h"
#include "platform/content/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/EventLog.h"
#include "platform/services/ServiceSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "AdMediation";
// Added to a clock reading before it is compared with a due time, so rounding in summed frame
// times cannot push an event one frame later.
constexpr double kClockTolerance = 1e-6;
// A frame longer than this (a stall, the app back from the background) counts as this much
// watched time.
constexpr double kMaxWatchedStep = 0.1;
// Above every game canvas; the banner sits just under the full-screen ad.
constexpr int kAdSortingOrder = 32000;
constexpr int kBannerSortingOrder = 31999;

using Kind = AdMediation::Kind;

// Gives the text for the "kind" field of the event log. The return after the switch is reached
// only by a value outside the three enumerators.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Banner:
            return "banner";
        case Kind::Interstitial:
            return "interstitial";
        case Kind::Rewarded:
            return "rewarded";
    }
    return "?";
}

// Load state of one ad kind. StartLoad takes it from Idle to Loading, Answer moves it on to Loaded
// or back to Idle, and OpenAd returns a full-screen kind to Idle when it is shown. A loaded banner
// stays Loaded until Reset.
struct Unit {
    enum class State { Idle, Loading, Loaded } state = State::Idle;
    // Unscaled time at which Update lets Answer decide the load. It means something only while the
    // state is Loading.
    double answerAt = 0;
    // The SDK's own reload after a failure; negative: none pending.
    double autoReloadAt = -1;
    // Failures in a row since the last successful load; this sets the length of the next backoff.
    int failures = 0;
};

// The full-screen ad now on screen. It lives in State::shown from OpenAd to CloseAd, and
// BuildOverlay fills the object references again if the overlay has to be rebuilt.
struct Shown {
    Kind kind = Kind::Interstitial;
    std::string placement;
    // Sum of the per-frame steps, each clamped by AdvanceShown, so it can lag behind the real time
    // since the ad opened.
    double watched = 0;
    double length = 0;
    double lastTick = 0;
    // Set once by EndVideo, so only for a rewarded video. It keeps the reward from being paid on
    // every later frame and switches the labels to the earned state.
    bool ended = false;
    // The game's time scale to put back on closing. HoldTimeScale updates it if the game changes
    // the scale while the ad is up.
    float heldTimeScale = 1;
    Ref<SceneObject> overlay;
    Ref<Text> countdown;
    Ref<Text> closeLabel;
    Ref<Button> close;
    Ref<RectTransform> closeRect;
};

// Everything the service remembers, in one struct, so that Reset can return to the start by
// assigning a fresh one.
struct State {
    AdMediation::Settings settings;
    bool initialised = false;
    // Blocks further Init calls after one without an app key, until Reset.
    bool initFailed = false;
    double startedAt = 0;
    int level = 0;
    // Indexed by the integer value of Kind, so the enumerators must stay within 0 to 2.
    Unit units[3];
    // What the game asked for, kept apart from the load state: the banner is visible only when it
    // is both wanted and loaded.
    bool bannerWanted = false;
    Ref<SceneObject> banner;
    std::optional<Shown> shown;
    std::vector<std::pair<int, AdMediation::Listener>> listeners;
    // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
    // listener. Reset starts them again from 1.
    int nextListener = 1;
    std::vector<std::function<void()>> queued;
    EventLog log{std::string(kTag), "ad_events.jsonl", "ad events are not recorded, ads go on"};
};

// The one shared instance, built on first use, so calls made during static initialisation
// elsewhere also find it constructed.
State& S() {
    static State state;
    return state;
}

Unit& UnitOf(Kind kind) {
    return S().units[static_cast<int>(kind)];
}

// Must be the unscaled clock: an open ad holds the time scale at 0, and a scaled clock would stop
// the countdown along with the game.
double Now() {
    return Time::unscaledTime();
}

// --- event log --------------------------------------------------------------------------------

void Record(Kind kind, std::string_view event, std::string_view placement,
            const nlohmann::ordered_json& extra = {}) {
    // Builds one JSON line in insertion order: the fixed fields, then the extra ones, then the
    // time. An extra key with the name of a fixed field would overwrite that field.
    State& s = S();
    nlohmann::ordered_json line;
    line["kind"] = KindName(kind);
    line["event"] = std::string(event);
    line["placement"] = std::string(placement);
    line["level"] = s.level;
    // The default argument is a null JSON value, not an empty object, so events without extras
    // skip the loop.
    if (extra.is_object()) {
        for (const auto& [key, value] : extra.items()) line[key] = value;
    }
    // Relative to Init. Before Init startedAt is 0, so events logged that early carry the plain
    // clock reading.
    line["t"] = EventLog::Stamp(Now() - s.startedAt);
    s.log.Append(line.dump());
}

// --- events -----------------------------------------------------------------------------------

void Call(const std::function<void()>& callback) {
    // An exception stops here so that the loop in Update goes on to the next queued event.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(kTag, std::string("An ad event listener threw: ") + e.what());
    } catch (...) {
        Log::Error(kTag, "An ad event listener threw");
    }
}

// Queues `fire(listener)` for every listener that is there when Update dispatches it.
template <class F>
void Queue(F fire) {
    // Nothing is called at once. Code that raises events can therefore finish changing the state
    // before a listener runs and calls back into this service.
    S().queued.push_back([fire] {
        // By id, looked up before each call: a listener may add listeners (they hear the next
        // event) or remove some (they hear nothing more, not even this one).
        std::vector<int> ids;
        for (const auto& entry : S().listeners) ids.push_back(entry.first);
        for (const int id : ids) {
            const auto& all = S().listeners;
            const auto found = std::find_if(all.begin(), all.end(),
                                            [id](const auto& entry) { return entry.first == id; });
            if (found == all.end()) continue;
            // A copy, because the listener may remove itself or add others while it runs, and
            // either can move or destroy the entry in the vector.
            const AdMediation::Listener listener = found->second;
            fire(listener);
        }
    });
}

// Load and banner events have no placement from the game, so the log uses these names for them.
const char* DefaultPlacement(Kind kind) {
    return kind == Kind::Banner
               ? "DefaultBanner"
               : (kind == Kind::Interstitial ? "DefaultInterstitial" : "DefaultRewardedVideo");
}

// --- loading ----------------------------------------------------------------------------------

void StartLoad(Kind kind) {
    // Only marks the unit as loading and sets the due time; the outcome is decided later in
    // Answer. It also works before Init, and that load fails only if Init has still not succeeded
    // when the answer is due.
    State& s = S();
    Unit& unit = UnitOf(kind);
    if (unit.state != Unit::State::Idle) return;  // joins the load in flight, or loaded
    unit.state = Unit::State::Loading;
    // This load takes the place of a pending automatic retry. A time left here would start an
    // unasked load as soon as the unit was idle again after being shown.
    unit.autoReloadAt = -1;
    // The delay is fixed at this point; a later Configure does not move a load already in flight.
    unit.answerAt =
        Now() + (s.settings.slowAnswer ? s.settings.slowSeconds : s.settings.loadDelaySeconds);
    Record(kind, "load_requested", DefaultPlacement(kind));
}

void Answer(Kind kind) {
    // Decides a load that has come due. The settings are read now, not when the load began, so a
    // failure switched on in between still applies. The first matching cause wins: not
    // initialised, then load failure, then no fill.
    State& s = S();
    Unit& unit = UnitOf(kind);
    std::optional<AdMediation::Error> error;
    if (!s.initialised) {
        error = AdMediation::Error{AdMediation::kNotInitialised, "The SDK is not initialised"};
    } else if (s.settings.failLoad) {
        error = AdMediation::Error{AdMediation::kLoadFailed, "Load failed (network error)"};
    } else if (s.settings.noFill) {
        error = AdMediation::Error{AdMediation::kNoFill, "No fill: no ads to show"};
    }
    if (error) {
        // Idle again, so either the game or the automatic retry can start the next load.
        unit.state = Unit::State::Idle;
        ++unit.failures;
        // Doubles with each failure in a row up to the cap: the first failure waits the first
        // backoff times 1, the second times 2, the third times 4.
        const double backoff =
            std::min(AdMediation::kMaxBackoffSeconds,
                     AdMediation::kFirstBackoffSeconds * std::pow(2.0, unit.failures - 1));
        unit.autoReloadAt = Now() + backoff;
        Record(kind, "load_failed", DefaultPlacement(kind),
               {{"code", error->code}, {"error", error->description}});
        // The lambdas below run in a later step, when the local optional is gone, so they capture
        // their own copy.
        const AdMediation::Error e = *error;
        switch (kind) {
            case Kind::Banner:
                Queue([e](const auto& l) {
                    if (l.onBannerLoadFailed) l.onBannerLoadFailed(e);
                });
                break;
            case Kind::Interstitial:
                Queue([e](const auto& l) {
                    if (l.onInterstitialLoadFailed) l.onInterstitialLoadFailed(e);
                });
                break;
            case Kind::Rewarded:
                break;  // a rewarded video stays unavailable; nothing to tell
        }
        return;
    }
    unit.state = Unit::State::Loaded;
    // The next failure starts again from the shortest backoff.
    unit.failures = 0;
    Record(kind, "loaded", DefaultPlacement(kind));
    switch (kind) {
        case Kind::Banner:
            Queue([](const auto& l) {
                if (l.onBannerLoaded) l.onBannerLoaded();
            });
            break;
        case Kind::Interstitial:
            Queue([](const auto& l) {
                if (l.onInterstitialReady) l.onInterstitialReady();
            });
            break;
        case Kind::Rewarded:
            Record(kind, "available", DefaultPlacement(kind));
            Queue([](const auto& l) {
                if (l.onRewardedAvailabilityChanged) l.onRewardedAvailabilityChanged(true);
            });
            break;
    }
}

// --- the overlay ------------------------------------------------------------------------------

SceneObject* AddRect(Scene& scene, const char* name, SceneObject* parent, Vector2 anchorMin,
                     Vector2 anchorMax, Vector2 position, Vector2 size) {
    // Callers use two patterns: anchors from 0 to 1 with zero position and size to fill the
    // parent, or equal anchors with an explicit size for a box placed relative to that point.
    SceneObject* o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return o;
}

Text* AddText(SceneObject* o, std::string text, int size, Color color) {
    auto* t = o->AddComponent<Text>();
    t->SetText(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->SetColor(color);
    // Labels lie on top of the card and the buttons; they must not catch the touches meant for
    // those.
    t->raycastTarget = false;
    return t;
}

Image* AddImage(SceneObject* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

SceneObject* MakeRootCanvas(Scene& scene, const char* name, int sortingOrder) {
    SceneObject* root = scene.CreateObject(name);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->matchWidthOrHeight = 0;
    // Keeps the ad or banner alive when the game loads another scene.
    root->SetDontDestroyOnLoad(true);
    return root;
}

void BuildOverlay(Shown& shown) {
    // Without a current scene the overlay reference stays empty, and AdvanceShown tries again on
    // the next Update. The ad counts as showing meanwhile.
    Scene* scene = Scene::Current();
    if (!scene) return;
    Scene& sc = *scene;
    SceneObject* root = MakeRootCanvas(sc, "AdOverlay", kAdSortingOrder);
    shown.overlay = root;
    const Vector2 full0{0, 0}, full1{1, 1}, mid{0.5f, 0.5f};
    // The dimmed screen takes every touch, so nothing reaches the game underneath.
    AddImage(AddRect(sc, "Blocker", root, full0, full1, {}, {}), Color(0.03f, 0.04f, 0.08f, 0.92f));
    SceneObject* card = AddRect(sc, "Card", root, mid, mid, {0, 40}, {900, 1300});
    AddImage(card, Color(0.96f, 0.96f, 0.98f, 1));
    auto* cardButton = card->AddComponent<Button>();
    // Copied for the click handler. OpenAd passes a local Shown that is moved into the state
    // afterwards, so a captured reference would dangle.
    const Kind kind = shown.kind;
    const std::string placement = shown.placement;
    cardButton->onClick.AddListener(*root, [kind, placement] {
        Record(kind, "clicked", placement);
        // The interstitial callback takes no placement, while the rewarded one does. A click only
        // logs and notifies; the ad stays open.
        if (kind == Kind::Interstitial) {
            Queue([](const auto& l) {
                if (l.onInterstitialClicked) l.onInterstitialClicked();
            });
        } else {
            Queue([placement](const auto& l) {
                if (l.onRewardedClicked) l.onRewardedClicked(placement);
            });
        }
    });
    SceneObject* badge = AddRect(sc, "Badge", card, {0.5f, 1}, {0.5f, 1}, {0, -170}, {420, 220});
    AddImage(badge, Color(1.0f, 0.78f, 0.1f, 1));
    AddText(AddRect(sc, "Label", badge, full0, full1, {}, {}), "AD", 130, Color(0.1f, 0.1f, 0.15f));
    AddText(AddRect(sc, "Kind", card, mid, mid, {0, 170}, {860, 150}),
            kind == Kind::Interstitial ? "Interstitial ad" : "Rewarded video", 90,
            Color(0.1f, 0.12f, 0.2f));
    AddText(AddRect(sc, "Placement", card, mid, mid, {0, 40}, {860, 100}), placement, 56,
            Color(0.35f, 0.38f, 0.45f));
    shown.countdown = AddText(AddRect(sc, "Countdown", card, mid, mid, {0, -130}, {860, 140}), "",
                              80, Color(0.1f, 0.12f, 0.2f));
    SceneObject* close = AddRect(sc, "Close", card, {0.5f, 0}, {0.5f, 0}, {0, 170}, {640, 190});
    Image* closeImage = AddImage(close, Color(0.15f, 0.55f, 1.0f, 1));
    auto* button = close->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(closeImage);
    // Goes through the public Close, so the canClose rule holds for a tap just as for a call from
    // the game.
    button->onClick.AddListener(*root, [] { AdMediation::Close(); });
    shown.close = button;
    shown.closeRect = close->GetComponent<RectTransform>();
    shown.closeLabel =
        AddText(AddRect(sc, "Label", close, full0, full1, {}, {}), "", 76, Color::white());
}

void RefreshOverlay(Shown& shown) {
    // Called once when the ad opens and then on each Update, so the texts follow the watched time
    // rather than the clock.
    const double left = std::max(0.0, shown.length - shown.watched);
    // Rounds up so that the number reaches 0 only when the time is really over: 4.2 s left shows
    // 5. The small subtraction keeps a rounding remainder such as 2.0000001 from showing 3, and
    // matches the tolerance in canClose.
    const int seconds = static_cast<int>(std::ceil(left - 1e-6));
    Text* countdown = shown.countdown.Get();
    Text* label = shown.closeLabel.Get();
    Button* close = shown.close.Get();
    // The widgets are absent when no scene was there to build them in; the timing in AdvanceShown
    // goes on regardless.
    if (!countdown || !label || !close) return;
    if (shown.kind == Kind::Interstitial) {
        countdown->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "");
        label->SetText(seconds > 0 ? "Wait..." : "Close X");
        close->SetInteractable(seconds <= 0);
        close->gameObject().GetComponent<Image>()->SetColor(
            seconds > 0 ? Color(0.6f, 0.63f, 0.7f, 1) : Color(0.15f, 0.55f, 1.0f, 1));
    } else {
        countdown->SetText(shown.ended ? "Reward earned!"
                                       : "Reward in " + std::to_string(seconds) + " s");
        label->SetText(shown.ended ? "Close X" : "Skip (no reward)");
        // A rewarded video can be left at any moment; leaving before the end just means that no
        // reward is queued.
        close->SetInteractable(true);
    }
}

void HoldTimeScale(Shown& shown) {
    // Runs on every Update while an ad is up. If the game sets the scale to 0.5 meanwhile, 0.5 is
    // remembered, the scale goes back to 0, and CloseAd later restores 0.5.
    if (Time::timeScale() != 0) {
        shown.heldTimeScale = Time::timeScale();
        Time::SetTimeScale(0);
    }
}

void OpenAd(Kind kind, std::string_view placement) {
    // Callers have already checked that no other ad is showing and that this kind is loaded.
    State& s = S();
    Shown shown;
    shown.kind = kind;
    shown.placement = std::string(placement);
    shown.length =
        kind == Kind::Interstitial ? s.settings.interstitialSeconds : s.settings.rewardedSeconds;
    // Watched time starts here; left at 0, the first step would be measured from the start of the
    // clock.
    shown.lastTick = Now();
    // Must be read before the scale is set to 0 on the next line, or closing would leave the game
    // frozen.
    shown.heldTimeScale = Time::timeScale();
    Time::SetTimeScale(0);
    BuildOverlay(shown);
    RefreshOverlay(shown);
    s.shown = std::move(shown);
    UnitOf(kind).state = Unit::State::Idle;  // used up
    Record(kind, "shown", placement);
    // The events are delivered in the order they are queued here. For a rewarded video, listeners
    // hear that none is available before they hear that this one opened and started.
    if (kind == Kind::Interstitial) {
        Queue([](const auto& l) {
            if (l.onInterstitialOpened) l.onInterstitialOpened();
        });
        Queue([](const auto& l) {
            if (l.onInterstitialShowSucceeded) l.onInterstitialShowSucceeded();
        });
    } else {
        Record(kind, "unavailable", placement);
        Queue([](const auto& l) {
            if (l.onRewardedAvailabilityChanged) l.onRewardedAvailabilityChanged(false);
        });
        Queue([](const auto& l) {
            if (l.onRewardedOpened) l.onRewardedOpened();
        });
        Queue([](const auto& l) {
            if (l.onRewardedStarted) l.onRewardedStarted();
        });
    }
}

void CloseAd() {
    State& s = S();
    if (!s.shown) return;
    // Taken out of the state first: the placement, overlay and time scale are still needed below,
    // while isShowingAd already has to answer false.
    Shown shown = std::move(*s.shown);
    s.shown.reset();
    if (SceneObject* overlay = shown.overlay.Get()) Scene::Destroy(overlay);
    Time::SetTimeScale(shown.heldTimeScale);
    if (shown.kind == Kind::Interstitial) {
        Record(shown.kind, "closed", shown.placement);
        Queue([](const auto& l) {
            if (l.onInterstitialClosed) l.onInterstitialClosed();
        });
    } else {
        // "watched" is false when the video was skipped or closed before its end.
        Record(shown.kind, "closed", shown.placement, {{"watched", shown.ended}});
        Queue([](const auto& l) {
            if (l.onRewardedClosed) l.onRewardedClosed();
        });
        // The next video starts loading as this one goes.
        if (s.initialised) StartLoad(Kind::Rewarded);
    }
}

void EndVideo(Shown& shown) {
    State& s = S();
    // Set before anything else; AdvanceShown tests it, so the payment below happens once per
    // video.
    shown.ended = true;
    Record(Kind::Rewarded, "ended", shown.placement);
    Queue([](const auto& l) {
        if (l.onRewardedEnded) l.onRewardedEnded();
    });
    // With rewardTwice both the log entry and the onRewarded callback are doubled. The reward is
    // queued at the end of the video, not on closing, so it arrives even if the ad stays open.
    const int times = s.settings.rewardTwice ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        Record(Kind::Rewarded, "paid", shown.placement);
        const std::string placement = shown.placement;
        Queue([placement](const auto& l) {
            if (l.onRewarded) l.onRewarded(placement);
        });
    }
}

void AdvanceShown() {
    State& s = S();
    if (!s.shown) return;
    Shown& shown = *s.shown;
    if (!shown.overlay.Get()) BuildOverlay(shown);  // the scene that held it went away
    // Comes before the early close below, so that CloseAd restores the latest scale the game asked
    // for.
    HoldTimeScale(shown);
    const double now = Now();
    // A 3 s stall adds only 0.1 s, and a clock that stepped back adds nothing, so time away from
    // the screen cannot earn the reward.
    shown.watched += std::clamp(now - shown.lastTick, 0.0, kMaxWatchedStep);
    shown.lastTick = now;
    // Closes at half the length: a 30 s video goes at 15 s, before EndVideo could run, and so
    // without a reward.
    if (s.settings.closeEarly && shown.watched + kClockTolerance >= shown.length * 0.5) {
        CloseAd();
        // CloseAd has emptied s.shown, so the reference `shown` is no longer valid and must not be
        // touched.
        return;
    }
    // Only a rewarded video has an end event. An interstitial that has run its length just becomes
    // closable.
    if (shown.kind == Kind::Rewarded && !shown.ended &&
        shown.watched + kClockTolerance >= shown.length) {
        EndVideo(shown);
    }
    RefreshOverlay(shown);
}

void ShowFailed(Kind kind, std::string_view placement, int code, std::string description) {
    // Has to come before the next line, which moves the description away. The unit is left as it
    // was, so an ad that was loaded can still be shown later.
    Record(kind, "show_failed", placement, {{"code", code}, {"error", description}});
    const AdMediation::Error e{code, std::move(description)};
    if (kind == Kind::Interstitial) {
        Queue([e](const auto& l) {
            if (l.onInterstitialShowFailed) l.onInterstitialShowFailed(e);
        });
    } else {
        Queue([e](const auto& l) {
            if (l.onRewardedShowFailed) l.onRewardedShowFailed(e);
        });
    }
}

void UpdateBanner() {
    State& s = S();
    // Worked out afresh on each call, so a banner asked for before its load has finished appears
    // on the Update in which the load succeeds.
    const bool visible = s.bannerWanted && UnitOf(Kind::Banner).state == Unit::State::Loaded;
    SceneObject* banner = s.banner.Get();
    // Built on first need and rebuilt if the object has gone. Without a current scene nothing
    // happens, and the next Update tries again.
    if (visible && !banner) {
        if (Scene* scene = Scene::Current()) {
            banner = MakeRootCanvas(*scene, "AdBanner", kBannerSortingOrder);
            SceneObject* strip =
                AddRect(*scene, "Strip", banner, {0, 0}, {1, 0},
                        {0, AdMediation::kBannerHeight / 2}, {0, AdMediation::kBannerHeight});
            AddImage(strip, Color(0.98f, 0.98f, 1.0f, 1));
            AddText(AddRect(*scene, "Label", strip, {0, 0}, {1, 1}, {}, {}), "AD  |  banner", 60,
                    Color(0.2f, 0.22f, 0.3f));
            s.banner = banner;
        }
    }
    // Hiding only deactivates the object, so showing it again needs no rebuild. The comparison
    // avoids setting the same state every frame.
    if (banner && banner->activeSelf() != visible) banner->SetActive(visible);
}

// --- settings ---------------------------------------------------------------------------------

using Refused = ServiceSettings::Refused;

std::optional<AdMediation::Settings> ParseSettings(const std::string& text,
                                                   const std::filesystem::path& file) {
    // All or nothing: one refused value discards the whole file. With a good loadDelaySeconds and
    // a bad noFill, LoadSettings returns the defaults for both.
    const std::optional<CheckedJson> j = CheckedJson::ParseObject(
        text, file.string(), std::string(kTag), "using the default settings");
    if (!j) return std::nullopt;
    AdMediation::Settings s;
    // The tables tie each key to its field, so a new setting of either type needs only a new row
    // here.
    const std::pair<const char*, double*> seconds[] = {
        {"loadDelaySeconds", &s.loadDelaySeconds},
        {"slowSeconds", &s.slowSeconds},
        {"interstitialSeconds", &s.interstitialSeconds},
        {"rewardedSeconds", &s.rewardedSeconds}};
    const std::pair<const char*, bool*> flags[] = {
        {"noFill", &s.noFill},         {"failLoad", &s.failLoad},
        {"failShow", &s.failShow},     {"closeEarly", &s.closeEarly},
        {"slowAnswer", &s.slowAnswer}, {"rewardTwice", &s.rewardTwice}};
    try {
        for (const auto& [key, value] : j->Members()) {
            bool known = false;
            for (const auto& [name, field] : seconds) {
                if (key == name) {
                    *field = ServiceSettings::Seconds(value);
                    known = true;
                }
            }
            for (const auto& [name, field] : flags) {
                if (key == name) {
                    if (!j->Read(key, *field)) throw Refused{};
                    known = true;
                }
            }
            if (key == "eventLog") {
                s.eventLog = ServiceSettings::FilePath(value);
                known = true;
            }
            if (!known) ServiceSettings::Unknown(value, key);
        }
    } catch (const Refused&) {
        return std::nullopt;
    }
    return s;
}

}  // namespace

std::filesystem::path AdMediation::DefaultSettingsFile() {
    return DataDirectory::Get() / "ad_mediation.json";
}

AdMediation::Settings AdMediation::LoadSettings(const std::filesystem::path& file) {
    // Falls back to the defaults when no text could be read, and likewise when ParseSettings gives
    // nothing.
    const std::optional<std::string> text = ServiceSettings::ReadFile(file, kTag);
    if (!text) return {};
    return ParseSettings(*text, file).value_or(Settings{});
}

bool AdMediation::ApplyFailures(std::string_view list, Settings* settings, std::string* error) {
    // Works on a copy, so an unknown name anywhere in the list leaves the caller's settings
    // untouched. Names only switch flags on; those already set stay set.
    Settings out = *settings;
    size_t from = 0;
    // The "<=" lets the loop see an empty name at the very end, so "load," is rejected, and so is
    // an empty list.
    while (from <= list.size()) {
        // Without a further comma, find returns npos and min turns it into the list's size. For
        // "load,slow" the first pass cuts at 4, the second starts at 5 and cuts at 9, and from
        // becomes 10, which ends the loop.
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string_view name = list.substr(from, comma - from);
        if (name == "no-fill") {
            out.noFill = true;
        } else if (name == "load") {
            out.failLoad = true;
        } else if (name == "show") {
            out.failShow = true;
        } else if (name == "close-early") {
            out.closeEarly = true;
        } else if (name == "slow") {
            out.slowAnswer = true;
        } else {
            if (error) {
                *error = "unknown ad failure '" + std::string(name) +
                         "' (no-fill, load, show, close-early, slow)";
            }
            return false;
        }
        from = comma + 1;
    }
    *settings = out;
    return true;
}

void AdMediation::Configure(const Settings& settings) {
    // Load states, listeners and an open ad are kept. An open ad also keeps the length it started
    // with, while closeEarly takes effect on the next Update.
    State& s = S();
    s.settings = settings;
    s.log.SetFile(settings.eventLog);
}

const AdMediation::Settings& AdMediation::settings() {
    return S().settings;
}

void AdMediation::ValidateIntegration() {
    const Settings& st = S().settings;
    std::string failures;
    const std::pair<bool, const char*> named[] = {{st.noFill, "no-fill"},
                                                  {st.failLoad, "load"},
                                                  {st.failShow, "show"},
                                                  {st.closeEarly, "close-early"},
                                                  {st.slowAnswer, "slow"}};
    for (const auto& [on, name] : named) {
        // Joined with commas, in the form ApplyFailures accepts, such as "no-fill,slow".
        if (on) failures += std::string(failures.empty() ? "" : ",") + name;
    }
    Log::Info(kTag,
              "integration check: local stand-in, banner + interstitial + rewarded video; "
              "loads answer in " +
                  std::to_string(st.slowAnswer ? st.slowSeconds : st.loadDelaySeconds) +
                  " s; injected failures: " + (failures.empty() ? "none" : failures));
}

void AdMediation::Init(std::string_view appKey) {
    State& s = S();
    // Only the first call counts, whether it succeeded or not, until Reset.
    if (s.initialised || s.initFailed) return;
    s.startedAt = Now();
    if (appKey.empty()) {
        s.initFailed = true;
        Log::Error(kTag, "Init without an app key: every load fails (code 508)");
        return;
    }
    s.initialised = true;
    // Rewarded videos load by themselves, here and after each one closes; banners and
    // interstitials wait for the game to ask.
    StartLoad(Kind::Rewarded);
}

bool AdMediation::isInitialised() {
    return S().initialised;
}

int AdMediation::AddListener(Listener listener) {
    State& s = S();
    // The caller needs this id for RemoveListener. A listener added now also hears events already
    // queued, since the list is read at dispatch.
    const int id = s.nextListener++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AdMediation::RemoveListener(int id) {
    std::erase_if(S().listeners, [id](const auto& entry) { return entry.first == id; });
}

void AdMediation::SetLevel(int level) {
    // Stamped on the log lines recorded from now on.
    S().level = level;
}

void AdMediation::LoadBanner() {
    StartLoad(Kind::Banner);
}

void AdMediation::DisplayBanner() {
    State& s = S();
    // Tested before the flag changes, so repeated calls log "shown" once.
    if (!s.bannerWanted && UnitOf(Kind::Banner).state == Unit::State::Loaded) {
        Record(Kind::Banner, "shown", DefaultPlacement(Kind::Banner));
    }
    s.bannerWanted = true;
    UpdateBanner();
}

void AdMediation::HideBanner() {
    State& s = S();
    if (s.bannerWanted && UnitOf(Kind::Banner).state == Unit::State::Loaded) {
        Record(Kind::Banner, "hidden", DefaultPlacement(Kind::Banner));
    }
    // The loaded banner is kept, so DisplayBanner can bring it back without a new load.
    s.bannerWanted = false;
    UpdateBanner();
}

bool AdMediation::isBannerVisible() {
    const SceneObject* banner = S().banner.Get();
    return banner && banner->activeSelf();
}

void AdMediation::LoadInterstitial() {
    StartLoad(Kind::Interstitial);
}

bool AdMediation::IsInterstitialReady() {
    return UnitOf(Kind::Interstitial).state == Unit::State::Loaded;
}

void AdMediation::ShowInterstitial(std::string_view placement) {
    State& s = S();
    // The order decides which error the game gets: an ad already showing, then nothing loaded,
    // then the injected show failure. That last one does not use up the loaded ad.
    if (s.shown) {
        ShowFailed(Kind::Interstitial, placement, kShowFailed, "Another ad is showing");
    } else if (!IsInterstitialReady()) {
        ShowFailed(Kind::Interstitial, placement, kNothingToShow, "No interstitial is ready");
    } else if (s.settings.failShow) {
        ShowFailed(Kind::Interstitial, placement, kShowFailed, "Show failed (player error)");
    } else {
        OpenAd(Kind::Interstitial, placement);
    }
}

bool AdMediation::IsRewardedVideoAvailable() {
    // Also false while an ad of either full-screen kind is showing, since ShowRewardedVideo would
    // then fail.
    return UnitOf(Kind::Rewarded).state == Unit::State::Loaded && !S().shown;
}

void AdMediation::ShowRewardedVideo(std::string_view placement) {
    State& s = S();
    if (s.shown) {
        ShowFailed(Kind::Rewarded, placement, kShowFailed, "Another ad is showing");
    } else if (UnitOf(Kind::Rewarded).state != Unit::State::Loaded) {
        ShowFailed(Kind::Rewarded, placement, kNothingToShow, "No rewarded video is available");
    } else if (s.settings.failShow) {
        ShowFailed(Kind::Rewarded, placement, kShowFailed, "Show failed (player error)");
    } else {
        OpenAd(Kind::Rewarded, placement);
    }
}

bool AdMediation::isShowingAd() {
    return S().shown.has_value();
}

std::optional<AdMediation::Kind> AdMediation::showingKind() {
    const State& s = S();
    if (!s.shown) return std::nullopt;
    return s.shown->kind;
}

bool AdMediation::canClose() {
    const State& s = S();
    if (!s.shown) return false;
    // A rewarded video may always be closed; an interstitial only after its full length.
    // RefreshOverlay enables the button by the same rule.
    return s.shown->kind == Kind::Rewarded || s.shown->watched + kClockTolerance >= s.shown->length;
}

bool AdMediation::watchedToEnd() {
    const State& s = S();
    // Turns false again as soon as the ad closes, because the ad's state is dropped with it.
    return s.shown && s.shown->ended;
}

std::optional<Vector2> AdMediation::closeButtonCenter() {
    const State& s = S();
    if (!s.shown) return std::nullopt;
    RectTransform* rect = s.shown->closeRect.Get();
    if (!rect) return std::nullopt;
    // The layout is brought up to date first, as the overlay may have been built in this very
    // frame and its corners not yet computed.
    if (Canvas* canvas =
            s.shown->overlay.Get() ? s.shown->overlay->GetComponent<Canvas>() : nullptr) {
        canvas->UpdateLayout();
    }
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // The midpoint of two opposite corners: (100, 50) and (300, 150) give (200, 100).
    return Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

void AdMediation::Close() {
    // Does nothing while an interstitial still has time to run, or when no ad is showing.
    if (canClose()) CloseAd();
}

void AdMediation::Update() {
    // Meant to run once per frame: loads come due first, then the open ad and the banner advance,
    // and the queued events go out last, so listeners see the state of the finished step.
    State& s = S();
    const double now = Now() + kClockTolerance;
    for (const Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Rewarded}) {
        Unit& unit = UnitOf(kind);
        // The answer comes before the retry check, so a load that has just failed gets its backoff
        // time set before that time is tested.
        if (unit.state == Unit::State::Loading && now >= unit.answerAt) Answer(kind);
        if (unit.state == Unit::State::Idle && unit.autoReloadAt >= 0 && now >= unit.autoReloadAt)
            StartLoad(kind);
    }
    AdvanceShown();
    UpdateBanner();
    // Listeners may cause more events; those wait for the next Update.
    std::vector<std::function<void()>> due;
    // Swapping leaves an empty queue for events raised by the listeners. Looping over s.queued
    // itself would break when such a push reallocates it.
    due.swap(s.queued);
    for (const auto& event : due) Call(event);
}

void AdMediation::Reset() {
    State& s = S();
    // Clears up before the state is replaced, because afterwards nothing here refers to the
    // overlay, the banner or the held time scale. No closed event is sent.
    if (s.shown) {
        if (SceneObject* overlay = s.shown->overlay.Get()) Scene::Destroy(overlay);
        Time::SetTimeScale(s.shown->heldTimeScale);
    }
    if (SceneObject* banner = s.banner.Get()) Scene::Destroy(banner);
    // Also drops the listeners, the queued events and the settings, so Configure, AddListener and
    // Init are needed again.
    s = State{};
}

}  // namespace engine
