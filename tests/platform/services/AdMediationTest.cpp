// AdMediation: loads answer on the real clock and only through Update, failed loads come back
// with a growing back-off that an explicit load replaces (never two loads at once), a listener
// removed mid-event hears nothing more, the shown
// ad holds the game's time scale and takes every touch until its close button is tapped, the
// event log lines, and the settings file.
#include "platform/services/AdMediation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::SetOverride(dir_.Path());
        Time::Reset();
        Input::Reset();
        EventSystem::Reset();
        Screen::SetSize(540, 960);
        Scene::SetCurrent(&scene_);
        AdMediation::Reset();
    }
    void TearDown() override {
        AdMediation::Reset();
        scene_.Clear();
        Scene::SetCurrent(nullptr);
        EventSystem::Reset();
        Input::Reset();
        Time::Reset();
        DataDirectory::ClearOverride();
    }
    /// One frame of `seconds` as the app runs it: input, scene tick, the SDK's update.
    void Frame(float seconds = 1.0f / 60) {
        scene_.Tick(seconds);
        AdMediation::Update();
        Input::BeginFrame();
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    void Start(AdMediation::Settings settings) {
        AdMediation::Configure(settings);
        AdMediation::Init("test-key");
    }
    /// The logged events of `kind` and `event`, as parsed lines.
    std::vector<nlohmann::json> Events(const std::string& kind, const std::string& event) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "ad_events.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["kind"] == kind && j["event"] == event) out.push_back(j);
        }
        return out;
    }
    void Tap(Vector2 at) {
        Input::PointerDown(at.x, at.y);
        Frame();
        Input::PointerUp(at.x, at.y);
        Frame();
    }

    testsupport::TempDir dir_{"silk-ads"};
    Scene scene_;
};

TEST_F(AdMediationTest, ALoadAnswersAfterItsDelayAndOnlyFromUpdate) {
    AdMediation::Settings settings;
    settings.loadDelaySeconds = 1;
    Start(settings);
    int ready = 0;
    AdMediation::Listener l;
    l.onInterstitialReady = [&] { ++ready; };
    AdMediation::AddListener(l);
    AdMediation::SetLevel(7);
    AdMediation::LoadInterstitial();
    AdMediation::LoadInterstitial();  // joins the first
    Run(0.9);
    EXPECT_FALSE(AdMediation::IsInterstitialReady());
    Run(0.2);
    EXPECT_TRUE(AdMediation::IsInterstitialReady());
    EXPECT_EQ(ready, 1) << "one load, one answer";
    EXPECT_EQ(Events("interstitial", "load_requested").size(), 1u);
    const std::vector<nlohmann::json> loaded = Events("interstitial", "loaded");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["level"], 7);
    EXPECT_EQ(loaded[0]["placement"], "DefaultInterstitial");
    EXPECT_NEAR(loaded[0]["t"].get<double>(), 1.0, 1.0 / 60 + 1e-3);

    // Showing answers at the next Update, not inside the call.
    int opened = 0;
    l = {};
    l.onInterstitialOpened = [&] { ++opened; };
    AdMediation::AddListener(l);
    AdMediation::ShowInterstitial();
    EXPECT_TRUE(AdMediation::isShowingAd());
    EXPECT_EQ(opened, 0);
    Frame();
    EXPECT_EQ(opened, 1);
}

// An ad object goes (and removes its listener) while an event is being dispatched: it hears
// nothing more, so nothing calls into what is gone.
TEST_F(AdMediationTest, AListenerRemovedDuringAnEventIsNotCalledForIt) {
    AdMediation::Settings settings;
    settings.loadDelaySeconds = 0;
    Start(settings);
    int second = 0;
    int secondId = 0;
    AdMediation::Listener first;
    first.onInterstitialReady = [&] { AdMediation::RemoveListener(secondId); };
    AdMediation::AddListener(first);
    AdMediation::Listener removed;
    removed.onInterstitialReady = [&] { ++second; };
    secondId = AdMediation::AddListener(removed);
    AdMediation::LoadInterstitial();
    Frame();
    Frame();
    EXPECT_TRUE(AdMediation::IsInterstitialReady());
    EXPECT_EQ(second, 0);
}

TEST_F(AdMediationTest, FailedLoadsComeBackWithAGrowingBackoffThatAnExplicitLoadReplaces) {
    AdMediation::Settings settings;
    settings.loadDelaySeconds = 0;
    settings.noFill = true;
    Start(settings);
    std::vector<int> codes;
    AdMediation::Listener l;
    l.onBannerLoadFailed = [&](const AdMediation::Error& e) { codes.push_back(e.code); };
    AdMediation::AddListener(l);
    AdMediation::LoadBanner();
    Run(36);
    // The SDK's own reloads: 5 s after the first failure, then 10 s, then 20 s.
    const std::vector<nlohmann::json> requests = Events("banner", "load_requested");
    ASSERT_EQ(requests.size(), 4u);
    const double expected[] = {0, 5, 15, 35};
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_NEAR(requests[i]["t"].get<double>(), expected[i], 0.05) << "request " << i;
    }
    EXPECT_EQ(codes, std::vector<int>(4, AdMediation::kNoFill));

    // A game retry during the back-off loads at once and takes the automatic reload's place:
    // no second load lands on top of it.
    Run(3);
    AdMediation::LoadBanner();
    Run(0.1);
    EXPECT_EQ(Events("banner", "load_requested").size(), 5u);
    settings.noFill = false;
    AdMediation::Configure(settings);
    AdMediation::LoadBanner();
    Run(70);
    EXPECT_EQ(Events("banner", "load_requested").size(), 6u)
        << "the retry's success ends the reloads";
    EXPECT_EQ(Events("banner", "loaded").size(), 1u);
}

TEST_F(AdMediationTest, AShownAdHoldsTheTimeScaleAndTakesEveryTouchUntilItsCloseIsTapped) {
    AdMediation::Settings settings;
    settings.loadDelaySeconds = 0;
    settings.interstitialSeconds = 2;
    Start(settings);
    AdMediation::LoadInterstitial();
    Frame();
    ASSERT_TRUE(AdMediation::IsInterstitialReady());
    Time::SetTimeScale(0.5f);
    Frame();
    AdMediation::ShowInterstitial("Level_End");
    Frame();
    EXPECT_EQ(Time::timeScale(), 0);
    const std::optional<Vector2> close = AdMediation::closeButtonCenter();
    ASSERT_TRUE(close);
    EXPECT_FALSE(EventSystem::RaycastAll({270, 900}).empty()) << "the ad covers the screen";

    // The game's own pause ends meanwhile: the ad keeps it paused and remembers the new scale.
    Time::SetTimeScale(1);
    Frame();
    EXPECT_EQ(Time::timeScale(), 0);
    Tap(*close);
    EXPECT_TRUE(AdMediation::isShowingAd()) << "no closing during the countdown";
    Run(2);
    EXPECT_TRUE(AdMediation::canClose());
    Tap(*close);
    EXPECT_FALSE(AdMediation::isShowingAd());
    EXPECT_EQ(Time::timeScale(), 1);
    Frame();
    EXPECT_EQ(scene_.Find("AdOverlay"), nullptr);
    EXPECT_TRUE(EventSystem::RaycastAll({270, 900}).empty()) << "touches reach the game again";
    const std::vector<nlohmann::json> shown = Events("interstitial", "shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["placement"], "Level_End");
    EXPECT_EQ(Events("interstitial", "closed").size(), 1u);
}

TEST_F(AdMediationTest, ABadSettingsFileIsOneErrorAndTheDefaults) {
    struct Case {
        const char* text;
        const char* error;  // part of the one error line; null: the file is good
    };
    const Case cases[] = {
        {R"({"loadDelaySeconds": 0.25, "failShow": true, "eventLog": "ads.jsonl"})", nullptr},
        {"{not json", "ad_mediation.json"},
        {R"({"noFil": true})", "unknown member \"noFil\""},
        {R"({"rewardedSeconds": -1})", "expected a number of seconds >= 0"},
        {R"({"failLoad": "yes"})", "/failLoad"},
    };
    const fs::path file = dir_ / "ad_mediation.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(file) << c.text;
        LogCapture log;
        const AdMediation::Settings s = AdMediation::LoadSettings(file);
        if (!c.error) {
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
            EXPECT_DOUBLE_EQ(s.loadDelaySeconds, 0.25);
            EXPECT_TRUE(s.failShow);
            EXPECT_EQ(s.eventLog, "ads.jsonl");
            continue;
        }
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.error));
        EXPECT_FALSE(s.failShow || s.failLoad || s.noFill);
        EXPECT_DOUBLE_EQ(s.rewardedSeconds, AdMediation::Settings{}.rewardedSeconds);
    }

    AdMediation::Settings s;
    std::string error;
    EXPECT_TRUE(AdMediation::ApplyFailures("no-fill,show", &s, &error));
    EXPECT_TRUE(s.noFill && s.failShow && !s.failLoad);
    EXPECT_FALSE(AdMediation::ApplyFailures("show,crash", &s, &error));
    EXPECT_NE(error.find("'crash'"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
