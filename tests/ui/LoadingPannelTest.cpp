// The loading screen: the bar holds at 0.5 while a scene loaded at once waits for the ad
// facade, then fills to 1 over 0.2 s and the game scene replaces the loading scene; the game
// scene stays out until then; an ad service that never gets ready costs a bounded wait and one
// warning; the game scene's video pacing takes the group fixed behind the loading screen; the
// tester's A/B group is stored and entered, bad text changes nothing.
#include <gtest/gtest.h>

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "economy/GoldManager.h"
#include "platform/foundation/Log.h"
#include "platform/services/Prefs.h"
#include "platform/services/PublisherSdk.h"
#include "ui/ChooseTestVersionPanel.h"
#include "ui/LoadingFixture.h"
#include "ui/TypingField.h"

namespace loadingtest {
namespace {

TEST_F(LoadingTest, ALoadedSceneWaitsAtHalfForTheAdsThenFillsAndActivates) {
    Build(/*readySeconds=*/3.0);
    Seconds(0.25);
    EXPECT_NEAR(Fill(), 0.25f, 0.03f) << "the first half fills over 0.5 s";
    Seconds(0.5);  // the game scene is read at once: its progress is at the held 0.9 already
    ASSERT_TRUE(loading()->load());
    EXPECT_FLOAT_EQ(loading()->load()->progress(), engine::SceneLoader::kHeldProgress);
    for (double t = 0.75; t < 2.5; t += 0.5) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(Fill(), 0.5f);
        EXPECT_FALSE(GameActive()) << "not before the ad facade is ready";
        Seconds(0.5);
    }
    Seconds(0.35);  // ready at 3 s
    ASSERT_TRUE(VeltraSolution::Instance()->isReady);
    EXPECT_GT(Fill(), 0.5f);
    EXPECT_LT(Fill(), 1.0f) << "it fills over 0.2 s, not at once";
    EXPECT_FALSE(GameActive());
    Seconds(0.2);
    EXPECT_TRUE(GameActive());
    EXPECT_EQ(loading(), nullptr) << "the loading scene is gone";
    EXPECT_TRUE(scene.Find("VeltraSolution")) << "the facade outlives the loading scene";
}

TEST_F(LoadingTest, ANeverReadyAdServiceIsWaitedForBoundedThenTheGameStarts) {
    engine::LogCapture log;
    Build(/*readySeconds=*/0, /*failStart=*/true);
    Seconds(4.5);
    EXPECT_FALSE(GameActive()) << "the ads get their few seconds";
    Seconds(2.0);
    EXPECT_TRUE(GameActive());
    EXPECT_FALSE(VeltraSolution::Instance()->isReady);
    EXPECT_EQ(log.Count("the ad service was not ready"), 1);
    Seconds(1.0);
    EXPECT_EQ(log.Count("the ad service was not ready"), 1) << "one line, not one a frame";
}

TEST_F(LoadingTest, TheTestVersionPanelStoresATypedGroupAndEnters) {
    struct Case {
        const char* typed;
        int storedGroup;  // -1: absent
        bool enters;
    };
    // The facade fixes group 0 on a first run; the tester's choice replaces it.
    const Case cases[] = {{"2", 2, true},   {"", 0, true},   {"x", 0, false},
                          {"2a", 0, false}, {"7", 0, false}, {"-1", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        Build(/*readySeconds=*/0, /*failStart=*/false, /*chooseVer=*/true);
        Seconds(1.5);
        auto* chooser =
            dynamic_cast<ChooseTestVersionPanel*>(UIManager::FindPanel("ChooseTestVersionPanel"));
        ASSERT_TRUE(chooser);
        ASSERT_TRUE(chooser->isShowIng) << "shown once the bar is full";
        EXPECT_FALSE(GameActive()) << "the game waits for the tester";
        chooser->TestField()->SetText(c.typed);
        engine::Input::BeginFrame();
        engine::Input::KeyDownEvent(engine::KeyCode::KeypadEnter);
        Step();
        Frames(2);
        EXPECT_EQ(engine::Prefs::GetInt("NoTouchInterstitials", -1), c.storedGroup);
        EXPECT_EQ(GameActive(), c.enters);
        if (c.enters) {
            EXPECT_EQ(VeltraSolution::Instance()->Gameplay7, c.storedGroup);
        } else {
            EXPECT_TRUE(chooser->isShowIng) << "bad text leaves the panel open";
        }
    }
}

TEST_F(LoadingTest, TheGameScenesVideoManagerTakesTheGroupAndAdsFixedBehindTheLoadingScreen) {
    Build(/*readySeconds=*/0, /*failStart=*/false, /*chooseVer=*/false, /*remoteGroup=*/2);
    Seconds(2.5);  // the first rewarded video has loaded too
    ASSERT_TRUE(GameActive());
    ASSERT_EQ(scene.FindObjectsOfType<VideoManager>(true).size(), 1u);
    VideoManager* video = scene.FindObjectOfType<VideoManager>();
    ASSERT_EQ(video->transform().root().gameObject().name(), "GameRoot");
    EXPECT_EQ(video->_Gameplay7, 2) << "the group was fixed before this manager existed";
    EXPECT_EQ(video->isHaveRewardedAds, engine::AdMediation::IsRewardedVideoAvailable());
}

TEST_F(LoadingTest, TheShippedStartLeavesOneOfEachManagerTheGameScenesOwn) {
    Build(/*readySeconds=*/0);
    scene.Clear();
    engine::SceneLoader::Reset();
    auto start = engine::Resources::Load<engine::Template>("Scenes/Loading");
    ASSERT_TRUE(start);
    start->Instantiate();
    for (int i = 0; i < 300 && !scene.Find("Game"); ++i) Frames(1);
    ASSERT_TRUE(scene.Find("Game")) << "the game scene came in";
    EXPECT_EQ(scene.FindObjectsOfType<VideoManager>(true).size(), 1u);
    EXPECT_EQ(scene.FindObjectsOfType<GoldManager>(true).size(), 1u);
    EXPECT_EQ(VideoManager::KelInstance()->transform().root().gameObject().name(), "Game")
        << "the game scene's own";
    EXPECT_TRUE(GoldManager::KelInstance()->inGameDebug) << "the game scene's, with its console";
    EXPECT_EQ(VideoManager::KelInstance()->_Gameplay7,
              engine::Prefs::GetInt("NoTouchInterstitials", -1));
}

TEST(ChooseTestVersionPanel, ParsesAWholeGroupNumberOnly) {
    EXPECT_EQ(ChooseTestVersionPanel::ParseGroup("0"), 0);
    EXPECT_EQ(ChooseTestVersionPanel::ParseGroup("3"), 3);
    for (const char* bad : {"", " 1", "1 ", "4", "1.0", "+1", "99999999999"}) {
        EXPECT_EQ(ChooseTestVersionPanel::ParseGroup(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace loadingtest
