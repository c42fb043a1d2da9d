// The in-game screen: the milestone numbering, the skill button's charge and release, the
// first-skill tutorial of the early levels, the tablet layout of the side buttons, the buttons
// that wait for their screens, and the gold-mode test buttons.
#include "economy/GoldManager.h"
#include "ui/GameingPannel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "persistence/SaveKeys.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/text/Text.h"
#include "player/PlayerControl.h"
#include "skins/SkinDataManager.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

using engine::Vector2;

// Each test gets its own fixture object, so the scene, the save state and hud start over for every
// test. The scene here is a small built one holding a single level; tests that need a real heroine
// and enemies use GameingPannelSceneTest below.
class GameingPannelTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        BuildScene({AddLevel("A", "Meadow_1")});
        Frames(2);
        hud = GameingPannel::Panel();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use hud
        // without checking it again.
        ASSERT_NE(hud, nullptr);
    }
    /// Rebuilds the running level as level `n` and waits for its start screen.
    void PlayLevel(int n) {
        // The number is set before the level is shown, so the start screen is built for level n
        // and not for the one before it.
        levels().SetLevelNumber(n);
        levels().ShowLevel(-1);
        // A fatal assertion leaves only this helper: the failure is recorded, but the calling test
        // runs on with its next line.
        ASSERT_TRUE(WaitForStartScreen());
    }
    /// Registers a plain panel under `className`, as if that screen had been added.
    UIPanel* AddScreen(const std::string& className) {
        engine::SceneObject* o = scene.CreateObject(className, hud->transform().parent());
        o->AddComponent<engine::RectTransform>();
        auto* panel = o->AddComponent<UIPanel>();
        // The screen starts hidden, so a test that sees it active knows that a button press opened
        // it.
        o->SetActive(false);
        // Writing into the dictionary directly makes the name findable at once and replaces an
        // entry already held under that name.
        UIManager::Instance()->_panelDict[className] = engine::Ref<UIPanel>(panel);
        return panel;
    }
    // A null component counts as not shown, so EXPECT_FALSE(Shown(x)) also passes when x is
    // missing; the skill tests therefore assert their pointers first. Only the object's own flag
    // is read, so a hidden parent does not matter.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    // The position is the offset from the element's anchor, not a screen pixel. The component must
    // exist and its object must carry a RectTransform.
    static Vector2 At(const engine::Component* c) {
        return c->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    GameingPannel* hud = nullptr;
};

TEST_F(GameingPannelTest, MilestoneSlotsNumberTheFiveLevelsAroundTheCurrentOne) {
    // The two sprites differ in size, so the sizeDelta check below tells which one was applied and
    // that the slot was resized to it.
    auto boss = engine::Sprite::Create(std::make_shared<engine::Texture>(60, 40), {0, 0, 60, 40},
                                       {0.5f, 0.5f});
    auto normal = engine::Sprite::Create(std::make_shared<engine::Texture>(30, 30), {0, 0, 30, 30},
                                         {0.5f, 0.5f});
    hud->bossHint = boss;
    hud->normalHint = normal;
    struct Case {
        int level;
        const char* slots[4];
        bool bossMarker;
        int fontSize;
    };
    // The rows sit on the edges of the blocks of five. A block starts at (level - 1) / 5 * 5 + 1
    // in whole numbers: level 10 gives 9 / 5 = 1 and so 6, level 101 gives 100 / 5 = 20 and so
    // 101. The first block alone has the normal marker, and the font shrinks once the slots hold
    // three digits; level 100 still shows 96 to 99 and keeps 30.
    const Case cases[] = {
        {1, {"1", "2", "3", "4"}, false, 30},      {5, {"1", "2", "3", "4"}, false, 30},
        {6, {"6", "7", "8", "9"}, true, 30},       {10, {"6", "7", "8", "9"}, true, 30},
        {100, {"96", "97", "98", "99"}, true, 30}, {101, {"101", "102", "103", "104"}, true, 20},
    };
    // All rows run on the same screen, so each also checks that the row before left nothing
    // behind. Level 101 must stay last, because the font check after the loop relies on its size
    // of 20.
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        levels().SetLevelNumber(c.level);
        hud->UpdateLevelText();
        for (int slot = 1; slot <= 4; ++slot) {
            EXPECT_EQ(hud->LevelText(slot)->text(), c.slots[slot - 1]) << "slot " << slot;
        }
        EXPECT_EQ(hud->Level5Text()->text(), "") << "the fifth slot shows its marker only";
        for (int slot = 1; slot <= 5; ++slot) {
            EXPECT_EQ(hud->LevelText(slot)->fontSize(), c.fontSize) << "slot " << slot;
        }
        engine::Image* fifth = hud->Level5HintImg();
        EXPECT_EQ(fifth->sprite(), c.bossMarker ? boss : normal);
        EXPECT_EQ(At(fifth), c.bossMarker ? Vector2(10, 0) : Vector2(0, 0));
        EXPECT_EQ(fifth->rectTransform()->sizeDelta(),
                  c.bossMarker ? Vector2(60, 40) : Vector2(30, 30))
            << "at its natural size";
    }

    // A level picked by hand renumbers the slots; the font size stays as it was.
    levels().SetLevelNumber(7);
    hud->ChooseLevelUpdateLevel();
    EXPECT_EQ(hud->Level1Text()->text(), "6");
    EXPECT_EQ(hud->Level4Text()->text(), "9");
    // UpdateLevelText would have set 30 for level 7, as it does for 6 and 10. The 20 left over
    // from level 101 shows that this path changes the numbers alone.
    EXPECT_EQ(hud->Level1Text()->fontSize(), 20);
}

TEST_F(GameingPannelTest, TheSkillButtonIsReadyOnlyAtAFullChargeAndOnePressSpendsIt) {
    // With the first skill already marked as used, the tutorial keeps out of the way and the
    // button follows the charge.
    SaveKeys::FirstSkill.Write(true);
    PlayLevel(4);
    int volleys = 0;
    engine::SceneObject* listener = scene.CreateObject("Listener");
    // Spends the charge as the heroine's skill does.
    const CallBack<> onSkill(*listener, [this, &volleys] {
        ++volleys;
        game().SetSkillProgress(0);
    });
    EventManager::AddListener(EventID::PlayerSkill, onSkill);
    engine::Button* button = hud->SkillButtonBtn();
    engine::Image* ring = hud->SkillCompleteImg();
    engine::RectTransform* glow = hud->SKillEffectRect();
    ASSERT_TRUE(button && ring && glow);

    // A full charge is 10 points, so 5 points must settle the ring at 0.5.
    game().SetSkillProgress(5);
    hud->ShowSKinButton();
    EXPECT_TRUE(Shown(button));
    Frames(30);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.5f) << "the ring shows the charge";
    EXPECT_NEAR(button->transform().localScale().x, 0.7f, 1e-4) << "popped in at rest size";
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(Shown(glow));

    // Nearly full is not full.
    hud->SkillRateAdd(0.5f, 0.999f);
    // Forty frames outlast the half-second move of the ring, so the button is judged at 0.999 at
    // rest and not on the way there.
    Frames(40);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(Shown(glow));

    game().SetSkillProgress(10);
    // The charge is already full here, but after a quarter of a second the ring is still moving.
    // The button must wait for the ring, not for the charge.
    Frames(15);
    EXPECT_LT(ring->fillAmount(), 1.0f) << "the ring moves over half a second";
    EXPECT_FALSE(button->interactable());
    // Together with the 15 frames before, this makes 35, just past the 30 that half a second takes
    // at 60 frames a second.
    Frames(20);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(Shown(glow));
    Frames(20);
    EXPECT_GE(button->transform().localScale().x, 1.0f) << "it pulses from full size";

    button->Press();
    EXPECT_EQ(volleys, 1);
    EXPECT_FALSE(button->interactable());
    EXPECT_NEAR(button->transform().localScale().x, 0.7f, 1e-4);
    // The scale is checked again after a wait because a pulse still running would have moved it
    // away from 0.7 by now.
    Frames(20);
    EXPECT_NEAR(button->transform().localScale().x, 0.7f, 1e-4) << "the pulse is over";
    button->Press();
    EXPECT_EQ(volleys, 1) << "a spent button takes no second press";

    // The comparison is exact: filling is animated, emptying is not.
    EXPECT_EQ(ring->fillAmount(), 0.0f) << "the spent charge empties the ring at once";
    Frames(10);
    EXPECT_FALSE(Shown(glow));

    // After the level is over the button does nothing.
    Frames(120);  // points count again 2 s after the charge was spent
    game().SetSkillProgress(10);
    Frames(40);
    // The button must be ready again before the game ends; otherwise the refused press below could
    // be put down to an empty charge.
    ASSERT_TRUE(button->interactable());
    game().SetGameOver(true, false);
    button->Press();
    EXPECT_EQ(volleys, 1);
    // The callback holds a reference to the local volleys, so it has to be off the event before
    // this function returns.
    EventManager::RemoveListener(EventID::PlayerSkill, onSkill);
}

TEST_F(GameingPannelTest, LevelOneHasNoSkillButtonAndLevelTwoTeachesItUntilTheFirstPress) {
    // The whole test depends on a save in which the skill was never used; this confirms that
    // starting point.
    ASSERT_FALSE(SaveKeys::FirstSkill.Read());
    engine::Button* button = hud->SkillButtonBtn();
    engine::Image* hand = hud->HandImg();
    ASSERT_TRUE(button && hand);

    // The charge is filled first, so the missing button can only be due to the level.
    game().SetSkillProgress(10);
    hud->ShowSKinButton();
    EXPECT_FALSE(Shown(button)) << "level 1 never shows it";

    PlayLevel(2);
    // The charge is emptied so that a full one after ShowSKinButton proves the tutorial filled it.
    // Points are refused for 2 s after that, which is 120 frames, and the 130 below get past the
    // pause.
    game().SetSkillProgress(0);
    Frames(130);  // points come back 2 s after the charge was spent
    hud->ShowSKinButton();
    EXPECT_EQ(game().skillProgress(), game().skillNeed) << "the tutorial fills the charge";
    EXPECT_FALSE(Shown(button)) << "and leaves the button to the tutorial";

    // Firing is switched off by hand so that the first press has something visible to switch back
    // on.
    game().playerIsCanAttack = false;
    hud->HintPlayerSkinReady();
    EXPECT_TRUE(Shown(button));
    EXPECT_TRUE(Shown(hand));
    // The wait serves two checks: it gives the hand time to rock away from angle 0, and it lets
    // the ring fill so that the button takes the press.
    Frames(40);
    EXPECT_TRUE(Shown(hand)) << "the hand stays until the first press";
    EXPECT_NE(hand->transform().localEulerAngles().z, 0.0f) << "and rocks";
    ASSERT_TRUE(button->interactable());

    button->Press();
    EXPECT_TRUE(SaveKeys::FirstSkill.Read());
    EXPECT_TRUE(game().playerIsCanAttack) << "the first press lets her fire";
    EXPECT_FALSE(Shown(hand));

    hud->HintPlayerSkinReady();
    EXPECT_FALSE(Shown(hand)) << "taught once";
    // A charge of 4 is far from full, which shows that the button now appears whatever the charge
    // is.
    game().SetSkillProgress(4);
    hud->ShowSKinButton();
    EXPECT_TRUE(Shown(button)) << "after the first press level 2 shows the button as it is";
}

TEST_F(GameingPannelTest, OnATabletShapedScreenTheSideButtonsHideNearTheEdgeAtSmallerSize) {
    // The screens are registered before any level is played, because a side button stays hidden
    // while its screen is missing.
    for (const char* screen : {"SpiderShopPanel", "NetShopPanel", "SignInPanel"}) {
        AddScreen(screen);
    }
    // The order here must match the order of the hidden positions in each row below.
    engine::Button* buttons[] = {hud->SpiderShopBTBtn(), hud->NetShopBTBtn(),
                                 hud->SignInPanelButtonBtn()};
    struct Case {
        float type;
        Vector2 hidden[3];
        float scale;
    };
    // Classes -1 and 0 are the 16:9 and 20:9 phones and share one layout; class 1 is the 4:3
    // tablet, with its own resting places and a scale of 0.7.
    const Case cases[] = {
        {-1, {{250, 474}, {250, 350}, {250, 616}}, 1.0f},
        {0, {{250, 474}, {250, 350}, {250, 616}}, 1.0f},
        {1, {{-57.1f, 450.9f}, {-57.105f, 346}, {0, 477}}, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("screen class " + std::to_string(c.type));
        // The class is set by hand while the screen keeps its size, and before the level is
        // rebuilt so that the new start screen lays out for it.
        game().adaptiveType = c.type;
        PlayLevel(3);
        // This stands in for the first tap and sends the buttons to their hidden places.
        hud->TapToStartHide();
        Frames(20);
        for (int i = 0; i < 3; ++i) {
            // Hidden means moved aside here: the objects stay active, and after 20 frames they
            // must stand exactly on their targets.
            ASSERT_TRUE(Shown(buttons[i]));
            EXPECT_EQ(At(buttons[i]), c.hidden[i]) << "button " << i;
            EXPECT_FLOAT_EQ(buttons[i]->transform().localScale().x, c.scale) << "button " << i;
        }
    }
}

TEST_F(GameingPannelTest, AButtonWaitsForItsScreenAndWorksOnceTheScreenIsThere) {
    PlayLevel(3);
    Frames(20);
    EXPECT_FALSE(Shown(hud->SpiderShopBTBtn())) << "no shop in the scene yet";
    EXPECT_FALSE(Shown(hud->NetShopBTBtn()));
    EXPECT_FALSE(Shown(hud->SignInPanelButtonBtn()));

    UIPanel* shop = AddScreen("SpiderShopPanel");
    // The level is played again so that the start screen is set up with the shop now registered.
    PlayLevel(3);
    Frames(20);
    engine::Button* button = hud->SpiderShopBTBtn();
    ASSERT_TRUE(Shown(button));
    EXPECT_EQ(At(button), hud->spiderSkinShopShowPos) << "slid in with the start screen";
    EXPECT_FALSE(Shown(hud->NetShopBTBtn())) << "the others still wait";
    button->Press();
    EXPECT_TRUE(shop->isShowIng);
    EXPECT_TRUE(shop->gameObject().activeSelf());
}

TEST_F(GameingPannelTest, TheTestButtonsFollowGoldModeEachWithItsScreen) {
    // The flow's scene has a super-power choice screen but no level choice screen.
    ASSERT_NE(UIManager::FindPanel("ChooseSuperPowerPanel"), nullptr);
    // The missing level screen is part of the setup: it lets one test compare buttons that have a
    // screen with one that has none.
    ASSERT_EQ(UIManager::FindPanel("ChooseLevelPanel"), nullptr);
    Frames(1);
    EXPECT_FALSE(Shown(hud->SkipLevelButtonBtn()));
    GoldManager::KelInstance()->SetIsGoldOpen(true);
    // The buttons are checked a frame after the mode changes, both here and when it is switched
    // off below.
    Frames(1);
    EXPECT_TRUE(Shown(hud->SkipLevelButtonBtn()));
    EXPECT_TRUE(Shown(hud->ChooseSuperPowerButtonBtn()));
    EXPECT_FALSE(Shown(hud->ChooseLevelButtonBtn())) << "no screen to open";

    hud->ChooseSuperPowerButtonBtn()->Press();
    // The count is asserted before front() is called, which must not be used on an empty list.
    ASSERT_EQ(ShowsOf("ChooseSuperPowerPanel").size(), 1u);
    const PanelArgs args = ShowsOf("ChooseSuperPowerPanel").front().args;
    ASSERT_EQ(args.size(), 1u);
    // any_cast throws if the argument is not a bool, so this checks its type as well as its value.
    EXPECT_FALSE(std::any_cast<bool>(args.front()));

    hud->SkipLevelButtonBtn()->Press();
    EXPECT_TRUE(game().success()) << "the skip wins the level";

    GoldManager::KelInstance()->SetIsGoldOpen(false);
    Frames(1);
    EXPECT_FALSE(Shown(hud->SkipLevelButtonBtn()));
    EXPECT_FALSE(Shown(hud->ChooseSuperPowerButtonBtn()));
}

// The real game scene: the screen over the heroine's level.
class GameingPannelSceneTest : public GameFlowTest {
protected:
    void Start(int level) {
        // The level number reaches the scene through the save, so it is written before the scene
        // is created. Any other saved setting a test needs, such as gold mode, must also be
        // written before Start.
        SaveKeys::Level.Write(level);
        InstantiateScene("Scenes/Game");
        Frames(1);
        ASSERT_TRUE(WaitForStartScreen());
        hud = GameingPannel::Panel();
    }
    // Press and release fall within one input frame, and a single Step then lets the game react.
    // The point is in screen pixels.
    void Tap(Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        engine::Input::PointerUp(at.x, at.y);
        Step();
    }
    // The heroine is looked up afresh on each call, so the answer follows the level now running.
    // It is null when there is no level, no child named Player or no PlayerControl on it.
    PlayerControl* heroine() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? t->gameObject().GetComponent<PlayerControl>() : nullptr;
    }
    GameingPannel* hud = nullptr;
};

TEST_F(GameingPannelSceneTest, TheHeadshotMarkerSitsOverTheFirstEnemysHeadUntilTheNextTap) {
    Start(4);
    ASSERT_NE(heroine(), nullptr);
    CombatPostion* first = heroine()->CombatList.at(0).Get();
    ASSERT_TRUE(first && !first->enemyList.empty());
    Enemy* enemy = first->enemyList.front().Get();
    // The first tap starts play, and that is what brings up the marker.
    Tap({270, 430});
    ASSERT_FALSE(heroine()->first);
    engine::Image* marker = hud->HeadshotHintImg();
    ASSERT_TRUE(marker->gameObject().activeSelf());
    ASSERT_EQ(hud->HeadshotFollowTran.Get(), enemy->head.Get());
    Frames(10);
    // The marker's centre lands on the head's screen point, frame after frame (placed before
    // the enemy's own motion of the frame, so within a few pixels).
    engine::Vector3 corners[4];
    // Corners 0 and 2 lie opposite each other, so their average is the centre. The overlay's world
    // corners are already in screen pixels and can be compared with the camera's screen point
    // directly.
    marker->rectTransform()->GetWorldCorners(corners);
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    const engine::Vector3 head =
        engine::Camera::main()->WorldToScreenPoint(enemy->head->transform().position());
    EXPECT_NEAR(centre.x, head.x, 6.0f);
    EXPECT_NEAR(centre.y, head.y, 6.0f);
    EXPECT_EQ(marker->color().r, 1.0f);
    EXPECT_EQ(marker->color().g, 0.0f) << "red";

    Tap({480, 760});
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(hud->HeadshotFollowTran.Get(), nullptr);
}

// The player found the target: a hurt enemy takes the marker away.
TEST_F(GameingPannelSceneTest, TheHeadshotMarkerGoesOnceAnEnemyIsHurt) {
    Start(4);
    ASSERT_NE(heroine(), nullptr);
    Enemy* enemy = heroine()->CombatList.at(0)->enemyList.front().Get();
    Tap({270, 430});
    engine::Image* marker = hud->HeadshotHintImg();
    ASSERT_TRUE(marker->gameObject().activeSelf());
    // The damage is dealt directly and not by a second tap, because a tap alone would take the
    // marker away too.
    enemy->ReduceHp(nullptr, nullptr, 1);
    EXPECT_FALSE(marker->gameObject().activeSelf());
    EXPECT_EQ(hud->HeadshotFollowTran.Get(), nullptr);
}

// Before the free web's level the bar shows the web skin a win will bring, by its own icon; on
// other levels, or with no such web skin left, it shows none.
TEST_F(GameingPannelSceneTest, TheBarShowsTheNextWebSkinsIconBeforeItsLevel) {
    Start(3);
    engine::Image* icon = hud->NetSkinHintImg();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    ASSERT_NE(icon->sprite(), nullptr);
    EXPECT_EQ(icon->sprite()->name, "Normal_Fire");
    hud->WebSkinRewardIcon(5);
    EXPECT_FALSE(icon->gameObject().activeSelf()) << "level 5 promises no web";
    SkinDataManager* skins = SkinDataManager::KelInstance();
    // Once every web skin is owned, level 3 is asked for again: it showed an icon before, so only
    // the ownership can explain its absence now.
    for (const auto& web : skins->netSkinList) skins->GetNetSkin(web->netSkinName);
    hud->WebSkinRewardIcon(3);
    EXPECT_FALSE(icon->gameObject().activeSelf()) << "every web skin owned";
}

TEST_F(GameingPannelSceneTest, SkipLevelBlowsUpEveryEnemyThatStillPaysAndWinsTheLevel) {
    // Gold mode is saved before the scene exists, so the skip button is there from the start.
    SaveKeys::isGold.Write(true);
    Start(4);
    ASSERT_NE(heroine(), nullptr);
    Frames(1);
    engine::Button* skip = hud->SkipLevelButtonBtn();
    ASSERT_TRUE(skip && skip->gameObject().activeInHierarchy()) << "shown in gold mode";
    // The living are counted before the tap, since afterwards none are left to count. An empty
    // reference adds 0 and a living enemy adds 1.
    size_t living = 0;
    for (const engine::Ref<CombatPostion>& p : heroine()->CombatList) {
        for (const engine::Ref<Enemy>& e : p->enemyList) living += e && e->living;
    }
    // With no enemy alive, the checks after the tap would pass without proving anything.
    ASSERT_GT(living, 0u);

    // A tap on the button, as a tester gives it (the screens after a win are not in the scene
    // yet; the frame logs their absence and goes on).
    engine::Vector3 corners[4];
    skip->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
    // Tapping the centre of the button sends the press through the input and hit testing, which
    // calling Press() would bypass.
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_TRUE(game().success());
    for (const engine::Ref<CombatPostion>& p : heroine()->CombatList) {
        for (const engine::Ref<Enemy>& e : p->enemyList) {
            if (e) {
                EXPECT_FALSE(e->living) << e->name();
            }
        }
    }
    ObjectPool* blasts =
        ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::ExplosionEffect].Get();
    ASSERT_NE(blasts, nullptr);
    // The pool's list is read after the single frame that Tap runs and must match the count taken
    // before it.
    EXPECT_EQ(blasts->spawnPoolList.size(), living) << "one blast an enemy";
}

}  // namespace
}  // namespace flowtest
