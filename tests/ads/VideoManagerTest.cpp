// VideoManager: a rewarded video through every way it can go wrong pays at most once, only
// after a full watch, and never leaves the screen blocked; over random runs of levels, wins,
// losses, play and idle menus the interstitial pacing always holds.
#include "ads/VideoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ads/AdsFlowFixture.h"
#include "economy/GoldManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"

namespace adstest {
namespace {

using engine::AdMediation;

// What the player does once the video is up.
enum class Watch {
    ToTheEnd,       // watches until it has paid, then taps close
    SkipsEarly,     // taps close after 1 s
    GoesAway,       // 1 s, then the app spends a minute in the background, then to the end
    TapsCloseTwice  // to the end, then close twice
};

struct RewardCase {
    const char* name;
    void (*inject)(AdMediation::Settings&);
    bool askBeforeLoaded;
    Watch watch;
    int paid;
};

class RewardedVideoTest : public AdsFlowTest {
protected:
    void Play(const RewardCase& c) {
        int paid = 0;
        float intervalAtShow = 0;
        BuildScene({AddLevel("a", "Meadow_1")});
        AdFrames(c.askBeforeLoaded ? 2 : 45);
        ASSERT_TRUE(VeltraSolution::Instance()->isReady);
        video().nowInterval = 15;
        intervalAtShow = video().nowInterval;
        video().PlayRewardedAds("End_Level_Combo", CallBack<>(levels(), [&] { ++paid; }));
        AdStep();
        if (AdMediation::isShowingAd()) {
            EXPECT_EQ(engine::Time::timeScale(), 0) << "the game waits under the video";
            const engine::Vector2 close = *AdMediation::closeButtonCenter();
            switch (c.watch) {
                case Watch::ToTheEnd:
                    RunSeconds(3.2);
                    Tap(close);
                    break;
                case Watch::SkipsEarly:
                    RunSeconds(1);
                    Tap(close);
                    break;
                case Watch::GoesAway:
                    RunSeconds(1);
                    // No frames while away: the next frame comes a minute later.
                    scene.Tick(60);
                    engine::AdMediation::Update();
                    EXPECT_FALSE(AdMediation::watchedToEnd()) << "time away is not watched";
                    EXPECT_EQ(paid, 0);
                    RunSeconds(2.2);
                    Tap(close);
                    break;
                case Watch::TapsCloseTwice:
                    RunSeconds(3.2);
                    Tap(close);
                    Tap(close);
                    break;
            }
        }
        RunSeconds(0.5);
        EXPECT_EQ(paid, c.paid);
        EXPECT_FALSE(AdMediation::isShowingAd());
        EXPECT_EQ(scene.Find("AdOverlay"), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1) << "play goes on";
        EXPECT_TRUE(engine::EventSystem::RaycastAll({270, 600}).empty())
            << "touches reach the game again";
        // A paid video counts as an interstitial for pacing; one that did not pay does not.
        if (c.paid) {
            EXPECT_LT(video().nowInterval, 1.0f);
        } else {
            EXPECT_GE(video().nowInterval, intervalAtShow);
        }
    }
};

TEST_F(RewardedVideoTest, PaysAtMostOnceOnlyAfterAFullWatchAndNeverLeavesTheScreenBlocked) {
    const RewardCase cases[] = {
        {"watched to the end", nullptr, false, Watch::ToTheEnd, 1},
        {"not loaded yet", nullptr, true, Watch::ToTheEnd, 0},
        {"load fails", [](AdMediation::Settings& s) { s.failLoad = true; }, false, Watch::ToTheEnd,
         0},
        {"no fill", [](AdMediation::Settings& s) { s.noFill = true; }, false, Watch::ToTheEnd, 0},
        {"show fails", [](AdMediation::Settings& s) { s.failShow = true; }, false, Watch::ToTheEnd,
         0},
        {"closed early by the player", nullptr, false, Watch::SkipsEarly, 0},
        {"closes itself early", [](AdMediation::Settings& s) { s.closeEarly = true; }, false,
         Watch::ToTheEnd, 0},
        {"the paid callback comes twice", [](AdMediation::Settings& s) { s.rewardTwice = true; },
         false, Watch::TapsCloseTwice, 1},
        {"the app goes to the background mid-video", nullptr, false, Watch::GoesAway, 1},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        if (c.inject) c.inject(adSettings);
        AdMediation::Configure(adSettings);
        Play(c);
        if (HasFatalFailure()) return;
    }
}

TEST_F(RewardedVideoTest, GoldModePaysAtOnceAndShowsNoAd) {
    SaveKeys::isGold.Write(true);
    BuildAndStart();
    int paid = 0;
    engine::LogCapture log;
    video().PlayRewardedAds("Skip_Level", CallBack<>(levels(), [&] { ++paid; }));
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.Contains("placementName=Skip_Level"));
    EXPECT_FALSE(AdMediation::isShowingAd());
    RunSeconds(25);
    levels().LevelCompleted();
    AdFrames(2);
    SaveKeys::Level.Write(9);
    levels().ShowLevelAndAds();
    EXPECT_FALSE(AdMediation::isShowingAd()) << "no interstitial in gold mode";
    EXPECT_FALSE(AdMediation::isBannerVisible()) << "no banner in gold mode";
}

// --- interstitial pacing ------------------------------------------------------------------------

struct Show {
    double t;  // real seconds
    int savedLevel;
    bool gold;
};

class PacingTest : public AdsFlowTest {
protected:
    // After anything that may show an interstitial: note a new one, close one that may close.
    void Watch() {
        const bool up = AdMediation::isShowingAd();
        if (up && !wasUp_) {
            shows_.push_back(
                {engine::Time::unscaledTime(), SaveKeys::Level.Read(), SaveKeys::isGold.Read()});
        }
        wasUp_ = up;
        if (up && AdMediation::canClose()) {
            AdMediation::Close();
            wasUp_ = false;
        }
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            AdFrames(1);
            Watch();
        }
    }
    void TapWatched(engine::Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        AdStep();
        Watch();
        engine::Input::BeginFrame();
        engine::Input::PointerUp(at.x, at.y);
        AdStep();
        Watch();
    }
    void EndLevel(bool won) {
        if (won) {
            levels().LevelCompleted();
        } else {
            levels().LevelFailed();
        }
        Seconds(0.1);  // the publisher's continuation
        levels().ShowLevelAndAds();
        Watch();
    }

    std::vector<Show> shows_;
    bool wasUp_ = false;
};

TEST_F(PacingTest, RandomRunsNeverShowTwoInterstitialsWithinTheGapBeforeLevelFourOrInGoldMode) {
    size_t total = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        shows_.clear();
        wasUp_ = false;
        // The A/B group comes from the remote value on the first run: idle times of 0 to 15 s.
        sdkSettings.remoteConfig["NoTouchInterstitials"] = static_cast<int>(seed % 4);
        engine::PublisherSdk::Reset();
        engine::PublisherSdk::Configure(sdkSettings);
        engine::PublisherSdk::Start();
        BuildAndStart();
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
        for (int step = 0; step < 60; ++step) {
            const int what = static_cast<int>(random() % 5);
            if (chance(8)) GoldManager::KelInstance()->SwitchGoldMode();
            if (what == 0) {
                EndLevel(true);
            } else if (what == 1) {
                EndLevel(!chance(50));
            } else if (what == 2) {
                // On a menu or before the first tap: the idle rule runs.
                video().isInGaming = false;
                Seconds(1 + random() % 16);
            } else if (what == 3) {
                video().isInGaming = true;
                Seconds(2 + random() % 12);
            } else {
                TapWatched({270, 500});
            }
        }
        for (size_t i = 0; i < shows_.size(); ++i) {
            SCOPED_TRACE("interstitial " + std::to_string(i));
            EXPECT_GE(shows_[i].savedLevel, 4);
            EXPECT_FALSE(shows_[i].gold);
            const double since = i == 0 ? shows_[i].t : shows_[i].t - shows_[i - 1].t;
            EXPECT_GE(since, 20.0 - 1e-3);
        }
        total += shows_.size();
        GoldManager::KelInstance()->SetIsGoldOpen(false);
    }
    EXPECT_GT(total, 6u) << "the runs must have shown interstitials to prove anything";
}

TEST_F(PacingTest, GroupTwoShowsAnIdleInterstitialAfterTenUntouchedSecondsAndATapRestartsTheCount) {
    sdkSettings.remoteConfig["NoTouchInterstitials"] = 2;
    engine::PublisherSdk::Reset();
    engine::PublisherSdk::Configure(sdkSettings);
    engine::PublisherSdk::Start();
    BuildAndStart();
    SaveKeys::Level.Write(4);
    video().isInGaming = true;
    Seconds(21);  // past the gap since start
    video().isInGaming = false;
    Seconds(8);
    TapWatched({270, 500});
    Seconds(9);
    EXPECT_TRUE(shows_.empty()) << "the tap restarted the count";
    Seconds(1.5);
    EXPECT_EQ(shows_.size(), 1u);
}

}  // namespace
}  // namespace adstest
