// The classic victory screen in the game scene: the video pays three times the award once and
// the lower button the plain award, a video that does not pay pays nothing, the web offer's
// levels (2, 12, 22 ...; free the first time), declining a web, and where closing leads: the
// skin collection screen, or the next level in the other variant and once no skin is left.
#include "economy/VictoryPannel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ads/GooglePlayInAppEvaluate.h"
#include "ads/VideoManager.h"
#include "economy/EndScreenFixture.h"
#include "economy/PanelState.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/PublisherSdk.h"
#include "skins/SkinDataManager.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

// By default level 7 brings neither a web offer nor a store review, and 60 coins stand for three
// kills at 20 each. Tests name just the fields they change; such initializers must follow the
// order of declaration, so moving a field can break them.
struct WinState {
    int savedLevel = 7;
    int award = 60;
    int progress = 0;
    bool gold = true;
    /// "isGetFirstNetSKin": the free first web is behind the player.
    bool firstWebGiven = true;
    int variant = 2;
};

class VictoryPannelTest : public EndScreenTest {
protected:
    /// The game scene over a store holding `s`, a level just won (the saved level already
    /// points past it) with `s.award` coins earned, the classic victory screen shown.
    VictoryPannel& Win(const WinState& s) {
        // The store is filled before the scene opens, so the managers start from these values. The
        // switches below belong to live objects and can only be set once the scene is there.
        ResetStore(s.savedLevel, s.progress, s.gold);
        SaveKeys::isGetFirstNetSKin.Write(s.firstWebGiven);
        OpenGameScene();
        // Set before the win is broadcast, so the listeners already find the classic screen
        // chosen.
        VideoManager::KelInstance()->isUseNewVictoryPanel = false;
        VideoManager::KelInstance()->ABCDEFG = s.variant;
        // The win is put together by hand instead of played: the award and the end of the game
        // must both be in place before the panel is shown, because its texts come from the award.
        game().currentLevelAward = s.award;
        game().gameOver = true;
        // The coin counter hears the win as well; with this screen there it pays nothing.
        EventManager::Broadcast(EventID::Celebrate);
        VictoryPannel::ShowPanel();
        return *VictoryPannel::Panel();
    }
    // Found by name, and null when there is no such panel, so callers check before using it.
    static UIPanel* Collection() { return UIManager::FindPanel("CollectSkinPanel"); }
};

TEST_F(VictoryPannelTest, EachButtonPaysItsAwardOnce) {
    struct Case {
        int award;
        bool byVideo;
        int paid;
    };
    // An award of 80 shows 4 kills (80 / 20) and pays 240 by video. The rows with 0 check that an
    // empty award still closes the screen.
    for (const Case c : {Case{60, true, 180}, Case{60, false, 60}, Case{80, true, 240},
                         Case{0, true, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.award) + (c.byVideo ? " by video" : " plain"));
        Fresh();
        VictoryPannel& panel = Win({.award = c.award});
        ASSERT_EQ(panel.panelState, PanelState::JustCoin);
        EXPECT_EQ(panel.CoinNumText()->text(), "x" + std::to_string(c.award));
        EXPECT_EQ(panel.KillEnemyNumText()->text(), "x" + std::to_string(c.award / 20));
        EXPECT_EQ(panel.VideoCoinNumText()->text(), std::to_string(c.award * 3));
        EXPECT_EQ(panel.GetItText()->text(), "CLAIM");
        EXPECT_EQ(panel.NextText()->text(), "No thanks");
        // After 1 s the lower button is still below half size, and after 3 s in all it has its
        // full scale.
        Seconds(1);
        EXPECT_LT(panel.NextBtn()->transform().localScale().x, 0.5f) << "held back for 2 s";
        Seconds(2);
        EXPECT_FLOAT_EQ(panel.NextBtn()->transform().localScale().x, 1.0f);
        engine::Button* button = c.byVideo ? panel.VideoNextBtn() : panel.NextBtn();
        button->Press();
        // The second press follows without a frame between, so the first has to lock the buttons
        // before it returns. A lock set a frame later would let the award be paid twice.
        button->Press();
        EXPECT_FALSE(panel.VideoNextBtn()->interactable());
        EXPECT_FALSE(panel.NextBtn()->interactable());
        Seconds(2);
        EXPECT_EQ(game().coinNum(), c.paid);
        EXPECT_EQ(SaveKeys::CoinNumber.Read(), c.paid);
        EXPECT_FALSE(panel.isShowIng);
        // The award is used up with the payment, so no later screen can find it and pay it again.
        // The four seconds below leave room for such a late payment to show.
        EXPECT_EQ(game().currentLevelAward, 0);
        Seconds(4);
        EXPECT_EQ(game().coinNum(), c.paid) << "nothing else pays this win";
    }
}

TEST_F(VictoryPannelTest, AVideoThatDoesNotPayPaysNothingAndLeavesTheScreenUsable) {
    // Without gold mode the upper button depends on a real video, which the helper below lights
    // but which will not pay.
    VictoryPannel& panel = Win({.gold = false});
    Seconds(3);
    ASSERT_TRUE(LightVideoThatWillNotPay(panel));
    panel.VideoNextBtn()->Press();
    Seconds(2);
    EXPECT_EQ(game().coinNum(), 0);
    EXPECT_TRUE(panel.isShowIng);
    // The failed video has to give the buttons back, or the player would be stuck on a screen that
    // can no longer be closed.
    ASSERT_TRUE(panel.NextBtn()->interactable());
    panel.NextBtn()->Press();
    Seconds(2);
    EXPECT_EQ(game().coinNum(), 60) << "the plain award still pays";
    EXPECT_FALSE(panel.isShowIng);
}

TEST_F(VictoryPannelTest, TheWebOfferComesOnLevelsTwoTwelveTwentyTwoWhileAWebSkinIsLeft) {
    struct Case {
        int level;
        bool allWebsOwned;
        bool offered;
    };
    for (const Case c : {Case{12, false, true}, Case{22, false, true}, Case{13, false, false},
                         Case{3, false, false}, Case{12, true, false}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        // Kept as a pointer because the branch below shows the panel a second time and looks it up
        // again.
        VictoryPannel* shown = &Win({.savedLevel = c.level});
        SkinDataManager* skins = SkinDataManager::KelInstance();
        // The skin records come with the scene, so the webs can only be given after Win has shown
        // the panel. By then it has already chosen its offer, so it is hidden and shown again to
        // choose with no web left.
        if (c.allWebsOwned) {
            for (const auto& web : skins->netSkinList) skins->GetNetSkin(web->netSkinName);
            VictoryPannel::HidePanel();
            // Hiding the victory screen can lead on to the collection screen, so that is put away
            // too. The award is then set again for the second showing.
            if (UIPanel* collection = Collection()) collection->Hide();
            shown = VictoryPannel::Panel();
            game().currentLevelAward = 60;
            VictoryPannel::ShowPanel();
        }
        VictoryPannel& panel = *shown;
        // Read before the press: once this web is owned, the same question no longer gives it as
        // an answer.
        const NetSkinName next = skins->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
        EXPECT_EQ(panel.panelState == PanelState::GetNetSkin, c.offered);
        EXPECT_EQ(Shown(panel.NetRect()), c.offered);
        if (!c.offered) {
            EXPECT_EQ(panel.panelState, PanelState::JustCoin);
            continue;
        }
        EXPECT_EQ(panel.GetItText()->text(), "GET IT");
        EXPECT_EQ(panel.VictoryTextText()->text(), "New Web!");
        EXPECT_EQ(panel.NextText()->text(), "lost it");
        EXPECT_TRUE(Shown(panel.VideoNextLogoImg()));
        EXPECT_FALSE(Shown(panel.VideoCoinNumText()));
        EXPECT_FALSE(Shown(panel.VideoCoinHintThreeImg()));
        Seconds(1);
        // The web is owned and worn as soon as the press returns, with no frame run. The wait
        // further down is only for the screen to close.
        panel.VideoNextBtn()->Press();
        EXPECT_TRUE(skins->FindNetSkin(next)->isGet);
        EXPECT_EQ(SaveManager::KelInstance()->netSkinName, next) << "the next shot wears it";
        EXPECT_EQ(game().coinNum(), 0) << "the web is the reward";
        Seconds(2);
        EXPECT_FALSE(panel.isShowIng);
    }
}

TEST_F(VictoryPannelTest, DecliningTheWebPassesItOver) {
    VictoryPannel& panel = Win({.savedLevel = 12});
    ASSERT_EQ(panel.panelState, PanelState::GetNetSkin);
    const NetSkinName offered =
        SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
    // Long enough for the lower button to have grown to full size.
    Seconds(3);
    panel.NextBtn()->Press();
    const auto record = SkinDataManager::KelInstance()->FindNetSkin(offered);
    // Declining leaves a mark of its own on the record, apart from ownership: `getHalf` is set
    // while `isGet` stays false. With no coins to fly, the screen closes within the press.
    EXPECT_TRUE(record->getHalf);
    EXPECT_FALSE(record->isGet);
    EXPECT_FALSE(panel.isShowIng);
    EXPECT_EQ(game().coinNum(), 0);
}

TEST_F(VictoryPannelTest, TheFirstRewardOnLevelTwoNeedsNoVideoAndHasNoLowerButton) {
    for (const bool webLeft : {true, false}) {
        SCOPED_TRACE(webLeft ? "a web skin left" : "no web skin left");
        Fresh();
        // No gold mode and no ad service: no video could ever be watched here.
        if (!webLeft) {
            // This first win only serves to get a scene whose web skins can all be given away. The
            // second Win below fills the store and opens the scene again, so the case relies on
            // the ownership lasting through that.
            Win({.savedLevel = 7, .gold = false});
            SkinDataManager* skins = SkinDataManager::KelInstance();
            for (const auto& web : skins->netSkinList) skins->GetNetSkin(web->netSkinName);
            VictoryPannel::HidePanel();
            if (UIPanel* collection = Collection()) collection->Hide();
        }
        VictoryPannel& panel = Win({.savedLevel = 2, .gold = false, .firstWebGiven = false});
        if (webLeft) {
            ASSERT_EQ(panel.panelState, PanelState::GetNetSkin);
            EXPECT_EQ(panel.GetItText()->text(), "Collect");
            EXPECT_FALSE(Shown(panel.VideoNextLogoImg()));
        } else {
            ASSERT_EQ(panel.panelState, PanelState::JustCoin);
        }
        // Well past the 2 s after which the lower button grows on other wins, so a scale still
        // near zero means that it is not coming at all.
        Seconds(5);
        EXPECT_TRUE(panel.VideoNextBtn()->interactable());
        EXPECT_LT(panel.NextBtn()->transform().localScale().x, 0.01f);
        const NetSkinName offered =
            SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
        panel.VideoNextBtn()->Press();
        // Written within the press, so the free reward is spent even before the screen has closed.
        EXPECT_TRUE(SaveKeys::isGetFirstNetSKin.Read());
        Seconds(2);
        EXPECT_FALSE(panel.isShowIng);
        if (webLeft) {
            EXPECT_TRUE(SkinDataManager::KelInstance()->FindNetSkin(offered)->isGet);
            EXPECT_EQ(game().coinNum(), 0);
        } else {
            // The default award of 60 is paid three times over, though no video was or could be
            // watched.
            EXPECT_EQ(game().coinNum(), 180) << "the triple award, at once";
        }
    }
}

TEST_F(VictoryPannelTest, ClosingLeadsToTheCollectionScreenOrInTheOtherVariantToTheNextLevel) {
    struct Case {
        int variant;
        bool allSpecialOwned;
        bool toCollection;
    };
    for (const Case c : {Case{2, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(std::to_string(c.variant) + (c.allSpecialOwned ? ", all owned" : ""));
        Fresh();
        VictoryPannel* shown = &Win({.variant = c.variant});
        // The panel was already shown by Win, so after the special skins are marked as owned it is
        // hidden and shown again, this time with none left to collect.
        if (c.allSpecialOwned) {
            SkinDataManager* skins = SkinDataManager::KelInstance();
            for (const auto& skin : skins->spiderSpecialSkinList) skin->isGet = true;
            VictoryPannel::HidePanel();
            if (UIPanel* collection = Collection()) collection->Hide();
            shown = VictoryPannel::Panel();
            VictoryPannel::ShowPanel();
        }
        VictoryPannel& panel = *shown;
        Seconds(3);
        // Counted just before the press, since hiding the panel above may already have started a
        // level. The press must then add exactly one start, or none when the collection screen
        // follows.
        const int starts = LevelStarts();
        panel.NextBtn()->Press();
        Seconds(2);
        EXPECT_FALSE(panel.isShowIng);
        ASSERT_NE(Collection(), nullptr);
        EXPECT_EQ(Collection()->isShowIng, c.toCollection);
        EXPECT_EQ(LevelStarts(), starts + (c.toCollection ? 0 : 1));
    }
}

TEST_F(VictoryPannelTest, TheStoreReviewIsAskedForAtSavedLevelsThreeAndTwenty) {
    // Each asked level is paired with the one after it, so a review that came at every level from
    // 3 or from 20 on would fail. No frame is run after the win: the request goes out as the
    // screen is shown.
    for (const auto& [level, asked] :
         {std::pair{3, true}, std::pair{4, false}, std::pair{20, true}, std::pair{21, false}}) {
        SCOPED_TRACE(level);
        Fresh();
        Win({.savedLevel = level});
        ASSERT_NE(GooglePlayInAppEvaluate::Instance(), nullptr);
        EXPECT_EQ(GooglePlayInAppEvaluate::Instance()->reviewRunning(), asked);
    }
}

TEST_F(VictoryPannelTest, TheOtherVariantGrowsTheBarItself) {
    VictoryPannel& panel = Win({.progress = 40, .variant = 3});
    EXPECT_EQ(panel.panelState, PanelState::CollectSpiderSkin);
    // The progress goes from 40 to 50 in the store before any frame has run, so what is saved does
    // not depend on the bar's animation. The label is checked only after a second.
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 50) << "saved as the screen shows";
    Seconds(1);
    EXPECT_EQ(panel.PercentageText()->text(), "50%");
    Seconds(2.5);
    EXPECT_FLOAT_EQ(panel.VideoNextBtn()->transform().localScale().x, 1.0f);
    EXPECT_EQ(panel.GetItText()->text(), "CLAIM");
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// The remote configuration's "isUseNewVictoryPanel" picks the victory screen; without it the
// switch stays as it was set.
TEST_F(GameFlowTest, TheRemoteConfigurationPicksTheVictoryScreen) {
    struct Case {
        const char* name;
        int remote;  // -1: no such key
        bool authored;
        bool used;
    };
    for (const Case c : {Case{"no key, on", -1, true, true}, Case{"no key, off", -1, false, false},
                         Case{"0", 0, true, false}, Case{"1", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        // Objects marked to outlive a scene change would stay through Clear and bring the managers
        // of the last case into this one, so the mark is taken off each root first.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        engine::PublisherSdk::Settings settings;
        // With -1 the key is left out altogether, which is not the same as a stored 0: a missing
        // key keeps the switch, while 0 turns it off.
        if (c.remote >= 0) settings.remoteConfig[VideoManager::kRemoteVictoryKey] = c.remote;
        engine::PublisherSdk::Reset();
        engine::PublisherSdk::Configure(settings);
        engine::PublisherSdk::Start();
        InstantiateScene("Scenes/Game");
        // Set after the scene is built but before its first frame, so the remote value, if there
        // is one, has to replace it during the two frames that follow.
        VideoManager::KelInstance()->isUseNewVictoryPanel = c.authored;
        Frames(2);
        EXPECT_EQ(VideoManager::KelInstance()->isUseNewVictoryPanel, c.used);
    }
}

}  // namespace
}  // namespace flowtest
