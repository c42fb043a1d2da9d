// The coin flight in the shipped game scene: a batch of 20 coins pays its amount exactly, the
// remainder with coin 0, which lands last and then completes; coins are reused and the stock
// only grows; a coin bag pays 60 in three coins of 20; a key pick-up fills the next slot and
// none is taken with three held; a won level pays its award into the balance once.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "economy/CoinTween.h"
#include "economy/CoinTweenPanel.h"
#include "economy/KeyManager.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/text/Text.h"
#include "ui/CoinPannel.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

class CoinFlightTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(2);
        counter = CoinPannel::Panel();
        ASSERT_NE(counter, nullptr);
        flight = counter->coinTweenPanel();
        ASSERT_NE(flight, nullptr);
        ASSERT_TRUE(flight->tarTran) << "the counter's icon is the target";
        listener = scene.CreateObject("CoinListener");
        EventManager::AddListener(EventID::CoinNum, CallBack<int>(*listener, [this](int total) {
                                      balances.push_back(total);
                                  }));
    }
    /// What each CoinNum announcement added, from `start`.
    std::vector<int> Payments(int start) const {
        std::vector<int> paid;
        int last = start;
        for (int total : balances) {
            paid.push_back(total - last);
            last = total;
        }
        return paid;
    }
    engine::Vector3 Middle() const { return flight->GetMidPos(6); }
    /// Wins the level. The celebration screen is not in this scene yet: its lookup throws
    /// after the win is announced, which the frame's guard logs in the game.
    void Win() {
        try {
            game().SetGameOver(true, true);
        } catch (const std::exception&) {
        }
    }

    CoinPannel* counter = nullptr;
    CoinTweenPanel* flight = nullptr;
    engine::SceneObject* listener = nullptr;
    std::vector<int> balances;
};

TEST_F(CoinFlightTest, ABatchPaysItsAmountExactlyAndCompletesAfterCoinZeroLandsLast) {
    struct Case {
        int amount;
        int eachCoin;
        int coinZero;
    };
    // 45 = 19 × 2 + 7; below 20 the other coins pay nothing and coin 0 pays it all.
    const Case cases[] = {{45, 2, 7}, {13, 0, 13}, {20, 1, 1}, {1000, 50, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE("amount " + std::to_string(c.amount));
        Frames(30);  // the previous batch has vanished
        const int start = game().coinNum();
        balances.clear();
        std::vector<int> atCompletion;
        flight->ShowCoins(Middle(), flight->tarTran.Get(), c.amount, 6,
                          [&] { atCompletion.push_back(game().coinNum()); });
        Frames(30);
        EXPECT_TRUE(atCompletion.empty()) << "coin 0 takes a second";
        Frames(40);
        ASSERT_EQ(atCompletion.size(), 1u);
        EXPECT_EQ(atCompletion[0], start + c.amount) << "completes after the last payment";
        std::vector<int> expected(19, c.eachCoin);
        expected.push_back(c.coinZero);
        EXPECT_EQ(Payments(start), expected);
        EXPECT_EQ(SaveKeys::CoinNumber.Read(), start + c.amount);
        ASSERT_NE(counter->CoinTextText(), nullptr);
        EXPECT_EQ(counter->CoinTextText()->text(), std::to_string(start + c.amount));
    }
}

TEST_F(CoinFlightTest, CoinsAreReusedOnceHiddenAndTheStockOnlyGrows) {
    flight->ShowCoins(Middle(), flight->tarTran.Get(), 40, 1);
    EXPECT_EQ(flight->coinTweens.size(), 20u);
    Frames(10);
    flight->ShowCoins(Middle(), flight->tarTran.Get(), 40, 1);
    EXPECT_EQ(flight->coinTweens.size(), 40u) << "coins in flight are not taken";
    Frames(120);
    flight->ShowCoins(Middle(), flight->tarTran.Get(), 40, 1);
    flight->ShowSingleCoin(Middle(), flight->tarTran.Get(), 5, 1, 1);
    EXPECT_EQ(flight->coinTweens.size(), 40u) << "hidden coins fly again";
    Frames(120);
    EXPECT_EQ(game().coinNum(), 125);
}

TEST_F(CoinFlightTest, ACoinBagPaysSixtyInThreeCoinsOfTwenty) {
    GameingPannel::Panel()->GetKeyOrCoin({0, 1, 3}, GameingPannel::keyOrCoin::Coin);
    Frames(120);
    EXPECT_EQ(Payments(0), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), 60);
}

// Without a victory screen, a won level pays what it earned into the balance once, flying into
// the counter, and leaves nothing behind to be paid again.
TEST_F(CoinFlightTest, AWonLevelPaysItsAwardIntoTheBalanceOnce) {
    // The game scene has victory screens, which pay the award themselves; this is the overlay
    // without them.
    for (const char* name : {"NewVictoryPanel", "VictoryPannel"}) {
        UIPanel* victory = UIManager::FindPanel(name);
        ASSERT_NE(victory, nullptr) << name;
        engine::Scene::Destroy(&victory->gameObject());
    }
    Frames(1);
    ASSERT_EQ(UIManager::FindPanel("NewVictoryPanel"), nullptr);
    ASSERT_EQ(UIManager::FindPanel("VictoryPannel"), nullptr);
    game().currentLevelAward = 80;
    Win();
    EXPECT_EQ(game().coinNum(), 0) << "paid as the coins land";
    Frames(240);
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), 80);
    EXPECT_EQ(game().currentLevelAward, 0);
    EXPECT_EQ(counter->CoinTextText()->text(), "80");

    Win();  // a second report of the same end is ignored
    levels().ShowLevel(-1);
    Win();  // won again without defeating anyone
    Frames(240);
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), 80);
}

// The HUD's key row as the HUD lays it out: "Key/Key1".."Key/Key3" with a KeyManager on "Key",
// and the flying "GetKey" picture.
class KeyPickUpTest : public CoinFlightTest {
protected:
    void SetUp() override {
        CoinFlightTest::SetUp();
        if (HasFatalFailure()) return;
        hud = GameingPannel::Panel();
        engine::SceneObject* row = scene.CreateObject("Key", &hud->transform());
        row->AddComponent<engine::RectTransform>();
        for (int i = 1; i <= 3; ++i) {
            engine::SceneObject* slot =
                scene.CreateObject("Key" + std::to_string(i), &row->transform());
            slot->AddComponent<engine::RectTransform>()->SetAnchoredPosition({100.0f * i, 0});
            slots.push_back(slot->AddComponent<engine::Image>());
        }
        row->AddComponent<KeyManager>();
        engine::SceneObject* picture = scene.CreateObject("GetKey", &hud->transform());
        picture->AddComponent<engine::RectTransform>();
        picture->AddComponent<engine::Image>();
        picture->SetActive(false);
        full = engine::Resources::Load<engine::Sprite>("UI/Hud/KeyFull");
        ASSERT_NE(full, nullptr);
    }
    std::vector<bool> Filled() const {
        std::vector<bool> filled;
        for (engine::Image* slot : slots) filled.push_back(slot->sprite() == full);
        return filled;
    }
    GameingPannel* hud = nullptr;
    std::vector<engine::Image*> slots;
    std::shared_ptr<const engine::Sprite> full;
};

TEST_F(KeyPickUpTest, AKeyFliesIntoTheNextSlotAndNoneIsTakenWithThreeHeld) {
    SaveManager::KelInstance()->SetKeyNum(1);
    Frames(2);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false}));
    hud->GetKeyOrCoin({0, 1, 3}, GameingPannel::keyOrCoin::Key);
    Frames(20);
    EXPECT_EQ(SaveManager::KelInstance()->keyNum(), 1) << "counted when it lands";
    Frames(80);
    EXPECT_EQ(SaveManager::KelInstance()->keyNum(), 2);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(hud->transform().Find("GetKey")->gameObject().activeSelf());

    SaveManager::KelInstance()->SetKeyNum(3);
    hud->GetKeyOrCoin({0, 1, 3}, GameingPannel::keyOrCoin::Key);
    EXPECT_FALSE(hud->transform().Find("GetKey")->gameObject().activeSelf()) << "no animation";
    Frames(120);
    EXPECT_EQ(SaveManager::KelInstance()->keyNum(), 3);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace flowtest
