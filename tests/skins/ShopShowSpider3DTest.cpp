// The dressed heroine model: switching skins on a preview model (accessories, body material,
// the special model in place of the normal one), and the heroine in a level, who starts in the
// worn skin, follows ChangeSkin and hands her controller the animator and muzzle of the model
// she shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "managers/EventID.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "player/PlayerControl.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinName.h"

namespace {

// Dresses heroine models and checks which objects are on afterwards. The first fixture builds the
// preview template in a bare scene and ticks it by hand; its tests call SetNowSKin, then read the
// active flags, the body material, the special model and the animator. The second runs the game
// scene and compares the look component on the level's Player with the references PlayerControl
// holds, once after a level starts and once after a ChangeSkin broadcast. Where a special model
// has to be gone, a frame is run before the hierarchy is searched.
class PreviewModelTest : public ::testing::Test {
protected:
    // Instantiate is given no scene, so the fixture's own is made current before it. The frame at
    // the end gives the new components one tick before a test touches them.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        auto look = engine::Template::Load("Spider/ShopShowSpider3D");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use model and
        // show without checking them again.
        ASSERT_NE(look, nullptr);
        model = look->Instantiate();
        ASSERT_NE(model, nullptr);
        show = model->GetComponent<ShopShowSpider3D>();
        ASSERT_NE(show, nullptr);
        Frames(1);
    }
    // Clears the objects while their scene is still the current one, then drops the global
    // pointer, which would otherwise outlive the scene member.
    void TearDown() override {
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Time::Reset();
    }
    // Steps of 1/60 s, so 15 frames are a quarter of a second and 240 are four seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60);
    }
    // Reads the piece's own flag and not its parents', so an accessory left on under a hidden
    // normal model still counts as shown. An empty reference counts as hidden.
    static bool Shown(const engine::Ref<engine::SceneObject>& piece) {
        return piece.Get() && piece->activeSelf();
    }
    // A missing character or renderer gives null, just like a renderer with no material, so a
    // caller must know that the material it expects is not null.
    std::shared_ptr<const engine::Material> BodyMaterial() const {
        auto* character = show->normal->GetComponentInChildren<engine::HumanoidCharacter>(true);
        return character && character->bodyRenderer() ? character->bodyRenderer()->sharedMaterial()
                                                      : nullptr;
    }

    // Owns the objects: model and show are plain pointers into it and are valid only until
    // TearDown clears it.
    engine::Scene scene;
    engine::SceneObject* model = nullptr;
    ShopShowSpider3D* show = nullptr;
};

TEST_F(PreviewModelTest, CapToFireHidesCapTieAndNormalModelAndLoadsTheFireModel) {
    // The cap is the look with two pieces, cap and tie, so the change to Fire has to hide both.
    show->SetNowSKin(SpiderSkinName::Normal_Cap);
    ASSERT_TRUE(Shown(show->normalSkin_Cap));
    ASSERT_TRUE(Shown(show->normalSkin_Tie));

    // Created after the cap look is on, so only errors logged by the change to Fire are counted.
    engine::LogCapture log;
    show->SetNowSKin(SpiderSkinName::Special_Fire);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    EXPECT_FALSE(Shown(show->normalSkin_Cap));
    EXPECT_FALSE(Shown(show->normalSkin_Tie));
    EXPECT_FALSE(show->normal->activeSelf());
    engine::SceneObject* fire = show->nowSpiderSkin.Get();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name(), "Fire") << "the template Spider/Fire";
    // The special model hangs directly under the preview root, which is why Find on that root can
    // later show that it is gone.
    EXPECT_EQ(fire->transform().parent(), &model->transform());
    EXPECT_EQ(fire->layer(), engine::LayerMask::NameToLayer("Skin")) << "previews draw on Skin";
    ASSERT_NE(show->myAnimator.Get(), nullptr);
    // An animator left on the hidden normal model would pose a body that is not on screen.
    EXPECT_TRUE(show->myAnimator->transform().IsChildOf(fire->transform()));

    // Back to a normal skin: the special model goes, the normal one shows its accessory.
    show->SetNowSKin(SpiderSkinName::Normal_RabbitEars);
    // Gives the removal a frame to take effect before the hierarchy is searched by name.
    Frames(1);
    EXPECT_EQ(show->nowSpiderSkin.Get(), nullptr);
    EXPECT_EQ(model->transform().Find("Fire"), nullptr);
    EXPECT_TRUE(show->normal->activeSelf());
    EXPECT_TRUE(Shown(show->normalSkin_RabbitEars));
}

// Every normal skin shows its own accessory alone and wears its own body material, whatever
// skin was shown before.
TEST_F(PreviewModelTest, EachNormalSkinShowsOnlyItsAccessoryAndItsMaterial) {
    // One row of the table. The pointers lead to the component's own fields, so the expected
    // pieces and material come from the template; an empty list means no accessory.
    struct Look {
        SpiderSkinName skin;
        std::vector<engine::Ref<engine::SceneObject>*> pieces;
        std::shared_ptr<const engine::Material>* material;
    };
    ShopShowSpider3D& s = *show;
    // The default look stands last, so it is reached from the headset and has a piece to hide.
    const std::vector<Look> looks = {
        {SpiderSkinName::Normal_RabbitEars, {&s.normalSkin_RabbitEars}, &s.rabbitMaterial},
        {SpiderSkinName::Normal_BambooDragonfly,
         {&s.normalSkin_BambooDragonfly},
         &s.bambooDragonflyMaterial},
        {SpiderSkinName::Normal_Cap, {&s.normalSkin_Cap, &s.normalSkin_Tie}, &s.capMaterial},
        {SpiderSkinName::Normal_Wing, {&s.normalSkin_Wing}, &s.wingMaterial},
        {SpiderSkinName::Normal_OxHorn, {&s.normalSkin_OxHorn}, &s.oxHornMaterial},
        {SpiderSkinName::Normal_Bowknot, {&s.normalSkin_Bowknot}, &s.bowknotMaterial},
        {SpiderSkinName::Normal_Crown, {&s.normalSkin_Crown}, &s.crownMaterial},
        {SpiderSkinName::Normal_Headset, {&s.normalSkin_Headset}, &s.headsetMaterial},
        {SpiderSkinName::Normal_normal, {}, &s.normalMaterial},
    };
    // The union of the rows, nine pieces in all. Checking every look against all of them catches a
    // piece left over from the row before.
    std::vector<engine::Ref<engine::SceneObject>*> all;
    for (const Look& look : looks) all.insert(all.end(), look.pieces.begin(), look.pieces.end());
    for (const Look& look : looks) {
        // With a null material here, the comparison further down could pass by matching null with
        // null.
        ASSERT_NE(*look.material, nullptr);
        for (auto* piece : look.pieces) ASSERT_NE(piece->Get(), nullptr);
    }
    // From a special skin and from each normal one in turn.
    show->SetNowSKin(SpiderSkinName::Special_Ice);
    for (const Look& look : looks) {
        SCOPED_TRACE(engine::EnumName(look.skin));
        show->SetNowSKin(look.skin);
        for (auto* piece : all) {
            const bool own =
                std::find(look.pieces.begin(), look.pieces.end(), piece) != look.pieces.end();
            EXPECT_EQ(Shown(*piece), own) << (*piece)->name();
        }
        // Compares pointers: the body must share the very material the component holds, and a copy
        // with equal settings would fail.
        EXPECT_EQ(BodyMaterial(), *look.material);
        EXPECT_TRUE(show->normal->activeSelf());
    }
}

TEST_F(PreviewModelTest, EverySpecialSkinLoadsAModelOfItsOwn) {
    // Walks the table of skins and leaves out the normal looks, so a special skin added there is
    // covered without a change here. Each one replaces the special model before it, with no normal
    // skin in between.
    for (SpiderSkinName skin : kAllSpiderSkins) {
        if (!IsSpecialLook(skin)) continue;
        SCOPED_TRACE(engine::EnumName(skin));
        engine::LogCapture log;
        show->SetNowSKin(skin);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
        ASSERT_NE(show->nowSpiderSkin.Get(), nullptr);
        EXPECT_EQ(show->nowSpiderSkin->name(), SkinKeyOf(skin));
        EXPECT_NE(show->nowSpiderSkin->GetComponent<engine::HumanoidCharacter>(), nullptr);
        Frames(1);
        // One special model at a time: the one before is gone.
        int models = 0;
        for (engine::Transform* child : model->transform().children()) {
            // The normal model stays in the hierarchy while hidden, so it is left out of the
            // count.
            if (&child->gameObject() != show->normal.Get() &&
                child->gameObject().GetComponent<engine::HumanoidCharacter>()) {
                ++models;
            }
        }
        EXPECT_EQ(models, 1);
    }
}

TEST_F(PreviewModelTest, TheIdleCycleStepsEveryFourSecondsAndWraps) {
    engine::Animator* animator = show->myAnimator.Get();
    ASSERT_NE(animator, nullptr);
    std::vector<int> states, animated;
    // Repeated steps of 1/60 s do not add up to exactly 4 s, so a reading right on the boundary
    // could fall on either side. With these frames the first reading comes at 1 + 5 + 240 = 246
    // frames, about 4.1 s.
    Frames(5);  // off the step boundaries
    for (int step = 0; step < 6; ++step) {
        Frames(240);
        states.push_back(show->State());
        animated.push_back(animator->GetInteger("State"));
    }
    // Five states, 0 to 4: the fifth step, at about 20 s, wraps to 0 and the sixth gives 1.
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    EXPECT_EQ(animated, states);
    // 7 lies outside 0 to 4 and must end as 0. Wrapping it would give 2, and ignoring it would
    // leave the 1 reached above.
    show->SetState(7);
    EXPECT_EQ(show->State(), 0);
}

TEST_F(PreviewModelTest, TheBambooPropellerSpinsAtOneTurnASecond) {
    show->SetNowSKin(SpiderSkinName::Normal_BambooDragonfly);
    engine::SceneObject* propeller = show->bambooPropeller.Get();
    ASSERT_NE(propeller, nullptr);
    const engine::Quaternion before = propeller->transform().localRotation();
    Frames(15);  // a quarter of a second
    const float turned = engine::Quaternion::Angle(before, propeller->transform().localRotation());
    // One turn a second is 6° a frame, so 15 frames make 90°. The 2° allowance is less than one
    // frame's turn, so a frame too many or too few fails.
    EXPECT_NEAR(turned, 90.0f, 2.0f);
}

}  // namespace

namespace flowtest {
namespace {

// Uses the whole game scene, because here the skin reaches her through SkinDataManager or an event
// and not through a call on her own component.
class HeroineSkinTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(1);
    }
    // Looked up on each call, since showing a level may replace the Player. Null when there is no
    // level or it has no Player.
    engine::SceneObject* heroine() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
};

TEST_F(HeroineSkinTest, SheStartsInTheWornSkinAndFollowsChangeSkin) {
    // Chosen before the level is shown, so the checks are about the look she starts in and not
    // about a change made in play.
    SkinDataManager::KelInstance()->UseSpiderSkin(SpiderSkinName::Special_Saiyan);
    levels().ShowLevel(-1);
    Frames(2);
    ASSERT_NE(heroine(), nullptr);
    auto* show = heroine()->GetComponent<ShopShowSpider3D>();
    auto* player = heroine()->GetComponent<PlayerControl>();
    ASSERT_NE(show, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(show->nowSKin(), SpiderSkinName::Special_Saiyan);
    engine::SceneObject* saiyan = show->nowSpiderSkin.Get();
    ASSERT_NE(saiyan, nullptr);
    EXPECT_EQ(saiyan->transform().parent(), &player->body->transform()) << "it turns with her";
    EXPECT_FALSE(show->normal->activeSelf());
    ASSERT_NE(player->myAnimator.Get(), nullptr);
    // PlayerControl keeps its own animator reference beside the one in the look component, and it
    // has to move along with the model.
    EXPECT_TRUE(player->myAnimator->transform().IsChildOf(saiyan->transform()));
    ASSERT_NE(player->attackPos.Get(), nullptr);
    EXPECT_TRUE(player->attackPos->transform().IsChildOf(saiyan->transform()))
        << "webs leave from the hand that shows";

    // The event carries the skin itself; SkinDataManager is not called here.
    EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin, SpiderSkinName::Normal_Cap);
    Frames(1);
    EXPECT_EQ(show->nowSKin(), SpiderSkinName::Normal_Cap);
    EXPECT_EQ(show->nowSpiderSkin.Get(), nullptr);
    EXPECT_TRUE(show->normal->activeSelf());
    EXPECT_TRUE(show->normalSkin_Cap->activeSelf());
    ASSERT_NE(player->myAnimator.Get(), nullptr);
    // Both references must lead back to the normal model, as the Saiyan model they pointed into is
    // gone.
    EXPECT_TRUE(player->myAnimator->transform().IsChildOf(show->normal->transform()));
    ASSERT_NE(player->attackPos.Get(), nullptr);
    EXPECT_TRUE(player->attackPos->transform().IsChildOf(show->normal->transform()));
}

TEST_F(HeroineSkinTest, TheDefaultSkinKeepsTheNormalModelAndNoAccessory) {
    ASSERT_NE(heroine(), nullptr);
    auto* show = heroine()->GetComponent<ShopShowSpider3D>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->nowSKin(), SpiderSkinName::Normal_normal);
    EXPECT_EQ(show->nowSpiderSkin.Get(), nullptr);
    // Asks for activeInHierarchy and not activeSelf: the model's parents have to be on as well.
    EXPECT_TRUE(show->normal->activeInHierarchy());
    for (auto* piece : {&show->normalSkin_RabbitEars, &show->normalSkin_Cap,
                        &show->normalSkin_Crown, &show->normalSkin_Wing}) {
        ASSERT_NE(piece->Get(), nullptr);
        EXPECT_FALSE((*piece)->activeSelf()) << (*piece)->name();
    }
}

}  // namespace
}  // namespace flowtest
