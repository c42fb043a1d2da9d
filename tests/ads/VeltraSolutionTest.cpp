// VeltraSolution: the A/B group fixed on the first run stays on later runs whatever the remote
// value says; failed interstitial loads are retried every 3 s, one load at a time, until one
// loads; a second show before the next interstitial has loaded changes nothing; the ad test
// screen's buttons follow the loads.
#include "ads/VeltraSolution.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdsFlowFixture.h"
#include "ads/InterAd.h"
#include "ads/Test.h"
#include "platform/foundation/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace adstest {
namespace {

using engine::AdMediation;

class VeltraSolutionTest : public AdsFlowTest {
protected:
    /// A run of the game: a fresh scene and SDKs over the same save, the remote value given.
    void NewRun(std::optional<int> remote) {
        if (started_) {
            engine::AdMediation::Reset();
            ReleaseKeptObjects();
            scene.Clear();
            engine::Prefs::Close();
        }
        started_ = true;
        engine::AdMediation::Configure(adSettings);
        sdkSettings.remoteConfig.clear();
        if (remote) sdkSettings.remoteConfig["NoTouchInterstitials"] = *remote;
        engine::PublisherSdk::Reset();
        engine::PublisherSdk::Configure(sdkSettings);
        engine::PublisherSdk::Start();
        BuildAndStart();
    }
    bool started_ = false;
};

TEST_F(VeltraSolutionTest, TheGroupOfTheFirstRunStaysOnLaterRunsWhateverTheRemoteSays) {
    struct Run {
        std::optional<int> remote;
        int group;
        const char* label;
    };
    const Run runs[] = {{2, 2, "C"}, {3, 2, "C"}, {std::nullopt, 2, "C"}, {0, 2, "C"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.remote ? std::to_string(*r.remote) : "no remote value");
        engine::LogCapture log;
        NewRun(r.remote);
        EXPECT_EQ(engine::Prefs::GetInt("NoTouchInterstitials", -1), r.group);
        EXPECT_EQ(VeltraSolution::Instance()->Gameplay7, r.group);
        EXPECT_EQ(video()._Gameplay7, r.group);
        EXPECT_EQ(video().noOperationTimeToShowAdsTime(), 10.0f);
        EXPECT_EQ(engine::Analytics::customDimension(1), std::optional<std::string>(r.label));
        EXPECT_EQ(log.Count("NoTouchInterstitials==>" + std::to_string(r.group)), 1);
    }
}

TEST_F(VeltraSolutionTest, WithoutARemoteValueAFirstRunIsGroupZeroWithNoIdleInterstitial) {
    NewRun(std::nullopt);
    EXPECT_EQ(engine::Prefs::GetInt("NoTouchInterstitials", -1), 0);
    EXPECT_EQ(engine::Analytics::customDimension(1), std::optional<std::string>("A"));
}

TEST_F(VeltraSolutionTest, AFailedInterstitialLoadIsRetriedEveryThreeSecondsOneLoadAtATime) {
    adSettings.failLoad = true;
    NewRun(std::nullopt);
    RunSeconds(9);  // 9.75 s since the start
    EXPECT_FALSE(video().isHaveInterstitialAds);
    EXPECT_FALSE(VeltraSolution::Instance()->IsLoadedInterSucc());
    // Load at 0 fails at 0.5 s, the retries go out 3 s after each failure: 3.5, 7.0.
    const auto requests = AdEvents("interstitial", "load_requested");
    const auto failures = AdEvents("interstitial", "load_failed");
    ASSERT_EQ(requests.size(), 3u);
    ASSERT_EQ(failures.size(), 3u);
    for (size_t i = 1; i < requests.size(); ++i) {
        const double gap = requests[i]["t"].get<double>() - failures[i - 1]["t"].get<double>();
        EXPECT_NEAR(gap, 3.0, 0.05) << "retry " << i;
        EXPECT_GT(requests[i]["t"].get<double>(), failures[i - 1]["t"].get<double>())
            << "never a second load while one runs";
    }
    // The network comes back: the next retry loads and the video manager learns of it.
    adSettings.failLoad = false;
    AdMediation::Configure(adSettings);
    RunSeconds(4);
    EXPECT_TRUE(VeltraSolution::Instance()->IsLoadedInterSucc());
    EXPECT_TRUE(video().isHaveInterstitialAds);
    EXPECT_EQ(AdEvents("interstitial", "loaded").size(), 1u);
}

TEST_F(VeltraSolutionTest, ASecondShowBeforeTheNextHasLoadedOnlyAsksTheSdkAgain) {
    NewRun(std::nullopt);
    VeltraSolution* facade = VeltraSolution::Instance();
    ASSERT_TRUE(AdMediation::IsInterstitialReady());
    facade->ShowInter();
    EXPECT_FALSE(video().isHaveInterstitialAds) << "the shown one is used up";
    RunSeconds(2.1);
    AdMediation::Close();
    AdFrames(1);
    facade->ShowInter();  // the next one is still loading
    AdFrames(2);
    EXPECT_FALSE(AdMediation::isShowingAd());
    EXPECT_EQ(AdEvents("interstitial", "show_failed").size(), 1u);
    RunSeconds(1);
    EXPECT_TRUE(video().isHaveInterstitialAds) << "the reload after the close still lands";
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// The ad test screen follows the facade's hooks: its buttons are on only while the ad they
// show can be shown, and the interstitial button shows one (off again until the next loads).
TEST_F(VeltraSolutionTest, TheTestScreenButtonsFollowTheLoadsAndShowTheirAds) {
    adSettings.loadDelaySeconds = 1;
    NewRun(std::nullopt);  // 0.75 s: nothing has loaded yet
    engine::SceneObject* root = scene.CreateObject("AdTestCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = scene.CreateObject("Test", &root->transform());
    panel->SetActive(false);
    panel->AddComponent<engine::RectTransform>();
    std::vector<engine::Button*> buttons;
    for (const char* name : {"btn_Banner", "btn_HideBanner", "btn_Inter", "btn_Reward"}) {
        engine::SceneObject* b = scene.CreateObject(name, &panel->transform());
        b->AddComponent<engine::RectTransform>();
        b->AddComponent<engine::Image>();
        buttons.push_back(b->AddComponent<engine::Button>());
    }
    // Inside a test body the bare name is GoogleTest's base class.
    ::Test* screen = panel->AddComponent<::Test>();
    panel->SetActive(true);
    AdFrames(1);
    for (engine::Button* b : buttons) EXPECT_FALSE(b->interactable()) << b->gameObject().name();
    RunSeconds(0.5);
    for (engine::Button* b : buttons) EXPECT_TRUE(b->interactable()) << b->gameObject().name();

    buttons[2]->Press();
    EXPECT_TRUE(AdMediation::isShowingAd());
    EXPECT_FALSE(buttons[2]->interactable()) << "the interstitial is used up";
    RunSeconds(2.1);
    AdMediation::Close();
    RunSeconds(0.5);
    EXPECT_FALSE(buttons[2]->interactable()) << "the next one is still loading";
    RunSeconds(1);
    EXPECT_TRUE(buttons[2]->interactable());

    buttons[1]->Press();
    EXPECT_FALSE(AdMediation::isBannerVisible());
    buttons[0]->Press();
    EXPECT_TRUE(AdMediation::isBannerVisible());
    (void)screen;
}

}  // namespace
}  // namespace adstest
