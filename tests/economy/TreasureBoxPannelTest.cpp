// The treasure boxes of the real game scene: the reveal, taps that open a box for a key, the
// payout when the showing closes (one coin flight a box, 0.1 s apart, the panel closing as the
// last lands), the sixth box's one skin an installation, the extra keys for a video once a
// showing, and the keys taken away at the end.
#include "economy/TreasureBoxPannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VideoManager.h"
#include "economy/NewVictoryPanel.h"
#include "economy/TreasureBox.h"
#include "economy/TreasureBoxManager.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/text/Text.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinName.h"
#include "ui/CoinPannel.h"

namespace flowtest {
namespace {

// From the show until every box takes taps: the 1.5 s reveal and the 1.8 s shuffle.
constexpr float kUntilTappable = 3.4f;

// The helpers reach the boxes, the key counter and the coin balance through the live panel and
// managers, so StartGame has to come before any of them. Time only moves through Frames, at 60
// frames a second, which makes each wait in these tests an exact number of frames.
class TreasureBoxTest : public GameFlowTest {
protected:
    /// The game scene with `keys` keys held (gold mode pays videos at once).
    void StartGame(int keys, bool gold = false) {
        SaveKeys::isGold.Write(gold);
        InstantiateScene("Scenes/Game");
        Frames(1);
        // The count goes to the store and to the live counter, so the two agree from the start.
        // Both are written after the scene has run a frame, so nothing the scene does while
        // starting can replace them.
        SaveKeys::KeyNum.Write(keys);
        Counter().SetKeyNum(keys);
    }
    /// Shows the boxes and waits until they take taps.
    TreasureBoxPannel& ShowBoxes() {
        // 3.4 s is 204 frames. The reveal and the shuffle take 3.3 s together, which leaves 0.1 s
        // to spare.
        TreasureBoxPannel::ShowPanel();
        Run(kUntilTappable);
        return *TreasureBoxPannel::Panel();
    }
    // Looked up anew on each call, because several tests rebuild the scene in a loop and a kept
    // reference would point into the old one. There is no null check: the panel and its grid must
    // exist.
    TreasureBoxManager& Grid() { return *TreasureBoxPannel::Panel()->treasureBoxManager.Get(); }
    TreasureBox& Box(int i) { return *Grid().treasureBoxes.at(static_cast<size_t>(i)).Get(); }
    void Tap(int i) {
        engine::Button* button = Box(i).BoxButton();
        // A failed ASSERT only leaves this helper; the calling test goes on with its next line.
        ASSERT_NE(button, nullptr);
        button->Press();
        Frames(1);
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number does not lose one. For 0.1 s this is 6.5, cut to 6 frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    static SaveManager& Counter() { return *SaveManager::KelInstance(); }
    static int Coins() { return GameManager::KelInstance()->coinNum(); }
    static bool Shown() {
        TreasureBoxPannel* panel = TreasureBoxPannel::Panel();
        return panel && panel->gameObject().activeSelf();
    }
    /// The flying coins in the air now.
    int CoinsInFlight() {
        // The coins sit under the coin counter's panel, not under the treasure boxes. A missing
        // node is reported with ADD_FAILURE and -1, since ASSERT macros cannot be used in a
        // function that returns a value.
        engine::Transform* coins =
            CoinPannel::Panel() ? CoinPannel::Panel()->transform().Find("CoinTweenPanel/Coins")
                                : nullptr;
        if (!coins) {
            ADD_FAILURE() << "no flying coins";
            return -1;
        }
        int flying = 0;
        for (int i = 0; i < coins->childCount(); ++i) {
            if (coins->GetChild(i)->gameObject().activeSelf()) ++flying;
        }
        return flying;
    }
    /// Runs until the panel has closed (at most `seconds`); the balance of the frame before.
    int RunUntilClosed(float seconds, int* balanceBefore) {
        // `balanceBefore` is written only when a frame is run. If the panel is already closed the
        // result is 0 and the caller's value stays, so the caller must set it first.
        int frames = 0;
        for (; Shown() && frames < seconds * 60; ++frames) {
            *balanceBefore = Coins();
            Frames(1);
        }
        return frames;
    }
};

TEST_F(TreasureBoxTest, ClosingPaysTheOpenedBoxesOneFlightEachThenTakesEveryKeyLeft) {
    const struct {
        int opened;
        int keysLeft;
    } cases[] = {{0, 3}, {1, 2}, {3, 0}};
    // Each row starts with three keys, so the keys left are 3 minus the boxes opened. At most
    // three boxes open here, which keeps the sixth box's rule out of this test.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.opened) + " boxes opened");
        // The framework prepares the fixture once for the whole test, so each row tears it down
        // and builds it again by hand. The stored values are cleared as well, or the keys and
        // coins of the row before would carry over.
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        StartGame(3);
        TreasureBoxPannel& panel = ShowBoxes();
        int expected = 0;
        for (int i = 0; i < c.opened; ++i) {
            Tap(i * 4);
            expected += Box(i * 4).skinIddOrCoinNum;
        }
        ASSERT_EQ(Counter().keyNum(), c.keysLeft);
        ASSERT_EQ(Grid().openBoxNum(), c.opened);
        Run(0.2f);

        int consumed = 0;
        // The callback is tied to this local object and writes to the local `consumed`. Both end
        // with the loop's pass, so the listener has to be removed before then.
        const engine::Object owner;
        const CallBack<> countConsumed(owner, [&] { ++consumed; });
        // Listening starts after the boxes were opened, so the keys spent on them are not counted.
        // With one box opened, only the two keys taken away at the close are.
        EventManager::AddListener(EventID::KeyConsume, countConsumed);
        const int before = Coins();
        // Coins may already be in the air before the payout, so the checks below look at the
        // difference.
        const int alreadyFlying = CoinsInFlight();
        panel.EscBtn()->Press();
        // One batch of 20 coins leaves per box, 0.1 s after the one before.
        for (int k = 1; k <= c.opened; ++k) {
            // The first check runs before any frame, so the first batch must leave within the
            // press itself. Three boxes give 20 coins at once, 40 after 6 frames and 60 after 12,
            // which also means that none of them has landed by then.
            EXPECT_EQ(CoinsInFlight() - alreadyFlying, 20 * k)
                << "flights after " << (k - 1) * 0.1 << " s";
            Frames(6);
        }
        // Set before the call because with no box opened the panel is already closed and the loop
        // inside never runs.
        int balanceBefore = Coins();
        const int frames = RunUntilClosed(3, &balanceBefore);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Coins() - before, expected);
        // Each box holds 100 to 199 coins, so three boxes pay between 300 and 597. The frames
        // counted here come on top of the 6 already run for each box.
        if (c.opened > 0) {
            EXPECT_GE(expected, 100 * c.opened);
            EXPECT_LE(expected, 199 * c.opened);
            EXPECT_GT(frames, 50) << "the panel waits for the coins";
            // This balance was read just before the frame that closed the panel. Being short of
            // the full sum, it shows that the last coins arrived in that same frame.
            EXPECT_LT(balanceBefore - before, expected) << "it closes as the last coin lands";
        } else {
            EXPECT_EQ(frames, 0) << "nothing to pay: it closes at once";
        }
        EXPECT_EQ(Counter().keyNum(), 0);
        EXPECT_EQ(SaveKeys::KeyNum.Read(), 0);
        EXPECT_EQ(consumed, c.keysLeft) << "the keys go one at a time";
        EventManager::RemoveListener(EventID::KeyConsume, countConsumed);
    }
}

// Both showings run in one scene with one store, without a rebuild between them, because the flag
// that limits the skin to one payment must last from the first to the second.
TEST_F(TreasureBoxTest, TheSixthBoxEndsTheShowingAndPaysTheRevealedSkinOncePerInstallation) {
    StartGame(3, true);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing));
        // The first showing ends with every key taken away, so the second one needs its three
        // again.
        Counter().SetKeyNum(3);
        TreasureBoxPannel& panel = ShowBoxes();
        const SpiderSkinName skin = Grid().spiderSkinName;
        ASSERT_NE(skin, SpiderSkinName::Normal_normal) << "a skin was revealed";
        // Three keys open boxes 0 to 2 and bring up the offer of extra keys. The three keys from
        // the video then open boxes 3 to 5, which makes Box(5) the sixth one opened.
        for (int i = 0; i < 3; ++i) Tap(i);
        ASSERT_TRUE(panel.GetKeyVideoButtonBGBtn()->gameObject().activeSelf());
        panel.GetKeyVideoButtonBGBtn()->Press();
        Frames(1);
        ASSERT_EQ(Counter().keyNum(), 3) << "gold mode pays the video at once";
        for (int i = 3; i < 6; ++i) Tap(i);

        // Stored as the sixth box opens, before anything is paid.
        EXPECT_TRUE(SaveKeys::isGetSkinInTreasure.Read());
        EXPECT_EQ(Box(5).award, showing == 1 ? Award::SpiderSkin : Award::Coin);
        // The last tap ran one frame and this adds 15, so 16 frames (0.27 s) have passed. The next
        // wait makes it 22 (0.37 s), which puts the 0.3 s limit between the two checks.
        Run(0.25f);
        EXPECT_TRUE(Grid().isCanOpenBox) << "the showing ends 0.3 s after the sixth box";
        Run(0.1f);
        EXPECT_FALSE(Grid().isCanOpenBox);
        Run(3);
        EXPECT_FALSE(Shown());
        const auto record = SkinDataManager::KelInstance()->FindSpiderSkin(skin);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->isGet, showing == 1) << "the second showing's revealed skin is not paid";
        EXPECT_EQ(Counter().keyNum(), 0);
    }
}

TEST_F(TreasureBoxTest, WithNoSkinEverRevealedTheSixthBoxPaysTheDefaultSkinAndSetsTheFlag) {
    StartGame(3, true);
    // Every random skin is marked as owned before the boxes are shown, so the reveal finds none to
    // offer and the grid's skin stays at Normal_normal.
    for (const auto& skin : SkinDataManager::KelInstance()->spiderSkinList) {
        if (skin->getMethod == GetMethod::Random) skin->isGet = true;
    }
    TreasureBoxPannel& panel = ShowBoxes();
    for (int i = 0; i < 3; ++i) Tap(i);
    panel.GetKeyVideoButtonBGBtn()->Press();
    Frames(1);
    // Three boxes are already open at this point, yet their coins belong to the expected
    // difference below: opening a box pays nothing until the showing ends.
    const int before = Coins();
    int paidByCoins = 0;
    for (int i = 3; i < 6; ++i) Tap(i);
    // Only boxes 0 to 4 are added up. The sixth box awards a skin, so its number is no amount of
    // coins.
    for (int i = 0; i < 5; ++i) paidByCoins += Box(i).skinIddOrCoinNum;
    EXPECT_EQ(Box(5).award, Award::SpiderSkin);
    EXPECT_EQ(Grid().spiderSkinName, SpiderSkinName::Normal_normal);
    EXPECT_TRUE(SaveKeys::isGetSkinInTreasure.Read());
    // Nothing presses a close button here; the sixth box ends the showing by itself.
    Run(3);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Coins() - before, paidByCoins) << "the five coin boxes pay, the sixth no coins";
}

TEST_F(TreasureBoxTest, TheRevealShowsTheRandomSkinsStillToWinAndCoinsElsewhere) {
    const struct {
        const char* name;
        int randomLeft;  // -1: all of them
        int glowing;
    } cases[] = {{"none won yet", -1, 3}, {"one left", 1, 1}, {"all won", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        StartGame(3);
        int left = 0;
        for (const auto& skin : SkinDataManager::KelInstance()->spiderSkinList) {
            if (skin->getMethod != GetMethod::Random || skin->isGet) continue;
            // `left` counts the unowned random skins met so far. With one to leave, the first
            // passes at 0 and each later one is marked as owned; with 0 all are marked, and with
            // -1 none.
            if (c.randomLeft >= 0 && left >= c.randomLeft) skin->isGet = true;
            ++left;
        }
        TreasureBoxPannel::ShowPanel();
        // Half a second in is still within the 1.5 s reveal.
        Run(0.5f);
        int glowing = 0;
        for (int i = 0; i < 9; ++i) {
            TreasureBox& box = Box(i);
            const bool skin = box.spiderBg->activeSelf();
            glowing += skin ? 1 : 0;
            // A box shows either the skin's background or a number of coins, never both and never
            // neither.
            EXPECT_NE(box.coinNumText->gameObject().activeSelf(), skin) << "box " << i;
            EXPECT_EQ(box.award, Award::Coin) << "the reveal only shows";
            EXPECT_GE(box.skinIddOrCoinNum, 100);
            EXPECT_LE(box.skinIddOrCoinNum, 199);
            EXPECT_FALSE(box.BoxButton()->interactable()) << "no taps during the reveal";
        }
        EXPECT_EQ(glowing, c.glowing);
        // Together with the 0.5 s above this is 3.5 s, past the reveal and the shuffle.
        Run(3);
        for (int i = 0; i < 9; ++i) {
            EXPECT_FALSE(Box(i).spiderBg->activeSelf()) << "shuffled boxes all look alike";
            EXPECT_TRUE(Box(i).BoxButton()->interactable());
        }
    }
}

TEST_F(TreasureBoxTest, TheExtraKeysAreOfferedOnceAShowingAndNoThanksComesTwoSecondsLater) {
    StartGame(1, true);
    TreasureBoxPannel& panel = ShowBoxes();
    engine::Button* video = panel.GetKeyVideoButtonBGBtn();
    engine::Button* noThanks = panel.NoThankButtonBtn();
    EXPECT_FALSE(video->gameObject().activeSelf()) << "not while a key is left";
    Tap(0);
    EXPECT_TRUE(video->gameObject().activeSelf());
    EXPECT_TRUE(video->interactable());
    EXPECT_TRUE(noThanks->gameObject().activeSelf());
    // The two waits enclose the 2 s delay: the button is still shrunk after about 1.9 s and at
    // full size after about 2.3 s, so it also has to finish growing in that time.
    Run(1.9f);
    EXPECT_LT(noThanks->transform().localScale().x, 0.01f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(noThanks->transform().localScale().x, 1.0f);

    video->Press();
    Frames(1);
    EXPECT_EQ(Counter().keyNum(), 3);
    EXPECT_FALSE(video->gameObject().activeSelf());
    EXPECT_FALSE(noThanks->gameObject().activeSelf());
    // The count went from 0 to 3 by the video, and these taps use it up again. With the box from
    // before, four are open, so the showing still runs when the keys end.
    for (int i = 1; i <= 3; ++i) Tap(i);
    EXPECT_EQ(Counter().keyNum(), 0);
    EXPECT_EQ(Grid().openBoxNum(), 4);
    EXPECT_FALSE(video->gameObject().activeSelf()) << "the keys ran out again: no second offer";
    EXPECT_EQ(Grid().rVButtonShowNum, 1);

    panel.EscBtn()->Press();
    Run(3);
    ASSERT_FALSE(Shown());
    // Closing took the keys away, so one is given back. Opening a box with it empties the count
    // once more, which is what brings up the offer.
    Counter().SetKeyNum(1);
    ShowBoxes();
    Tap(0);
    EXPECT_TRUE(video->gameObject().activeSelf()) << "a new showing offers again";
}

TEST_F(TreasureBoxTest, WithNoVideoTheOfferStaysGreyedAndAVideoThatDoesNotPayChangesNothing) {
    StartGame(1);
    TreasureBoxPannel& panel = ShowBoxes();
    // Switched off before the tap that uses the last key, so the offer already finds no video when
    // it appears. Without gold mode the extra keys depend on one.
    VideoManager::KelInstance()->isHaveRewardedAds = false;
    Tap(2);
    engine::Button* video = panel.GetKeyVideoButtonBGBtn();
    ASSERT_TRUE(video->gameObject().activeSelf());
    EXPECT_FALSE(video->interactable());

    // The player gets there anyway (the ad service lost its video meanwhile): nothing is paid.
    panel.GetKeyVideoButtonEvent();
    Run(1);
    EXPECT_EQ(Counter().keyNum(), 0);
    EXPECT_EQ(Grid().openBoxNum(), 1);
    EXPECT_TRUE(Grid().isCanOpenBox);
    EXPECT_TRUE(video->gameObject().activeSelf());
    EXPECT_TRUE(panel.NoThankButtonBtn()->gameObject().activeSelf());

    VideoManager::KelInstance()->isHaveRewardedAds = true;
    Frames(1);
    EXPECT_TRUE(video->interactable()) << "a video that comes back lights the button";

    const int before = Coins();
    panel.NoThankButtonBtn()->Press();
    Run(3);
    EXPECT_FALSE(Shown()) << "\"No thanks\" always ends the showing";
    EXPECT_EQ(Coins() - before, Box(2).skinIddOrCoinNum);
}

TEST_F(TreasureBoxTest, TapsThatOpenNothing) {
    // Each row has a different obstacle: no key to pay with, boxes that do not take taps yet, and
    // a showing that has already been closed.
    const struct {
        const char* name;
        int keys;
        float after;  // seconds from the show to the tap
        bool closeFirst;
    } cases[] = {
        {"no key left", 0, kUntilTappable, false},
        {"during the reveal", 3, 0.5f, false},
        {"after closing", 3, kUntilTappable, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Prefs::DeleteAll();
        StartGame(c.keys);
        TreasureBoxPannel::ShowPanel();
        Run(c.after);
        if (c.closeFirst) {
            // An opened box gives the closing something to pay, so the panel is still up for the
            // coin flight when the next tap comes. With no box opened it would close at once.
            Tap(0);
            TreasureBoxPannel::Panel()->EscBtn()->Press();
        }
        const int keys = Counter().keyNum();
        const int open = Grid().openBoxNum();
        Tap(4);
        EXPECT_FALSE(Box(4).isOpen);
        EXPECT_EQ(Grid().openBoxNum(), open);
        EXPECT_EQ(Counter().keyNum(), keys);
    }
}

TEST_F(TreasureBoxTest, ABoxOpensOnceForOneKey) {
    StartGame(3);
    ShowBoxes();
    Tap(7);
    // The second press goes straight to the box's handler and past its button, so the box itself
    // has to refuse it. Otherwise another key would be spent.
    Box(7).BoxButtonDown();
    Frames(12);
    EXPECT_TRUE(Box(7).isOpen);
    EXPECT_EQ(Grid().openBoxNum(), 1);
    EXPECT_EQ(Counter().keyNum(), 2);
    EXPECT_FALSE(Box(7).boxObject->activeSelf());
    EXPECT_TRUE(Box(7).awardObject->activeSelf());
    EXPECT_EQ(Box(7).coinNumText->text(), std::to_string(Box(7).skinIddOrCoinNum));
}

TEST_F(TreasureBoxTest, AWinWithThreeKeysOpensTheBoxesAndClosingThemLeadsToTheVictoryScreen) {
    StartGame(3);
    const int level = levels().levelNumber();
    game().SetGameOver(true, true);
    // 1.4 s and then 1.7 s after the win enclose the 1.5 s delay.
    Run(1.4f);
    ASSERT_FALSE(Shown());
    Run(0.3f);
    ASSERT_TRUE(Shown()) << "1.5 s after the win";
    Run(kUntilTappable);
    Tap(3);
    engine::LogCapture log;
    TreasureBoxPannel::Panel()->EscBtn()->Press();
    Run(2);
    ASSERT_FALSE(Shown());
    EXPECT_EQ(Counter().keyNum(), 0);
    // The victory screen follows; the level does not go on by itself.
    NewVictoryPanel* victory = NewVictoryPanel::Panel();
    ASSERT_NE(victory, nullptr);
    EXPECT_TRUE(victory->isShowIng);
    Run(3.2f);
    EXPECT_EQ(levels().levelNumber(), level + 1) << "saved at the win";
    EXPECT_TRUE(victory->isShowIng);
    EXPECT_TRUE(game().GetGameOver()) << "the victory screen leads on";
}

TEST_F(TreasureBoxTest, AScreenWithoutItsGridGoesStraightOnAndStillTakesTheKeys) {
    StartGame(3);
    engine::Transform* grid = TreasureBoxPannel::Panel()->transform().Find("TreasureBox");
    ASSERT_NE(grid, nullptr);
    // Only the component goes; the object that held it stays. The frame that follows lets the
    // removal finish before the panel is shown.
    engine::Scene::Destroy(grid->gameObject().GetComponent<TreasureBoxManager>());
    Frames(1);
    engine::LogCapture log;
    TreasureBoxPannel::ShowPanel();
    Frames(1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Counter().keyNum(), 0);
    EXPECT_TRUE(log.Contains("no TreasureBoxManager"));
}

}  // namespace
}  // namespace flowtest
