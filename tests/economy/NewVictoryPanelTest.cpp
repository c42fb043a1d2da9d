// The victory screen with the multiplier in the game scene: what the video button pays by the
// pointer's place, the plain award, an empty award, the heroine skin bar and the hand-over when
// it fills, the web offer on its levels (free the first time), a video that does not pay, the
// store review, and that a win's award is paid once.
#include "economy/NewVictoryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/GooglePlayInAppEvaluate.h"
#include "ads/VideoManager.h"
#include "economy/EndScreenFixture.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "skins/SkinDataManager.h"

namespace flowtest {
namespace {

// Plays wins through the real game scene and checks what the victory screen shows, saves and pays.
// A WinState gives the starting point; Win writes it to the store, opens the scene, sets the award
// and shows the panel, and the test then presses buttons and lets frames run. Results are read
// from the coin total, the saved keys, the skin records and the count of level starts. Table tests
// call Fresh before Win, so that coins and skins of one case do not reach the next. Fields a test
// leaves out keep the defaults here: 60 coins, level 2, gold mode on.
struct WinState {
    int savedLevel = 2;
    int award = 60;
    int progress = 0;
    bool gold = true;
};

class NewVictoryPanelTest : public EndScreenTest {
protected:
    /// The game scene over a store holding `s`, a level just won (the saved level already
    /// points past it) with `s.award` coins earned, the victory screen shown.
    NewVictoryPanel& Win(const WinState& s) {
        // The store is written before the scene opens, so the scene's managers start from these
        // values; the award and the game-over flag come after it because game() belongs to the
        // opened scene.
        ResetStore(s.savedLevel, s.progress, s.gold);
        OpenGameScene();
        game().currentLevelAward = s.award;
        game().gameOver = true;
        // The coin counter hears the win as well; with this screen there it pays nothing.
        EventManager::Broadcast(EventID::Celebrate);
        NewVictoryPanel::ShowPanel();
        return *NewVictoryPanel::Panel();
    }
};

TEST_F(NewVictoryPanelTest, TheVideoPaysTheAwardTimesTheMultiplierUnderThePointerOnce) {
    struct Case {
        float pointerX;
        int multiplier;
    };
    // The places lie on both sides of zone edges: x = 25 still pays 5 times while x = 30 pays 4,
    // and 137 pays 3 while -137.5 pays 2. With the award of 60, x = 30 must give 240 coins.
    for (const Case c :
         {Case{30, 4}, Case{137, 3}, Case{-137.5f, 2}, Case{0, 5}, Case{-71, 3}, Case{25, 5}}) {
        SCOPED_TRACE(c.pointerX);
        Fresh();
        NewVictoryPanel& panel = Win({});
        Seconds(3);
        ASSERT_TRUE(panel.VideoNextBtn()->interactable()) << "gold mode has a video at once";
        EXPECT_TRUE(engine::TweenManager::Get().IsTweening(NewVictoryPanel::kPointTweenId));
        // The pointer stands at x when the swing's step shows it.
        engine::TweenManager::Get().Kill(NewVictoryPanel::kPointTweenId);
        panel.PointerImg()->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {c.pointerX, -32});
        panel.ShowMultipliedAward();
        EXPECT_EQ(panel.VideoCoinNumText()->text(), std::to_string(60 * c.multiplier));

        panel.VideoNextBtn()->Press();
        // Both buttons must be shut by the time Press returns, with no frame run, so that a second
        // tap cannot start another payment.
        EXPECT_FALSE(panel.VideoNextBtn()->interactable());
        EXPECT_FALSE(panel.NextBtn()->interactable());
        Seconds(2);
        EXPECT_EQ(game().coinNum(), 60 * c.multiplier);
        EXPECT_EQ(SaveKeys::CoinNumber.Read(), 60 * c.multiplier);
        EXPECT_FALSE(panel.isShowIng);
        EXPECT_EQ(game().currentLevelAward, 0);
        // A further wait would catch a late second payment, such as one from the coin counter that
        // also heard the win.
        Seconds(4);
        EXPECT_EQ(game().coinNum(), 60 * c.multiplier) << "nothing else pays this win";
    }
}

TEST_F(NewVictoryPanelTest, TheLowerButtonShowsAfterTwoSecondsAndPaysThePlainAwardOnce) {
    NewVictoryPanel& panel = Win({.award = 80});
    Seconds(2.6);
    EXPECT_EQ(panel.CoinNumText()->text(), "x80");
    // 80 coins are shown as 4 kills, which is 20 coins a kill; Win sets no kill count of its own.
    EXPECT_EQ(panel.KillEnemyNumText()->text(), "x4");
    EXPECT_EQ(panel.NextText()->text(), "80 is enough");
    EXPECT_LT(panel.NextBtn()->transform().localScale().x, 0.5f) << "held back for 2 s";
    Seconds(2);
    EXPECT_FLOAT_EQ(panel.NextBtn()->transform().localScale().x, 1.0f);
    EXPECT_FALSE(VideoManager::KelInstance()->isInGaming);

    panel.NextBtn()->Press();
    // The second press lands in the same frame as the first; if it counted, the total below would
    // be 160 instead of 80.
    panel.NextBtn()->Press();
    Seconds(2);
    EXPECT_EQ(game().coinNum(), 80);
    EXPECT_FALSE(panel.isShowIng);
    // One start comes from opening the scene and one from closing the panel.
    EXPECT_EQ(LevelStarts(), 2) << "the next level started at the close";
    // The level choice screen hides every end screen, shown or not: a second hide starts
    // nothing.
    NewVictoryPanel::HidePanel();
    Seconds(4);
    EXPECT_EQ(LevelStarts(), 2);
    EXPECT_EQ(game().coinNum(), 80);
}

TEST_F(NewVictoryPanelTest, AnEmptyAwardShowsX0AndPaysNothingEitherWay) {
    for (const bool byVideo : {true, false}) {
        SCOPED_TRACE(byVideo ? "video" : "plain");
        Fresh();
        NewVictoryPanel& panel = Win({.award = 0});
        Seconds(4.5);
        EXPECT_EQ(panel.CoinNumText()->text(), "x0");
        EXPECT_EQ(panel.KillEnemyNumText()->text(), "x0");
        // The video button's amount has no "x" in front, unlike the two counters above, and any
        // multiplier of 0 is still 0.
        EXPECT_EQ(panel.VideoCoinNumText()->text(), "0");
        (byVideo ? panel.VideoNextBtn() : panel.NextBtn())->Press();
        Seconds(2);
        EXPECT_EQ(game().coinNum(), 0);
        EXPECT_FALSE(panel.isShowIng) << "the screen still closes";
    }
}

TEST_F(NewVictoryPanelTest, EachWinAddsTenPercentToTheSkinBarAndAFullBarStartsAgainFromZero) {
    struct Case {
        int progress;
        PanelState state;
        int stored;
        const char* shown;
    };
    // The stored value is the old one plus 10, so 60 becomes 70 and 90 becomes 100, which changes
    // the state to GetSpiderSkin. A stored 100 is a bar already filled by an earlier win: it
    // counts as 0 and ends at 10.
    for (const Case c : {Case{0, PanelState::CollectSpiderSkin, 10, "10%"},
                         Case{60, PanelState::CollectSpiderSkin, 70, "70%"},
                         Case{80, PanelState::CollectSpiderSkin, 90, "90%"},
                         Case{100, PanelState::CollectSpiderSkin, 10, "10%"},
                         Case{90, PanelState::GetSpiderSkin, 100, "100%"}}) {
        SCOPED_TRACE(c.progress);
        Fresh();
        NewVictoryPanel& panel = Win({.progress = c.progress});
        // State and saved progress are checked before any frame runs, so both must be settled
        // while the panel is being shown; the bar itself is still at its old fill and grows later.
        EXPECT_EQ(panel.panelState, c.state);
        EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), c.stored) << "saved at once";
        const float start = c.progress >= 100 ? 0.0f : c.progress / 100.0f;
        EXPECT_NEAR(panel.SpiderSliderImg()->fillAmount(), start, 1e-4);
        EXPECT_NE(panel.nowGatherSKin, SpiderSkinName::Normal_normal);
        EXPECT_TRUE(Shown(panel.SpiderRect()));
        Seconds(1.5);
        EXPECT_NEAR(panel.SpiderSliderImg()->fillAmount(), c.stored / 100.0f, 1e-4);
        EXPECT_NEAR(panel.RateOfProgressImg()->fillAmount(), c.stored / 100.0f, 1e-4);
        EXPECT_EQ(panel.PercentageText()->text(), c.shown);
        EXPECT_TRUE(Shown(panel.PointerBGImg())) << "the coin view follows the bar";
    }
}

TEST_F(NewVictoryPanelTest, AFilledBarHandsOverToTheCollectionScreenInsteadOfTheNextLevel) {
    NewVictoryPanel& panel = Win({.progress = 90});
    Seconds(5);
    // Counted just before the press, so the checks below measure only the level starts that follow
    // it.
    const int starts = LevelStarts();
    panel.NextBtn()->Press();
    Seconds(1.2);
    EXPECT_EQ(game().coinNum(), 60);
    EXPECT_FALSE(panel.isShowIng);
    EXPECT_EQ(LevelStarts(), starts) << "no next level while the picture moves over";
    Seconds(1.2);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_EQ(LevelStarts(), starts) << "the collection screen is asked for";
    UIPanel* collection = UIManager::FindPanel("CollectSkinPanel");
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(collection->isShowIng);
    Seconds(3);
    EXPECT_EQ(LevelStarts(), starts) << "the collection screen holds the way on";
    // Hiding the collection screen must start the next level within the call itself, as no frame
    // runs before the count is read again.
    collection->Hide();
    EXPECT_EQ(LevelStarts(), starts + 1);
    EXPECT_FLOAT_EQ(panel.LogoImg()->color().a, 1.0f) << "faded back for the next showing";
}

TEST_F(NewVictoryPanelTest, TheWebOfferComesOnItsLevelsWhileAWebSkinIsLeftAndIsWornOnceTaken) {
    struct Case {
        int level;
        bool allWebsOwned;
        bool offered;
    };
    for (const Case c : {Case{13, false, true}, Case{23, false, true}, Case{14, false, false},
                         Case{3, false, false}, Case{13, true, false}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        // A pointer rather than a reference, because the case with all webs owned fetches the
        // panel again after showing it a second time.
        NewVictoryPanel* shown = &Win({.savedLevel = c.level});
        SkinDataManager* skins = SkinDataManager::KelInstance();
        if (c.allWebsOwned) {
            // The webs can be handed out only once the scene and its SkinDataManager exist, by
            // which time Win has already shown the panel with an offer. Showing it again makes it
            // choose its state anew with no web left.
            for (const auto& web : skins->netSkinList) skins->GetNetSkin(web->netSkinName);
            shown = NewVictoryPanel::Panel();
            NewVictoryPanel::ShowPanel();
        }
        NewVictoryPanel& panel = *shown;
        // Asked before the press, because taking the web changes which one is still to be had; the
        // checks afterwards look up this same name.
        const NetSkinName next = skins->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
        EXPECT_EQ(panel.panelState == PanelState::GetNetSkin, c.offered);
        EXPECT_EQ(Shown(panel.NetRect()), c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(panel.GetItText()->text(), "GET IT");
        EXPECT_EQ(panel.VictoryTextText()->text(), "New Web!");
        EXPECT_TRUE(Shown(panel.VideoNextLogoImg()));
        EXPECT_FALSE(Shown(panel.VideoCoinNumText()));
        Seconds(1);
        // Gold mode is on by default here, so the reward must be there as soon as Press returns,
        // with no ad to sit through.
        panel.VideoNextBtn()->Press();
        EXPECT_TRUE(SkinDataManager::KelInstance()->FindNetSkin(next)->isGet);
        EXPECT_EQ(SaveManager::KelInstance()->netSkinName, next) << "the next shot wears it";
        EXPECT_EQ(game().coinNum(), 0) << "the web is the reward";
        Seconds(2);
        EXPECT_FALSE(panel.isShowIng);
        EXPECT_FALSE(panel.VictoryPannelShowNet3D->activeSelf());
    }
}

TEST_F(NewVictoryPanelTest, DecliningTheWebPassesItOver) {
    NewVictoryPanel& panel = Win({.savedLevel = 13});
    ASSERT_EQ(panel.panelState, PanelState::GetNetSkin);
    // The name is taken before declining, since the refusal is written to this web's own record.
    const NetSkinName offered =
        SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
    Seconds(3);
    EXPECT_EQ(panel.NextText()->text(), "skin is enough");
    panel.NextBtn()->Press();
    const auto record = SkinDataManager::KelInstance()->FindNetSkin(offered);
    // A declined web is marked by getHalf while isGet stays false, so being passed over and being
    // owned remain separate. The 60 coins of the win are not paid either.
    EXPECT_TRUE(record->getHalf);
    EXPECT_FALSE(record->isGet);
    EXPECT_FALSE(panel.isShowIng);
    EXPECT_EQ(game().coinNum(), 0);
}

TEST_F(NewVictoryPanelTest, TheFreeWebLevelCollectsWithoutAVideoAndNeverShowsTheLowerButton) {
    // No gold mode and no ad service: no video could ever be watched here.
    NewVictoryPanel& panel = Win({.savedLevel = 4, .gold = false});
    ASSERT_EQ(panel.panelState, PanelState::GetNetSkin);
    EXPECT_EQ(panel.GetItText()->text(), "Collect");
    EXPECT_FALSE(Shown(panel.VideoNextLogoImg()));
    Seconds(5);
    EXPECT_TRUE(panel.VideoNextBtn()->interactable());
    // On a plain win the lower button is full size after 4.6 s; here it must still be shrunk to
    // nothing after 5 s.
    EXPECT_LT(panel.NextBtn()->transform().localScale().x, 0.01f);
    EXPECT_TRUE(VideoManager::KelInstance()->isInGaming) << "no idle interstitial over it";

    const NetSkinName offered =
        SkinDataManager::KelInstance()->GetOneNoHaveNetSKinName(1, GetMethod::PassLevel);
    panel.VideoNextBtn()->Press();
    // The free web has a saved flag of its own, which must be set along with the skin record when
    // it is collected.
    EXPECT_TRUE(SaveKeys::isGetFirstNetSKin.Read());
    EXPECT_TRUE(SkinDataManager::KelInstance()->FindNetSkin(offered)->isGet);
    EXPECT_EQ(SaveManager::KelInstance()->netSkinName, offered);
    Seconds(2);
    EXPECT_FALSE(panel.isShowIng);
}

TEST_F(NewVictoryPanelTest, AVideoThatDoesNotPayLeavesThePanelUsableWithThePointerFrozen) {
    NewVictoryPanel& panel = Win({.gold = false});
    Seconds(3);
    // The helper lights the button for one frame and then withdraws the video, so the press below
    // is accepted but finds nothing to play.
    ASSERT_TRUE(LightVideoThatWillNotPay(panel));
    const std::string shown = panel.VideoCoinNumText()->text();
    // Text and position are read before the press and compared 2 s later; a pointer still swinging
    // would have moved on by then.
    const float x = panel.PointerImg()
                        ->gameObject()
                        .GetComponent<engine::RectTransform>()
                        ->anchoredPosition()
                        .x;
    panel.VideoNextBtn()->Press();
    Seconds(2);
    EXPECT_EQ(game().coinNum(), 0);
    EXPECT_TRUE(panel.isShowIng);
    EXPECT_EQ(panel.VideoCoinNumText()->text(), shown);
    EXPECT_FLOAT_EQ(panel.PointerImg()
                        ->gameObject()
                        .GetComponent<engine::RectTransform>()
                        ->anchoredPosition()
                        .x,
                    x);
    ASSERT_TRUE(panel.NextBtn()->interactable());
    panel.NextBtn()->Press();
    Seconds(2);
    // Exactly 60: the failed video must neither use up the award nor leave its multiplier on it.
    EXPECT_EQ(game().coinNum(), 60) << "the plain award still pays";
    EXPECT_FALSE(panel.isShowIng);
}

TEST_F(NewVictoryPanelTest, TheStoreReviewIsAskedForAtSavedLevelsFourAndTwentyOne) {
    // The saved level already points past the one won, so 4 means that level 3 has just been
    // completed. Levels 3 and 5 check the neighbours on both sides of 4.
    for (const auto& [level, asked] :
         {std::pair{4, true}, std::pair{5, false}, std::pair{21, true}, std::pair{3, false}}) {
        SCOPED_TRACE(level);
        Fresh();
        Win({.savedLevel = level});
        ASSERT_NE(GooglePlayInAppEvaluate::Instance(), nullptr);
        EXPECT_EQ(GooglePlayInAppEvaluate::Instance()->reviewRunning(), asked);
    }
}

}  // namespace
}  // namespace flowtest
