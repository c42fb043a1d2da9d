// The sign-in screen in the shipped game scene, with the ad stand-in: opened from the HUD's
// button, its days drawn from the calendar, a plain claim and a claim by video for coins and
// for skins, a video that does not pay, and the HUD badge that pulses while a day is due.
#include "economy/SignInPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsFlowFixture.h"
#include "economy/SignInItemBehaviour.h"
#include "economy/SignInManager.h"
#include "managers/CallBack.h"
#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/services/AdMediation.h"
#include "platform/time/WallClock.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "powers/ChooseSuperPowerPanel.h"
#include "skins/SkinDataManager.h"
#include "ui/CoinPannel.h"
#include "ui/GameingPannel.h"

namespace {

using engine::LocalDateTime;
using State = SignInItemState;

const LocalDateTime kToday{2027, 5, 10, 18, 0, 0};

class SignInPanelTest : public adstest::AdsFlowTest {
protected:
    void TearDown() override {
        AdsFlowTest::TearDown();
        engine::WallClock::SetNow(std::nullopt);
    }
    // A case of a table starts afresh, in an empty data directory.
    void Restart() {
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        TearDown();
        std::filesystem::remove_all(data_.Path());
        std::filesystem::create_directories(data_.Path());
        SetUp();
    }
    // `claimed` days of this week claimed, the last one yesterday; the game at `level`.
    void StartWithWeek(int claimed, int level = 3) {
        engine::WallClock::SetNow(kToday);
        SaveKeys::Level.Write(level);
        if (claimed > 0) {
            std::string record = "0";
            for (int day = 1; day <= claimed; ++day) record += std::to_string(day);
            SaveKeys::SignInNum.Write(record);
            const LocalDateTime yesterday{2027, 5, 9, 20, 0, 0};
            const LocalDateTime first{2027, 5, 10 - claimed, 20, 0, 0};
            SaveKeys::LastDateTime.Write(yesterday.ToInvariantText());
            SaveKeys::FirstDateTime.Write(first.ToInvariantText());
        }
        InstantiateScene("Scenes/Game");
        LanguageManager::KelInstance()->language = LanguageManager::Language::English;
        AdFrames(45);
        ASSERT_TRUE(levels().currentLevel);
    }
    // Level 3 opens with the super-power choice over the HUD: the player declines it first.
    void DeclinePowerChoice() {
        ChooseSuperPowerPanel* choice = ChooseSuperPowerPanel::Panel();
        if (!choice || !choice->isShowIng) return;
        RunSeconds(ChooseSuperPowerPanel::kNormalButtonDelaySeconds +
                   ChooseSuperPowerPanel::kNormalButtonGrowSeconds + 0.3);
        TapButton(choice->NormalButtonBtn());
        RunSeconds(0.3);
        ASSERT_FALSE(choice->isShowIng);
    }
    // The player taps the HUD's calendar button.
    void OpenFromHud() {
        DeclinePowerChoice();
        engine::Button* button = hud().SignInPanelButtonBtn();
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        Tap(Centre(*button));
        RunSeconds(0.6);
        ASSERT_TRUE(screen().isShowIng);
    }
    void TapButton(engine::Button* button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy() && button->interactable());
        Tap(Centre(*button));
    }
    // The claim by video: the video is watched to its end (or closed early), then closed.
    void ClaimByVideo(bool watched) {
        TapButton(screen().VideoButtonBtn());
        ASSERT_TRUE(engine::AdMediation::isShowingAd());
        RunSeconds(watched ? 3.2 : 1.0);
        Tap(*engine::AdMediation::closeButtonCenter());
        RunSeconds(0.5);
        ASSERT_FALSE(engine::AdMediation::isShowingAd());
    }
    std::vector<State> States() {
        std::vector<State> states;
        for (SignInItemBehaviour* item : screen().Items()) states.push_back(item->sta);
        return states;
    }
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    SignInPanel& screen() { return *SignInPanel::Panel(); }
    GameingPannel& hud() { return *GameingPannel::Panel(); }
    static engine::Vector2 Centre(engine::Component& c) {
        engine::Vector3 corners[4];
        c.gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

TEST_F(SignInPanelTest, APlainClaimOfDayOneIsSavedThenPaysItsCoinsAndClosesTheScreen) {
    StartWithWeek(0);
    OpenFromHud();
    EXPECT_EQ(States(), (std::vector<State>{State::WillReceive, State::NoReceive, State::NoReceive,
                                            State::NoReceive, State::NoReceive, State::NoReceive,
                                            State::NoReceive}));
    EXPECT_EQ(screen().NormalButtonText()->text(), "100 is enough");
    EXPECT_EQ(screen().ClaimText()->text(), "CLAIM");
    EXPECT_TRUE(Shown(screen().ExtraImg())) << "a coin day offers the triple";
    EXPECT_EQ(screen().Items()[0]->dayNum->text(), "天数 1");

    // Each coin that lands finds the claim already saved.
    const int coins = game().coinNum();
    std::vector<std::string> savedAtPayment;
    engine::SceneObject* recorder = scene.CreateObject("Recorder");
    EventManager::AddListener(EventID::CoinNum, CallBack<int>(*recorder, [&](int) {
                                  savedAtPayment.push_back(SaveKeys::SignInNum.Read());
                              }));
    TapButton(screen().NormalButtonBtn());
    EXPECT_FALSE(Shown(screen().NormalButtonBtn())) << "both buttons go after a claim";
    EXPECT_FALSE(Shown(screen().VideoButtonBtn()));
    RunSeconds(3);
    EXPECT_EQ(game().coinNum(), coins + 100);
    ASSERT_FALSE(savedAtPayment.empty());
    for (const std::string& saved : savedAtPayment) EXPECT_EQ(saved, "01");
    EXPECT_FALSE(screen().isShowIng) << "the screen closes once the coins are in";

    // Opened again the same day: today claimed, nothing to claim.
    OpenFromHud();
    EXPECT_EQ(States()[0], State::HaveReceive);
    EXPECT_TRUE(screen().Items()[0]->isGet->activeInHierarchy());
    EXPECT_FALSE(Shown(screen().NormalButtonBtn()));
    EXPECT_FALSE(Shown(screen().VideoButtonBtn()));
    TapButton(screen().EscBtn());
    RunSeconds(0.6);
    EXPECT_FALSE(screen().isShowIng);
    EXPECT_EQ(game().coinNum(), coins + 100);

    // The next day, with no coin counter to fly to, day 2 pays at once: still after it is saved.
    engine::WallClock::SetNow(LocalDateTime{2027, 5, 11, 9, 0, 0});
    engine::Scene::Destroy(&CoinPannel::Panel()->gameObject());
    AdFrames(1);
    SaveKeys::AWeekAward.Write("Coin&Coin&Coin&Coin&Coin&Coin&Coin");
    savedAtPayment.clear();
    hud().TapToStartShow();
    RunSeconds(0.3);
    OpenFromHud();
    TapButton(screen().NormalButtonBtn());
    EXPECT_EQ(savedAtPayment, std::vector<std::string>{"012"});
    EXPECT_EQ(game().coinNum(), coins + 300);
}

// Day 5 pays 500 plainly and 1500 by video; day 2's heroine skin is half-earned by a plain
// claim and owned and worn by the video; day 4's web skin likewise.
TEST_F(SignInPanelTest, TheVideoClaimTriplesCoinsAndGivesASkinWhole) {
    struct Case {
        int day;
        bool byVideo;
        int coins;
    };
    const std::vector<Case> cases = {{5, false, 500}, {5, true, 1500}, {2, false, 0},
                                     {2, true, 0},    {4, false, 0},   {4, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + (c.byVideo ? " by video" : " plainly"));
        Restart();
        StartWithWeek(c.day - 1);
        const int coins = game().coinNum();
        OpenFromHud();
        EXPECT_EQ(States()[c.day - 1], State::WillReceive);
        EXPECT_EQ(States()[c.day - 2], State::HaveReceive);
        if (c.byVideo) {
            ClaimByVideo(true);
        } else {
            TapButton(screen().NormalButtonBtn());
        }
        RunSeconds(3);
        EXPECT_FALSE(screen().isShowIng);
        EXPECT_EQ(game().coinNum(), coins + c.coins);
        EXPECT_EQ(SaveKeys::SignInNum.Read().size(), static_cast<std::size_t>(c.day + 1));
        SkinDataManager* skins = SkinDataManager::KelInstance();
        if (c.day == 2) {
            const auto saiyan = skins->FindSpiderSkin(SpiderSkinName::Special_Saiyan);
            EXPECT_EQ(saiyan->isGet, c.byVideo);
            EXPECT_EQ(saiyan->getHalf, !c.byVideo);
            EXPECT_EQ(skins->GetUsingSpiderSkin() == SpiderSkinName::Special_Saiyan, c.byVideo);
        }
        if (c.day == 4) {
            const auto star = skins->FindNetSkin(NetSkinName::Normal_Star);
            EXPECT_EQ(star->isGet, c.byVideo);
            EXPECT_EQ(star->getHalf, !c.byVideo);
            EXPECT_EQ(SaveManager::KelInstance()->netSkinName == NetSkinName::Normal_Star,
                      c.byVideo);
        }
    }
}

TEST_F(SignInPanelTest, AVideoThatDoesNotPayLeavesTheClaimOpen) {
    StartWithWeek(2);
    const int coins = game().coinNum();
    OpenFromHud();
    ClaimByVideo(false);
    RunSeconds(3);
    EXPECT_TRUE(screen().isShowIng);
    EXPECT_EQ(game().coinNum(), coins);
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "012");
    EXPECT_EQ(States()[2], State::WillReceive);

    // The plain claim still works, once.
    TapButton(screen().NormalButtonBtn());
    RunSeconds(3);
    EXPECT_EQ(game().coinNum(), coins + 300);
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "0123");
}

// The HUD's badge pulses on the start screen from level 3 on, exactly while a day is due.
TEST_F(SignInPanelTest, TheHudBadgePulsesWhileADayIsDueFromLevelThreeOn) {
    struct Case {
        int level;
        bool claimedToday;
        bool pulses;
    };
    for (const Case& c : {Case{2, false, false}, Case{3, false, true}, Case{3, true, false},
                          Case{7, false, true}, Case{7, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) +
                     (c.claimedToday ? ", claimed today" : ", a day due"));
        Restart();
        if (c.claimedToday) SaveKeys::LastDateTime.Write(kToday.ToInvariantText());
        if (c.claimedToday) SaveKeys::SignInNum.Write("01");
        StartWithWeek(0, c.level);
        // Slid in from its parked place off the edge only from level 3 on.
        const engine::Vector2 at = hud()
                                       .SignInPanelButtonBtn()
                                       ->gameObject()
                                       .GetComponent<engine::RectTransform>()
                                       ->anchoredPosition();
        EXPECT_EQ(at.x == hud().signInSkinShopShowPos.x, c.level >= 3);
        EXPECT_EQ(Shown(hud().SignInHintImg()), c.pulses);
        EXPECT_EQ(engine::TweenManager::Get().IsTweening("SignInHintTween"), c.pulses);
    }
    // A claim, and the next start screen shows no badge.
    Restart();
    StartWithWeek(0, 3);
    OpenFromHud();
    TapButton(screen().NormalButtonBtn());
    RunSeconds(3);
    hud().TapToStartShow();
    EXPECT_FALSE(Shown(hud().SignInHintImg()));
}

}  // namespace
