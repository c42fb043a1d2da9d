// The fail screen in the shipped game scene, with the ad stand-in: what opening it sends, the
// order in which its buttons open, "Try again", the skip for a rewarded video that pays or does
// not, and where the video button hops on each screen shape.
#include "economy/FailPannel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdsFlowFixture.h"
#include "ads/VideoManager.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "platform/math/Vector3.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/RectTransform.h"

namespace {

using flowtest::Notice;
using NoticeList = std::vector<Notice>;

class FailPannelTest : public adstest::AdsFlowTest {
protected:
    // A case of a table starts afresh, in an empty data directory.
    void Restart() {
        // The game scene's objects outlive a scene change; this one ends with the case.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        TearDown();
        std::filesystem::remove_all(data_.Path());
        std::filesystem::create_directories(data_.Path());
        SetUp();
    }
    // Level 4: past the tutorial hints, and interstitials are due from it on.
    void StartAtLevel4() {
        SaveKeys::Level.Write(4);
        InstantiateScene("Scenes/Game");
        LanguageManager::KelInstance()->language = LanguageManager::Language::English;
        AdFrames(45);
        ASSERT_TRUE(VeltraSolution::Instance()->isReady);
        ASSERT_TRUE(levels().currentLevel);
    }
    // The heroine is beaten; the screen opens a second later.
    void Lose() {
        game().SetGameOver(true, false);
        RunSeconds(1.1);
        ASSERT_TRUE(screen().isShowIng);
    }
    FailPannel& screen() { return *FailPannel::Panel(); }
    static engine::Vector2 Centre(engine::Component& c) {
        engine::Vector3 corners[4];
        c.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    static engine::Vector2 Anchored(engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

TEST_F(FailPannelTest, OpeningSendsTheFailedNoticeOnceThenOpensTheButtonsInTurn) {
    StartAtLevel4();
    video().isInGaming = true;
    Lose();
    engine::Button* skip = screen().VideoButtonBtn();
    engine::Button* tryAgain = screen().TryAgainButtonBtn();
    ASSERT_TRUE(skip && tryAgain);
    EXPECT_EQ(screen().SkipText()->text(), "SKIP");
    EXPECT_EQ(screen().TryAgainButtonText()->text(), "Try again");
    EXPECT_EQ(screen().FailTextText()->text(), "FAILED");
    EXPECT_FALSE(levels().Playing);
    EXPECT_FALSE(skip->interactable()) << "nothing takes taps while the screen comes in";
    EXPECT_FALSE(tryAgain->interactable());

    RunSeconds(0.6);  // the backdrop's fade, then the growth of the logo and the video button
    EXPECT_TRUE(video().isHaveRewardedAds) << "the stand-in has loaded a video by now";
    EXPECT_TRUE(skip->interactable());
    EXPECT_TRUE(tryAgain->interactable());
    EXPECT_NEAR(screen().BGImg()->color().a, FailPannel::kBackdropAlpha, 1e-4);
    EXPECT_FLOAT_EQ(tryAgain->transform().localScale().x, 0) << "it grows in 2 s later";
    EXPECT_TRUE(video().isInGaming);

    RunSeconds(2.2);
    EXPECT_FLOAT_EQ(tryAgain->transform().localScale().x, 1);
    EXPECT_FALSE(video().isInGaming) << "the idle interstitial may count again";
    EXPECT_EQ(Notices(), (NoticeList{{"level_started", 4}, {"level_failed", 4}}));
}

TEST_F(FailPannelTest, ASkipButtonGreyedForWantOfAVideoLightsUpWhenOneArrives) {
    adSettings.noFill = true;
    engine::AdMediation::Configure(adSettings);
    StartAtLevel4();
    Lose();
    RunSeconds(3);
    engine::Button* skip = screen().VideoButtonBtn();
    ASSERT_FALSE(video().isHaveRewardedAds);
    EXPECT_FALSE(skip->interactable());
    EXPECT_TRUE(screen().TryAgainButtonBtn()->interactable()) << "retrying always works";

    video().isHaveRewardedAds = true;  // as the next refresh would find it
    AdStep();
    EXPECT_TRUE(skip->interactable());
    // And it hops, as it would have had the video been there from the start.
    float highest = Anchored(*skip).y;
    for (int i = 0; i < 30; ++i) {
        video().isHaveRewardedAds = true;
        AdStep();
        highest = std::max(highest, Anchored(*skip).y);
    }
    EXPECT_GT(highest, screen().videoButtonPos.y + 10);
}

TEST_F(FailPannelTest, TryAgainRebuildsTheSameLevel) {
    StartAtLevel4();
    const LevelBehaviour* lost = levels().currentLevel.Get();
    game().currentLevelAward = 60;
    Lose();
    RunSeconds(3);
    Tap(Centre(*screen().TryAgainButtonBtn()));
    AdFrames(1);
    EXPECT_FALSE(screen().isShowIng);
    EXPECT_FALSE(screen().VideoButtonBtn()->interactable());
    EXPECT_FALSE(screen().TryAgainButtonBtn()->interactable());
    EXPECT_EQ(levels().levelNumber(), 4);
    ASSERT_TRUE(levels().currentLevel);
    EXPECT_NE(levels().currentLevel.Get(), lost) << "a new copy of the level";
    EXPECT_FALSE(game().GetGameOver());
    EXPECT_EQ(game().currentLevelAward, 60) << "the award waits for a win";
    EXPECT_EQ(Notices(),
              (NoticeList{{"level_started", 4}, {"level_failed", 4}, {"level_started", 4}}));
}

// The player taps the skip button and either watches the video to its end or closes it early.
TEST_F(FailPannelTest, ASkipVideoThatPaysCompletesTheLevelAndOneThatDoesNotChangesNothing) {
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to the end" : "closed early");
        Restart();
        StartAtLevel4();
        game().currentLevelAward = 60;
        const int coins = game().coinNum();
        Lose();
        RunSeconds(3);
        const LevelBehaviour* lost = levels().currentLevel.Get();
        Tap(Centre(*screen().VideoButtonBtn()));
        ASSERT_TRUE(engine::AdMediation::isShowingAd());
        RunSeconds(watched ? 3.2 : 1.0);
        Tap(*engine::AdMediation::closeButtonCenter());
        RunSeconds(0.5);
        ASSERT_FALSE(engine::AdMediation::isShowingAd());

        EXPECT_EQ(game().coinNum(), coins) << "a skip pays no coins";
        EXPECT_EQ(game().currentLevelAward, 60) << "the award waits for the next win";
        if (watched) {
            EXPECT_FALSE(screen().isShowIng);
            EXPECT_EQ(SaveKeys::Level.Read(), 5);
            EXPECT_NE(levels().currentLevel.Get(), lost);
            EXPECT_EQ(Notices(), (NoticeList{{"level_started", 4},
                                             {"level_failed", 4},
                                             {"level_completed", 4},
                                             {"level_started", 5}}));
            continue;
        }
        EXPECT_TRUE(screen().isShowIng);
        EXPECT_EQ(SaveKeys::Level.Read(), 4);
        EXPECT_EQ(levels().currentLevel.Get(), lost);
        EXPECT_EQ(Notices(), (NoticeList{{"level_started", 4}, {"level_failed", 4}}));
        // Both buttons still work: "Try again" brings the level back.
        EXPECT_TRUE(screen().VideoButtonBtn()->IsInteractable());
        ASSERT_TRUE(screen().TryAgainButtonBtn()->IsInteractable());
        Tap(Centre(*screen().TryAgainButtonBtn()));
        AdFrames(1);
        EXPECT_FALSE(screen().isShowIng);
        EXPECT_EQ(Notices().back(), (Notice{"level_started", 4}));
    }
}

// A wide screen (less than 1.4 times as tall as wide) hops the video button around (0, -155)
// with a smaller logo; the other shapes keep the authored (0, -305).
TEST_F(FailPannelTest, TheVideoButtonHopsAroundThePlaceOfTheScreenShape) {
    const struct {
        float type;
        engine::Vector2 rest;
        float logo;
    } cases[] = {{1, {0, -155}, 0.7f}, {-1, {0, -305}, 1}, {0, {0, -305}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("screen class " + std::to_string(static_cast<int>(c.type)));
        Restart();
        StartAtLevel4();
        game().adaptiveType = c.type;
        Lose();
        RunSeconds(0.45);  // the entry is over; the first hop begins
        engine::Button* skip = screen().VideoButtonBtn();
        ASSERT_TRUE(skip->interactable());
        float lowest = Anchored(*skip).y;
        float highest = lowest;
        for (int i = 0; i < 90; ++i) {
            AdFrames(1);
            EXPECT_FLOAT_EQ(Anchored(*skip).x, c.rest.x);
            lowest = std::min(lowest, Anchored(*skip).y);
            highest = std::max(highest, Anchored(*skip).y);
        }
        EXPECT_NEAR(lowest, c.rest.y, 0.5f);
        EXPECT_NEAR(highest, c.rest.y + 20, 0.5f);
        EXPECT_FLOAT_EQ(screen().LogoImg()->transform().localScale().x, c.logo);
    }
}

}  // namespace
