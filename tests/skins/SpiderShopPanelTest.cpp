// The heroine skin shop on the real game scene: buying the previewed normal skin for 2000 coins
// (paid and saved before it shows), the random unlock by video and its walk, the video button
// when every normal skin is owned, wearing (the heroine in the level follows), the special tab's
// unlock of a skin passed over and its level hints, the tabs, and closing back to the in-game
// screen with the worn skin shown again.
#include "skins/SpiderShopPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/JsonKel.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/text/Text.h"
#include "skins/ShopGridFixture.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinItem.h"
#include "skins/SpiderSkinItemManager.h"
#include "ui/GameingPannel.h"

namespace {

// Plays the heroine skin shop through its buttons and slots. A test starts the game scene with
// chosen settings, opens the panel, presses something, runs frames, and compares the screen with
// the places that know about a skin: the shared records in SkinDataManager, the saved file, the
// worn name in SaveManager and the heroine in the level. Start has to come before Open. Coins,
// owned skins and skins passed over are set between the two, so the panel already finds them when
// it opens.
class SpiderShopTest : public adstest::AdsFlowTest {
protected:
    /// The game scene at `level`; gold mode pays videos at once.
    void Start(bool gold, int level = 2) {
        // Written before the scene is made, so that whatever reads these settings at start-up
        // finds them.
        SaveKeys::isGold.Write(gold);
        SaveKeys::Level.Write(level);
        InstantiateScene("Scenes/Game");
        // Fixes the language, because one test compares a button's label with its English text.
        LanguageManager::KelInstance()->language = LanguageManager::Language::English;
        AdFrames(45);
    }
    void Open() {
        SpiderShopPanel::ShowPanel();
        AdFrames(30);
    }
    // shop() and grid() dereference without a check, so the panel must exist when they are called.
    // They look it up each time, because a reference kept across Restart would point into the old
    // scene.
    SpiderShopPanel& shop() { return *SpiderShopPanel::Panel(); }
    SpiderSkinItemManager& grid() { return *shop().spiderSkinItemManager.Get(); }
    static SkinDataManager& skins() { return *SkinDataManager::KelInstance(); }
    /// The shown slot of `name`, or null.
    SpiderSkinItem* Slot(SpiderSkinName name) { return shoptest::ShownSlot(grid(), name); }
    // What a tap does depends on the skin: an owned one is worn at once, a locked one is only
    // previewed.
    void TapSlot(SpiderSkinName name) {
        shoptest::PressSlot(grid(), name);
        AdFrames(1);
    }
    /// The heroine's own look in the running level.
    ShopShowSpider3D* Heroine() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? t->gameObject().GetComponent<ShopShowSpider3D>() : nullptr;
    }
    static ShopShowSpider3D* Model(SpiderShopPanel& panel) {
        // Also read after the shop has closed, when shopShowSPider3D is switched off, hence the
        // true that takes in inactive objects.
        return panel.shopShowSPider3D->GetComponentInChildren<ShopShowSpider3D>(true);
    }
    // Includes the default skin, so the tests compare with a count taken beforehand and not with a
    // fixed number.
    static int OwnedNormals() {
        int n = 0;
        for (const auto& skin : skins().spiderNormalSkinList) n += skin->isGet;
        return n;
    }
    /// The heroine skin as the saved file holds it.
    static SpiderSkin Saved(SpiderSkinName name) {
        // Reads the file on every call, so a change made only in memory is not seen. A name that
        // is not found records a failure and returns a blank record, which lets the caller carry
        // on.
        for (const SpiderSkin& s : JsonKel::ReaderJson<SpiderSkin>("SpiderSkin")) {
            if (s.spiderSkinName == name) return s;
        }
        ADD_FAILURE() << engine::EnumName(name) << " is not in the saved file";
        return {};
    }
};

TEST_F(SpiderShopTest, BuyingThePreviewedSkinTakes2000CoinsOnlyWhenThereAreEnough) {
    struct Case {
        int coins;
        bool bought;
    };
    // 2000 is the exact price and 1999 one coin short, so both sides of the limit are tried; 2600
    // shows that only the price is taken and 600 stays.
    for (const Case c : {Case{2000, true}, Case{2600, true}, Case{1999, false}}) {
        SCOPED_TRACE(c.coins);
        // Each row needs a fresh game: the crown bought in one round would otherwise still be
        // owned in the next.
        Restart();
        Start(true);
        game().SetCoinNum(c.coins);
        Open();
        TapSlot(SpiderSkinName::Normal_Crown);
        EXPECT_EQ(Model(shop())->nowSKin(), SpiderSkinName::Normal_Crown) << "previewed";
        engine::Button* buy = grid().coinBugButton.Get();
        EXPECT_EQ(buy->interactable(), c.bought);
        buy->Press();
        // Calls the handler directly, as a disabled button would hold the press back. In the rows
        // that pay, 0 or 600 coins are left after the purchase, so this second call cannot pay
        // again.
        grid().CoinBuyButtonEvent();  // even a press that reaches it pays nothing below 2000
        AdFrames(1);

        const auto crown = skins().FindSpiderSkin(SpiderSkinName::Normal_Crown);
        EXPECT_EQ(game().coinNum(), c.bought ? c.coins - 2000 : c.coins);
        // The stored number must agree with the one in memory, or the coins would return after a
        // restart while the skin stayed bought.
        EXPECT_EQ(SaveKeys::CoinNumber.Read(), game().coinNum());
        EXPECT_EQ(crown->isGet, c.bought);
        EXPECT_EQ(crown->isUsing, c.bought);
        // Read from the file while the shop is still open, so the save cannot depend on closing
        // it.
        EXPECT_EQ(Saved(SpiderSkinName::Normal_Crown).isGet, c.bought) << "saved at once";
        EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName,
                  c.bought ? SpiderSkinName::Normal_Crown : SpiderSkinName::Normal_normal);
        ASSERT_NE(Heroine(), nullptr);
        shop().ESCBtn()->Press();
        AdFrames(1);
        EXPECT_EQ(Heroine()->nowSKin(),
                  c.bought ? SpiderSkinName::Normal_Crown : SpiderSkinName::Normal_normal)
            << "she wears what was bought, or the skin she had";
        EXPECT_EQ(Slot(SpiderSkinName::Normal_Crown)->isWorn(), c.bought);
    }
}

TEST_F(SpiderShopTest, TheRandomVideoUnlocksOneLockedNormalSkinAfterTheWalk) {
    Start(true);
    game().SetCoinNum(500);
    Open();
    const int before = OwnedNormals();
    grid().videoBugButton->Press();
    // Gold mode counts the video as paid at once, so the walk has begun before any frame runs.
    EXPECT_TRUE(grid().isRolling());
    EXPECT_TRUE(grid().buyBox->activeSelf()) << "the frame walks over the locked slots";
    // Long enough for the walk to end, so the checks below see its result.
    RunSeconds(8);
    EXPECT_FALSE(grid().isRolling());
    EXPECT_FALSE(grid().buyBox->activeSelf());
    EXPECT_EQ(OwnedNormals(), before + 1);
    // Which skin is won is left to chance, so it is found through the worn name: the winner is put
    // on at once, and it cannot be the default, which was owned already.
    const SpiderSkinName worn = SaveManager::KelInstance()->spiderSkinName;
    EXPECT_NE(worn, SpiderSkinName::Normal_normal);
    const auto won = skins().FindSpiderSkin(worn);
    EXPECT_TRUE(won->isGet && won->isUsing);
    EXPECT_EQ(won->type, SkinType::Normal);
    EXPECT_TRUE(Saved(worn).isGet);
    EXPECT_EQ(game().coinNum(), 500) << "a video costs no coins";
}

TEST_F(SpiderShopTest, AWalkCutShortByTheShopClosingStillGrantsTheSkinWon) {
    Start(true);
    Open();
    const int before = OwnedNormals();
    grid().videoBugButton->Press();
    // Few enough frames that the walk is still going, which the ASSERT confirms. Had it ended, the
    // test would only repeat the ordinary win.
    AdFrames(10);
    ASSERT_TRUE(grid().isRolling());
    SpiderShopPanel::HidePanel();
    AdFrames(1);
    // Counted before the shop opens again, so the skin has to be granted by the closing itself.
    EXPECT_EQ(OwnedNormals(), before + 1) << "the video was paid for";
    Open();
    EXPECT_FALSE(grid().isRolling());
    EXPECT_FALSE(grid().buyBox->activeSelf());
    // The skin won is not known beforehand, so the first one still locked is tapped. A grid still
    // held by the walk would not preview it.
    for (const auto& skin : skins().spiderNormalSkinList) {
        if (skin->isGet) continue;
        TapSlot(skin->spiderSkinName);
        EXPECT_TRUE(Slot(skin->spiderSkinName)->isPreviewed()) << "the grid takes taps";
        break;
    }
}

TEST_F(SpiderShopTest, ARandomVideoClosedEarlyGivesNothing) {
    adSettings.closeEarly = true;
    // Configured before Start, so the scene comes up with these settings. Gold mode is off, or the
    // video would be paid without being shown.
    engine::AdMediation::Configure(adSettings);
    Start(false);
    game().SetCoinNum(500);
    Open();
    // With no video ready the press could not show one, and the checks for "nothing gained" would
    // prove nothing.
    ASSERT_TRUE(video().isHaveRewardedAds);
    const int before = OwnedNormals();
    grid().videoBugButton->Press();
    ASSERT_TRUE(engine::AdMediation::isShowingAd());
    RunSeconds(1);
    // closeButtonCenter is dereferenced unchecked, so the ad must still be on screen after the
    // second that has passed.
    Tap(*engine::AdMediation::closeButtonCenter());
    // The same time the paid walk is given, so a walk started by mistake would have granted its
    // skin by now.
    RunSeconds(8);
    EXPECT_FALSE(grid().isRolling());
    EXPECT_EQ(OwnedNormals(), before);
    EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName, SpiderSkinName::Normal_normal);
    EXPECT_EQ(game().coinNum(), 500);
}

TEST_F(SpiderShopTest, WithEveryNormalSkinOwnedTheRandomButtonStaysOff) {
    Start(true);
    // Sets the shared records directly and then saves them, because GetSpiderSkin would also wear
    // each skin in turn.
    for (const auto& skin : skins().spiderNormalSkinList) skin->isGet = true;
    skins().WriteSpiderJsonData();
    Open();
    // Makes a video count as available, so the button can be off only because there is nothing
    // left to win. The frames after it give the grid the chance to switch it on wrongly.
    video().isHaveRewardedAds = true;
    AdFrames(5);
    engine::Button* random = grid().videoBugButton.Get();
    EXPECT_TRUE(random->gameObject().activeSelf());
    EXPECT_FALSE(random->interactable());
    // A walk with nothing to win does not start.
    grid().RandomGetOneSkin();
    EXPECT_FALSE(grid().isRolling());
}

TEST_F(SpiderShopTest, WearingAnOwnedSkinDressesTheHeroineAndClosingUndoesAPreview) {
    Start(true);
    skins().GetSpiderSkin(SpiderSkinName::Normal_Wing);
    // GetSpiderSkin has just put the wing on, so the default is worn again to leave the tap
    // something to change.
    skins().UseSpiderSkin(SpiderSkinName::Normal_normal);
    Open();
    TapSlot(SpiderSkinName::Normal_Wing);
    EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName, SpiderSkinName::Normal_Wing);
    EXPECT_TRUE(Slot(SpiderSkinName::Normal_Wing)->isWorn());
    EXPECT_FALSE(Slot(SpiderSkinName::Normal_normal)->isWorn());
    ASSERT_NE(Heroine(), nullptr);
    // Checked with the shop still open: the heroine changes with the tap, not when the panel
    // closes.
    EXPECT_EQ(Heroine()->nowSKin(), SpiderSkinName::Normal_Wing) << "at once, in play";
    EXPECT_EQ(Model(shop())->nowSKin(), SpiderSkinName::Normal_Wing);

    // A preview of a locked skin shows on the model; closing puts the worn one back.
    TapSlot(SpiderSkinName::Normal_Headset);
    EXPECT_EQ(Model(shop())->nowSKin(), SpiderSkinName::Normal_Headset);
    EXPECT_FALSE(skins().FindSpiderSkin(SpiderSkinName::Normal_Headset)->isGet);
    shop().ESCBtn()->Press();
    AdFrames(1);
    EXPECT_EQ(Heroine()->nowSKin(), SpiderSkinName::Normal_Wing);
    EXPECT_EQ(Model(shop())->nowSKin(), SpiderSkinName::Normal_Wing);
    // The preview of the headset must not have moved the worn mark in the file.
    EXPECT_TRUE(Saved(SpiderSkinName::Normal_Wing).isUsing);
}

TEST_F(SpiderShopTest, TheTabsSwitchBetweenTheNormalAndTheSpecialGrid) {
    Start(true);
    Open();
    // Takes only the slots that are switched on, as the list can also hold slots the current tab
    // does not use. The results are compared as vectors, so the order has to match the skin list
    // too.
    auto shownSkins = [&] {
        std::vector<SpiderSkinName> shown;
        for (const auto& ref : grid().skinItemsList) {
            if (ref->gameObject().activeSelf()) shown.push_back(ref->skinName);
        }
        return shown;
    };
    auto names = [](const std::vector<SkinDataManager::SpiderSkinPtr>& list) {
        std::vector<SpiderSkinName> out;
        for (const auto& s : list) out.push_back(s->spiderSkinName);
        return out;
    };
    EXPECT_EQ(shownSkins(), names(skins().spiderNormalSkinList));
    shop().SpecialSkinShopButtonBtn()->Press();
    AdFrames(30);
    EXPECT_EQ(grid().shopType, SkinType::Special);
    EXPECT_EQ(shownSkins(), names(skins().spiderSpecialSkinList));
    EXPECT_FALSE(grid().coinBugButton->gameObject().activeSelf()) << "special skins are not sold";
    EXPECT_FALSE(grid().videoBugButton->gameObject().activeSelf());
    // Goes back to the first tab to show that the two buttons hidden on the special tab return.
    shop().NormalSkinShopButtonBtn()->Press();
    AdFrames(30);
    EXPECT_EQ(shownSkins(), names(skins().spiderNormalSkinList));
    EXPECT_TRUE(grid().coinBugButton->gameObject().activeSelf());
    EXPECT_TRUE(grid().videoBugButton->gameObject().activeSelf());
}

TEST_F(SpiderShopTest, APassedOverSpecialSkinIsUnlockedByVideoAndTheOthersTellTheirLevel) {
    // Level 12 with the skin bar at 30 %: the first special skin earned by passing levels is
    // passed over, so the second one is the first still to come.
    Start(true, 12);
    SaveKeys::nowGatherSpiderSkinProgress.Write(30);
    // Picked from the list and not by name, so the test depends only on the catalogue holding
    // three such skins, not on which they are.
    std::vector<SkinDataManager::SpiderSkinPtr> byLevels;
    for (const auto& s : skins().spiderSpecialSkinList) {
        if (s->getMethod == GetMethod::PassLevel && !s->isGet) byLevels.push_back(s);
    }
    ASSERT_GE(byLevels.size(), 3u);
    const SpiderSkinName passed = byLevels[0]->spiderSkinName;
    // Marks the skin as passed over without giving it: it stays locked, but a video can now unlock
    // it.
    skins().SetOneSpiderSkinToGetHalf(passed);
    Open();
    shop().SpecialSkinShopButtonBtn()->Press();
    AdFrames(30);

    auto hint = [&](SpiderSkinName name) {
        // A slot that is not shown and a hidden hint both give "(none)", so a wrong state appears
        // as a readable mismatch and not as a crash.
        SpiderSkinItem* item = Slot(name);
        if (!item || !item->hintLevel->activeSelf()) return std::string("(none)");
        return item->hintLevel->GetComponentInChildren<engine::Text>(true)->text();
    };
    EXPECT_TRUE(Slot(passed)->hintVideo->activeSelf());
    EXPECT_EQ(hint(passed), "(none)");
    // 12 + 10 × n − 30 / 10 − 1 with n the skins still to come up to it.
    EXPECT_EQ(hint(byLevels[1]->spiderSkinName), "关卡18");
    EXPECT_EQ(hint(byLevels[2]->spiderSkinName), "关卡28");

    // Tapped before the passed-over skin, so the button seen afterwards belongs to that second tap
    // and was not simply left on.
    TapSlot(byLevels[1]->spiderSkinName);
    EXPECT_FALSE(grid().videoBugButton->gameObject().activeSelf())
        << "a skin still to come is not sold";
    TapSlot(passed);
    engine::Button* unlock = grid().videoBugButton.Get();
    ASSERT_TRUE(unlock->gameObject().activeSelf());
    // The same button starts the random walk on the normal tab. Here it unlocks the tapped skin,
    // and the label has to say so.
    EXPECT_EQ(unlock->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(),
              "Unlock");
    AdFrames(20);
    unlock->Press();
    // Gold mode pays at once and no walk follows on this tab, so one frame is enough where the
    // random unlock is given eight seconds.
    AdFrames(1);
    const auto skin = skins().FindSpiderSkin(passed);
    EXPECT_TRUE(skin->isGet && skin->isUsing);
    EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName, passed);
    EXPECT_FALSE(Slot(passed)->skinHide->gameObject().activeSelf()) << "the cover is gone";
}

TEST_F(SpiderShopTest, TheHudButtonOpensTheShopAndClosingGoesBackToPlay) {
    Start(true);
    // This test goes in through the HUD and not through ShowPanel, so the start screen must be up
    // before its button can be expected to be active.
    ASSERT_TRUE(WaitForStartScreen());
    GameingPannel* hud = GameingPannel::Panel();
    engine::Button* open = hud->SpiderShopBTBtn();
    ASSERT_TRUE(open && open->gameObject().activeInHierarchy()) << "the button is there";
    open->Press();
    AdFrames(30);
    ASSERT_TRUE(shop().isShowIng);
    EXPECT_TRUE(shop().shopShowSPider3D->activeSelf()) << "the model is shown";
    shop().ESCBtn()->Press();
    AdFrames(30);
    EXPECT_FALSE(shop().isShowIng);
    EXPECT_FALSE(shop().gameObject().activeSelf());
    EXPECT_FALSE(shop().shopShowSPider3D->activeSelf()) << "its camera stops drawing";
    // Closing has to hand the screen back to the HUD and leave the game running, not end it.
    EXPECT_TRUE(hud->isShowIng);
    EXPECT_FALSE(game().GetGameOver());
}

}  // namespace
