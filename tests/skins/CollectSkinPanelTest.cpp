// The skin collection screen in the game scene: every showing adds 10 (saved before the bar
// moves), a boost video adds 10 more and a video that does not pay nothing, at 100 the skin is
// offered on its model and "GET SKIN" owns and wears it while "skin is enough" passes it over,
// the next skin then starts from 10, no skin left still counts, and closing starts the next
// level once.
#include "skins/CollectSkinPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/VideoManager.h"
#include "economy/EndScreenFixture.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "skins/SkinDataManager.h"

namespace flowtest {
namespace {

// The defaults are gold mode with the classic victory screen, so a case names just what differs.
// progress is the percentage stored before the panel opens, not the one it ends up showing.
struct Showing {
    int progress = 0;
    bool gold = true;
    /// Whether the victory screen with the multiplier is in use (it fills the bar itself).
    bool newVictory = false;
};

class CollectSkinPanelTest : public EndScreenTest {
protected:
    /// The game scene over a store holding `s.progress`, the collection screen shown.
    CollectSkinPanel& Show(const Showing& s) {
        // The order matters: the store is written before the scene opens so the scene starts from
        // it, and the victory screen flag is set before ShowPanel because the way the bar fills
        // depends on it.
        ResetStore(7, s.progress, s.gold);
        OpenGameScene();
        VideoManager::KelInstance()->isUseNewVictoryPanel = s.newVictory;
        CollectSkinPanel::ShowPanel();
        return *CollectSkinPanel::Panel();
    }
    static SkinDataManager& Skins() { return *SkinDataManager::KelInstance(); }
};

// Traced for 40: the store reads 50 at once, the text still says "40%", and one second later it
// says "50%". The last case ends at 90, just short of the offer, so the boost wording must hold
// for all four.
TEST_F(CollectSkinPanelTest, EachShowingAddsTenSavedBeforeTheBarMoves) {
    struct Case {
        int progress;
        const char* shown;
    };
    for (const Case c : {Case{0, "10%"}, Case{40, "50%"}, Case{60, "70%"}, Case{80, "90%"}}) {
        SCOPED_TRACE(c.progress);
        Fresh();
        CollectSkinPanel& panel = Show({.progress = c.progress});
        // Read before any time passes, so the ten points cannot depend on the bar's animation
        // finishing.
        EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), c.progress + 10)
            << "saved as the screen shows";
        EXPECT_EQ(panel.PercentageText()->text(), std::to_string(c.progress) + "%");
        Seconds(1);
        EXPECT_EQ(panel.PercentageText()->text(), c.shown);
        EXPECT_EQ(panel.GetItText()->text(), "BOOST 10%");
        EXPECT_EQ(panel.NextText()->text(), "No thanks");
        EXPECT_FALSE(Shown(panel.SKinCompleteShowRect()));
        // Checked one second in, while the button is still held small, and again at 3.5 seconds,
        // when it must have its full size.
        EXPECT_LT(panel.NextBtn()->transform().localScale().x, 0.5f) << "held back for 2 s";
        Seconds(2.5);
        EXPECT_FLOAT_EQ(panel.NextBtn()->transform().localScale().x, 1.0f);
    }
}

// Showing the panel turns 30 into 40 and the video turns that into 50. The times after the press
// add up: at 0.8 s the bar has arrived, at 1.4 s the panel has closed itself.
TEST_F(CollectSkinPanelTest, ABoostVideoAddsTenMoreAndClosesBelowAHundred) {
    CollectSkinPanel& panel = Show({.progress = 30});
    Seconds(1.5);
    ASSERT_TRUE(panel.VideoNextBtn()->interactable()) << "gold mode has a video at once";
    // Counted just before the press, so the later comparison sees only the level start that this
    // closing causes.
    const int starts = LevelStarts();
    panel.VideoNextBtn()->Press();
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 50);
    Seconds(0.8);
    EXPECT_EQ(panel.PercentageText()->text(), "50%");
    Seconds(0.6);
    EXPECT_FALSE(panel.isShowIng) << "closed 0.5 s after the bar";
    EXPECT_EQ(LevelStarts(), starts + 1);
    // Read once more after closing, which must neither add another ten nor reset the progress.
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 50);
}

TEST_F(CollectSkinPanelTest, AVideoThatDoesNotPayAddsNothingAndLeavesTheScreenUsable) {
    // Gold mode is off because there the video is ready at once and pays. The stored 30 becomes 40
    // by showing, and 40 is what must remain through the unpaid video and the closing.
    CollectSkinPanel& panel = Show({.progress = 30, .gold = false});
    Seconds(3);
    ASSERT_TRUE(LightVideoThatWillNotPay(panel));
    panel.VideoNextBtn()->Press();
    Seconds(2);
    EXPECT_TRUE(panel.isShowIng);
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 40);
    // The unpaid video must not leave the buttons locked, otherwise the player could not get past
    // this screen.
    ASSERT_TRUE(panel.NextBtn()->interactable());
    panel.NextBtn()->Press();
    EXPECT_FALSE(panel.isShowIng);
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 40);
}

// 80 plus ten for the showing plus ten for the video makes exactly 100. Two seconds is longer than
// the automatic closing takes below a hundred, so a panel still open here has really switched to
// the offer.
TEST_F(CollectSkinPanelTest, ABoostToAHundredOffersTheSkinInsteadOfClosing) {
    CollectSkinPanel& panel = Show({.progress = 80});
    Seconds(1.5);
    panel.VideoNextBtn()->Press();
    Seconds(2);
    EXPECT_TRUE(panel.isShowIng);
    EXPECT_TRUE(panel.IsOffering());
    EXPECT_EQ(panel.GetItText()->text(), "GET SKIN");
    EXPECT_EQ(panel.NextText()->text(), "skin is enough");
    EXPECT_TRUE(Shown(panel.SKinCompleteShowRect()));
    EXPECT_TRUE(panel.VictoryPannelShowSpider3D.Get()->activeSelf());
}

// Runs both answers against both ways of reaching 100, four rounds in all. Fresh is called once
// per answer, while Show resets the store and reopens the scene for each round.
TEST_F(CollectSkinPanelTest, AtAHundredGetSkinOwnsAndWearsItAndSkinIsEnoughPassesItOver) {
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "GET SKIN" : "skin is enough");
        Fresh();
        // From the victory screen with the multiplier the screen comes with the bar full; from
        // the classic one it fills the last 10 itself.
        for (const Showing s :
             {Showing{.progress = 90}, Showing{.progress = 100, .newVictory = true}}) {
            SCOPED_TRACE(s.newVictory ? "after the multiplier" : "after the classic screen");
            CollectSkinPanel& panel = Show(s);
            // Kept in a local because the next showing puts another skin into nowGatherSKin, and
            // the record checks below need the one that was offered.
            const SpiderSkinName skin = panel.nowGatherSKin;
            ASSERT_NE(skin, SpiderSkinName::Normal_normal);
            Seconds(3);
            ASSERT_TRUE(panel.IsOffering());
            EXPECT_EQ(panel.PercentageText()->text(), "100%");
            EXPECT_EQ(panel.GetItText()->text(), "GET SKIN");
            EXPECT_TRUE(Shown(panel.SpiderBGImg())) << "the rays";
            EXPECT_TRUE(panel.VictoryPannelShowSpider3D.Get()->activeSelf());

            (take ? panel.VideoNextBtn() : panel.NextBtn())->Press();
            EXPECT_FALSE(panel.isShowIng);
            // Either answer empties the bar; without that the next skin would start out already
            // complete.
            EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 0);
            EXPECT_FALSE(panel.VictoryPannelShowSpider3D.Get()->activeSelf());
            const auto record = Skins().FindSpiderSkin(skin);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->isGet, take);
            EXPECT_EQ(record->isUsing, take);
            // getHalf is the mark of a skin that was passed over, so it must be the opposite of
            // isGet: taking the skin leaves it unset, declining sets it.
            EXPECT_EQ(record->getHalf, !take);
            EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName == skin, take);

            // The next showing collects the next skin from 10.
            CollectSkinPanel::ShowPanel();
            // ShowPanel is called directly instead of Show, so the records just changed stay in
            // place and the panel has to choose past the skin that was taken or declined.
            EXPECT_NE(panel.nowGatherSKin, skin);
            EXPECT_NE(panel.nowGatherSKin, SpiderSkinName::Normal_normal);
            EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 10);
            if (!s.newVictory) {
                Seconds(1);
                EXPECT_EQ(panel.PercentageText()->text(), "10%");
                EXPECT_FALSE(Shown(panel.SKinCompleteShowRect()));
            }
        }
    }
}

TEST_F(CollectSkinPanelTest, WithNoSkinLeftTheBarHidesAndTheProgressStillGrows) {
    Show({.progress = 20});
    for (const auto& record : Skins().spiderSkinList) {
        // Owning the PassLevel skins is enough to run out, as skins obtained in other ways are not
        // collected on this screen.
        if (record->getMethod == GetMethod::PassLevel) record->isGet = true;
    }
    CollectSkinPanel::HidePanel();
    // The first showing had already chosen a skin, so the panel is hidden and shown again to
    // choose anew. Two showings take the progress from 20 through 30 to 40.
    CollectSkinPanel::ShowPanel();
    CollectSkinPanel& panel = *CollectSkinPanel::Panel();
    // Normal_normal here means that there is no skin to collect.
    EXPECT_EQ(panel.nowGatherSKin, SpiderSkinName::Normal_normal);
    EXPECT_FALSE(Shown(panel.SpiderRect()));
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 40);
    Seconds(3);
    EXPECT_EQ(panel.GetItText()->text(), "BOOST 10%");
    panel.NextBtn()->Press();
    EXPECT_FALSE(panel.isShowIng);
}

TEST_F(CollectSkinPanelTest, ClosingStartsTheNextLevelOnce) {
    CollectSkinPanel& panel = Show({.progress = 0});
    // Set to a nonzero value so that the reset to 0 on closing can be seen; the coin count then
    // shows that the award was dropped and not paid out.
    game().currentLevelAward = 80;
    Seconds(3);
    const int starts = LevelStarts();
    panel.NextBtn()->Press();
    // A second press and a HidePanel call follow the first press, three attempts to close in all.
    // The four seconds after them give a delayed second level start time to show up.
    panel.NextBtn()->Press();
    CollectSkinPanel::HidePanel();
    Seconds(4);
    EXPECT_EQ(LevelStarts(), starts + 1);
    EXPECT_EQ(game().currentLevelAward, 0);
    EXPECT_EQ(game().coinNum(), 0) << "this screen pays no coins";
}

}  // namespace
}  // namespace flowtest
