// Enemy body parts: the 3 s sticky timer (restarted by a new hit, held over while the enemy is
// grabbed), and on the real thug in a running level a chest flung against a wall, thrown
// bodies dying on the ground, the splash or blood of a fall into water (once per enemy), the
// glue net on a head and AddRagdollPart's set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/AddRagdollPart.h"
#include "enemies/EnemyScenario.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/content/LayerMask.h"
#include "platform/foundation/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"
#include "support/PictureStage.h"

namespace enemytest {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The sticky timer on a bare part: no physics, only the clock.
class StickyTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        // The owner never wakes: only its grabbed flag is read.
        SceneObject* owner = scene_.CreateObject("Owner");
        owner->SetActive(false);
        enemy_ = owner->AddComponent<Enemy>();
        part_ = scene_.CreateObject("shin.L")->AddComponent<RagdollPartBehaviour>();
        part_->Set(enemy_, nullptr);
        part_->onFixedPositionEvent = [this](SceneObject* p, SceneObject* net) {
            calls_.push_back({engine::Time::time(), p, net});
        };
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Time::Reset();
    }
    /// Runs frames of 1/60 s until the clock reaches `t` seconds.
    void RunTo(double t) {
        while (engine::Time::time() < t - 1e-6) scene_.Tick(1.0f / 60);
    }

    struct Call {
        double time;
        SceneObject* part;
        SceneObject* net;
    };
    engine::Scene scene_;
    Enemy* enemy_ = nullptr;
    RagdollPartBehaviour* part_ = nullptr;
    std::vector<Call> calls_;
};

TEST_F(StickyTimerTest, ThePartLetsGoAfterThreeSecondsAndReportsWithoutANet) {
    part_->SetIsFixedPosition(true);
    RunTo(2.9);
    EXPECT_TRUE(part_->IsFixedPosition());
    EXPECT_TRUE(calls_.empty());
    RunTo(3.1);
    EXPECT_FALSE(part_->IsFixedPosition());
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].part, &part_->gameObject());
    EXPECT_EQ(calls_[0].net, nullptr);
    RunTo(7);
    EXPECT_EQ(calls_.size(), 1u) << "once";
}

TEST_F(StickyTimerTest, ANewHitRestartsTheTimerAndAClearedPartStaysQuiet) {
    part_->SetIsFixedPosition(true);
    RunTo(2);
    part_->SetIsFixedPosition(true);
    RunTo(3.5);
    EXPECT_TRUE(calls_.empty()) << "the first countdown was replaced";
    RunTo(5.1);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_NEAR(calls_[0].time, 5.0, 0.05);

    part_->SetIsFixedPosition(true);
    RunTo(6);
    part_->SetIsFixedPosition(false);
    RunTo(10);
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(StickyTimerTest, AGrabbedEnemyKeepsItsPartStickyUntilLetGo) {
    enemy_->beingControlled = true;
    part_->SetIsFixedPosition(true);
    RunTo(3.1);
    EXPECT_TRUE(part_->IsFixedPosition());
    RunTo(4);
    enemy_->beingControlled = false;
    RunTo(5.9);
    EXPECT_TRUE(calls_.empty());
    RunTo(6.1);
    ASSERT_EQ(calls_.size(), 1u) << "at the end of the 3 s window it was released in";
    EXPECT_FALSE(part_->IsFixedPosition());
}

class RagdollPartScenarioTest : public EnemyScenarioTest {};

TEST_F(RagdollPartScenarioTest, AHitChestFlungAgainstAWallKillsAnOrdinaryEnemyAndPinsIt) {
    // The thug faces the heroine (-z); the wall stands just behind it.
    BuildLevel("Meadow", "", R"({ "name": "BackWall", "template": "Levels/Pieces/Wall",
                                  "position": [0, 1.5, 0.9], "scale": [4, 3, 0.3] })");
    ASSERT_EQ(enemy->GetHp(), 3);

    Hit("spine.002");
    EXPECT_TRUE(enemy->living);
    EXPECT_TRUE(PartBehaviour("spine.002")->IsFixedPosition()) << "sticky at once";
    Seconds(1.5f);
    EXPECT_FALSE(enemy->living) << "killed with hit points left";
    EXPECT_EQ(enemy->GetHp(), 0);
    EXPECT_TRUE(enemy->isOnWall);
    EXPECT_TRUE(enemy->isConfineArm);
    ASSERT_TRUE(enemy->onWallSilk);
    EXPECT_TRUE(enemy->onWallSilk->activeSelf()) << "the splat shows on the wall";
    SceneObject* wall = levels().currentLevel->transform().Find("BackWall")
                            ? &levels().currentLevel->transform().Find("BackWall")->gameObject()
                            : nullptr;
    ASSERT_TRUE(wall);
    EXPECT_EQ(enemy->ragdoll->root()->transform().parent(), &wall->transform())
        << "the body hangs on the wall";
}

// A grabbed enemy is wrapped, set to 0 hit points and dies once let go; thrown into a wall, it
// sticks there. While still held it does not.
TEST_F(RagdollPartScenarioTest, AThrownEnemyStrikingAWallIsPinnedOnlyOnceLetGo) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "let go");
        BuildLevel("Meadow", "", R"({ "name": "BackWall", "template": "Levels/Pieces/Wall",
                                      "position": [0, 1.5, 1.6], "scale": [4, 3, 0.3] })");
        auto* web = Web()->GetComponent<SilkBehaviour>();
        web->hitTargetEnemy = enemy;
        web->isSilking = held;
        enemy->silkBehaviour = web;
        enemy->ToBeConfineArm(web->nowMaterial);
        enemy->HeZero();
        enemy->isCollisionOtherDie = true;
        enemy->beingControlled = held;
        enemy->ragdoll->state = engine::RagdollState::Dead;
        enemy->Limp();
        if (!held) enemy->Die();
        for (const engine::RagdollMuscle& m : enemy->ragdoll->muscles())
            m.rigidbody->SetVelocity({0, 2, 6});
        Seconds(1);
        EXPECT_EQ(enemy->isOnWall, !held);
        EXPECT_EQ(enemy->onWallSilk->activeSelf(), !held);
        if (held) {
            EXPECT_TRUE(enemy->beingControlled) << "the wall does not cut the strand";
            EXPECT_TRUE(web->isSilking);
            EXPECT_TRUE(enemy->living);
        }
        TearDown();
        SetUp();
    }
}

struct ThrowCase {
    const char* name;
    const char* enemyFields;
    bool held;
    bool dies;
};

class ThrownBodyTest : public EnemyScenarioTest, public ::testing::WithParamInterface<ThrowCase> {};

// A released throw marks the enemy (isCollisionOtherDie) with its hit points already at 0 (the
// grab's HeZero); here it keeps them, so only the ground contact can kill it.
TEST_P(ThrownBodyTest, AThrownBodyDiesWhereItLands) {
    const ThrowCase& c = GetParam();
    BuildLevel("Meadow", c.enemyFields);
    const int hp = enemy->GetHp();
    enemy->isCollisionOtherDie = true;
    enemy->beingControlled = c.held;
    enemy->ragdoll->state = engine::RagdollState::Dead;
    enemy->Limp();
    Seconds(0.5f);
    EXPECT_EQ(!enemy->living, c.dies);
    if (c.dies) {
        EXPECT_EQ(enemy->GetHp(), 0);
    } else {
        EXPECT_EQ(enemy->GetHp(), hp);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrownBodyTest,
                         ::testing::Values(ThrowCase{"Ordinary", "", false, true},
                                           ThrowCase{"Boss", R"("isBoss": true)", false, false},
                                           ThrowCase{"StillHeld", "", true, false}),
                         [](const ::testing::TestParamInfo<ThrowCase>& info) {
                             return info.param.name;
                         });

struct WaterCase {
    const char* theme;
    ObjectPoolName shown;
    ObjectPoolName notShown;
};

class FallIntoWaterTest : public EnemyScenarioTest,
                          public ::testing::WithParamInterface<WaterCase> {};

TEST_P(FallIntoWaterTest, TheFirstPartInTheWaterSplashesOrBleedsOnce) {
    const WaterCase& c = GetParam();
    BuildLevel(c.theme);
    ObjectPool* shown = CountingPool(c.shown);
    ObjectPool* notShown = CountingPool(c.notShown);

    // The pond opens under the enemy: every part is in it at once.
    SceneObject* pond = scene.CreateObject("Pond", &levels().currentLevel->transform());
    pond->SetLayer(engine::LayerMask::NameToLayer("Water"));
    pond->transform().SetPosition(enemy->transform().position() + Vector3{0, 0.5f, 0});
    auto* water = pond->AddComponent<engine::BoxCollider>();
    water->size = {3, 1.2f, 3};
    water->SetIsTrigger(true);
    Seconds(0.2f);
    EXPECT_TRUE(enemy->hasShowFallIntoWaterEffect);
    EXPECT_EQ(shown->spawnPoolList.size(), 1u);
    EXPECT_EQ(notShown->spawnPoolList.size(), 0u);

    // Parts leaving and coming back do not splash again.
    pond->transform().SetPosition(pond->transform().position() + Vector3{0, 10, 0});
    Seconds(0.2f);
    pond->transform().SetPosition(pond->transform().position() - Vector3{0, 10, 0});
    Seconds(0.2f);
    EXPECT_EQ(shown->spawnPoolList.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Themes, FallIntoWaterTest,
                         ::testing::Values(WaterCase{"Hell", ObjectPoolName::BloodEffect,
                                                     ObjectPoolName::FallIntoWaterEffect},
                                           WaterCase{"Meadow", ObjectPoolName::FallIntoWaterEffect,
                                                     ObjectPoolName::BloodEffect}),
                         [](const ::testing::TestParamInfo<WaterCase>& info) {
                             return info.param.theme;
                         });

TEST_F(RagdollPartScenarioTest, AGluedHeadGetsTheHeadNet) {
    BuildLevel("Meadow", R"("isBoss": true)");
    // A boss survives its face hit and lands on the ground head first.
    Hit("face");
    RagdollPartBehaviour* head = PartBehaviour("face");
    ASSERT_TRUE(head->IsFixedPosition());
    for (int i = 0; i < 180 && enemy->stickNets.empty(); ++i) Frames(1);
    ASSERT_FALSE(enemy->stickNets.empty()) << "the head was glued within the 3 s";
    SceneObject* net = enemy->stickNets.back().Get();
    ASSERT_TRUE(net);
    EXPECT_TRUE(net->transform().Find("HeadNet")->gameObject().activeSelf());
    EXPECT_FALSE(net->transform().Find("NormalNet")->gameObject().activeSelf());
}

// An enemy pulled by an elastic web runs into another enemy's dying body: one pull effect, and
// the two bodies stay stuck (the other's hips ride on this one's).
TEST_F(RagdollPartScenarioTest, AnElasticPullSticksTheEnemyToTheDyingBodyItMeets) {
    BuildLevel("Meadow", "",
               std::string(R"({ "name": "Other", "template": ")") + kThug +
                   R"(", "position": [0, 0, 1.2], "rotation": [0, 180, 0] })");
    Enemy* other = nullptr;
    for (Enemy* e : scene.FindObjectsOfType<Enemy>())
        if (e->gameObject().name() == "Other") other = e;
    ASSERT_TRUE(other && other != enemy);
    ObjectPool* pulls = CountingPool(ObjectPoolName::PullEffect);

    // The other one is dying; this one is pulled into it.
    other->ragdoll->state = engine::RagdollState::Dead;
    other->ragdoll->SetLayer(engine::LayerMask::NameToLayer("DieEnemyMaster"));
    enemy->ragdoll->state = engine::RagdollState::Dead;
    enemy->Limp();
    enemy->isGeneratePullEffect = true;
    for (const engine::RagdollMuscle& m : enemy->ragdoll->muscles())
        m.rigidbody->SetVelocity({0, 0, 4});
    for (int i = 0; i < 120 && enemy->isGeneratePullEffect; ++i) Frames(1);

    EXPECT_FALSE(enemy->isGeneratePullEffect) << "they met";
    EXPECT_EQ(pulls->spawnPoolList.size(), 1u);
    EXPECT_EQ(enemy->hips->gameObject().layer(), engine::LayerMask::NameToLayer("Enemy"));
    EXPECT_EQ(other->hips->transform().parent(), &enemy->hips->transform());
    EXPECT_TRUE(other->hips->isKinematic());
    Seconds(0.5f);
    EXPECT_EQ(pulls->spawnPoolList.size(), 1u) << "once";
}

TEST_F(RagdollPartScenarioTest, AddGivesEveryRagdollPartItsBehaviourButNotTheAnimatedBody) {
    BuildLevel("Meadow");
    auto* adder = enemy->gameObject().AddComponent<AddRagdollPart>();
    adder->enemy = enemy;
    adder->ragdoll = enemy->ragdoll;
    // A part whose behaviour went missing gets a fresh one.
    SceneObject* hand = Part("hand.L");
    engine::Scene::Destroy(hand->GetComponent<RagdollPartBehaviour>());
    Frames(1);
    ASSERT_EQ(hand->GetComponent<RagdollPartBehaviour>(), nullptr);

    adder->Add();
    for (const engine::RagdollMuscle& m : enemy->ragdoll->muscles()) {
        SCOPED_TRACE(m.name);
        auto* part = m.gameObject->GetComponent<RagdollPartBehaviour>();
        ASSERT_TRUE(part);
        EXPECT_EQ(part->enemy.Get(), enemy);
        EXPECT_EQ(part->ragdoll.Get(), enemy->ragdoll.Get());
    }
    EXPECT_EQ(enemy->myRigidbody->gameObject().GetComponent<RagdollPartBehaviour>(), nullptr);
}

// With SILK_GLUE_PICTURE=<folder>: a thug glued by the leg and one pinned to a wall, drawn to
// glue_leg.png and glue_wall.png there, to look at the nets.
TEST_F(RagdollPartScenarioTest, Picture) {
    if (!testsupport::PictureFile("SILK_GLUE_PICTURE", "")) {
        GTEST_SKIP() << "set SILK_GLUE_PICTURE to a folder to draw";
    }
    constexpr int kWidth = 540, kHeight = 960;
    auto window = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    ASSERT_TRUE(window);
    engine::Screen::SetSize(kWidth, kHeight);
    const struct Shot {
        const char* file;
        const char* part;
        const char* scenery;
        Vector3 camera;  // from the enemy
    } shots[] = {{"glue_leg.png", "shin.L", "", {0.3f, 3.0f, -0.6f}},
                 {"glue_wall.png",
                  "spine.002",
                  R"({ "name": "BackWall", "template": "Levels/Pieces/Wall",
                       "position": [0, 1.5, 0.9], "scale": [4, 3, 0.3] })",
                  {2.5f, 1.8f, -1.5f}}};
    for (const Shot& shot : shots) {
        if (shot.file != shots[0].file) {
            TearDown();
            SetUp();
        }
        BuildLevel("Meadow", "", shot.scenery);
        Hit(shot.part);
        Seconds(2);
        for (engine::Camera* other : scene.FindObjectsOfType<engine::Camera>()) {
            other->SetEnabled(false);
        }
        const Vector3 centre = enemy->transform().position();
        testsupport::AddPictureStage(scene, centre + shot.camera, centre + Vector3(0, 0.4f, 0.3f));
        Frames(1);
        window->Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(kWidth, kHeight);
        EXPECT_TRUE(engine::ScreenCapture::SavePng(
            *testsupport::PictureFile("SILK_GLUE_PICTURE", shot.file), kWidth, kHeight));
    }
}

}  // namespace
}  // namespace enemytest
