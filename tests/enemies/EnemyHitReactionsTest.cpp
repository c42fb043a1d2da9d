// Enemy hit reactions on the real thug template in a running level: a face hit kills an
// ordinary enemy at once with a short slow motion and only makes a boss flinch; wrapping arms
// and feet spills over to the other pair and then stops; a leg hit drops the enemy, the leg is
// glued where it lies and the enemy gets up only once the glue has burnt away; a right-arm hit
// on an enemy holding a weapon that may hurt its own kind turns into the counterattack; an
// enemy waiting for its fight sleeps in the physics world and still reacts to what reaches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "enemies/CombatPostion.h"
#include "enemies/EnemyScenario.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/TimeManager.h"
#include "platform/content/LayerMask.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace enemytest {
namespace {

using engine::SceneObject;

class EnemyHitReactionsTest : public EnemyScenarioTest {};

TEST_F(EnemyHitReactionsTest, AFaceHitKillsAnOrdinaryEnemyAtOnceInSlowMotion) {
    BuildLevel("Meadow");
    ASSERT_EQ(enemy->GetHp(), 3);

    Hit("face");
    EXPECT_FALSE(enemy->living) << "dead with hit points left";
    EXPECT_EQ(enemy->GetHp(), 2);
    EXPECT_TRUE(enemy->isToBeHead);
    EXPECT_TRUE(enemy->isReduceEnemyNum);
    EXPECT_FALSE(enemy->isShowGold) << "the coins dropped";
    EXPECT_TRUE(TimeManager::KelInstance()->lowSpeeding);

    // The slow motion drops to a tenth after 0.2 s, then recovers over 0.2 scaled seconds.
    Frames(6);
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-4f);
    Frames(8);
    EXPECT_LT(engine::Time::timeScale(), 0.2f);
    Frames(120);
    EXPECT_NEAR(engine::Time::timeScale(), 1.0f, 1e-4f);
    EXPECT_FALSE(enemy->living);
}

TEST_F(EnemyHitReactionsTest, AFaceHitOnABossOnlyMakesItFlinch) {
    BuildLevel("Meadow", R"("isBoss": true)");
    const int hp = enemy->GetHp();

    Hit("face");
    EXPECT_TRUE(enemy->living);
    EXPECT_EQ(enemy->GetHp(), hp - 1);
    EXPECT_FALSE(enemy->isToBeHead) << "a boss reacts to every face hit";
    Frames(2);
    EXPECT_EQ(AnimatorState(), "Spat In Face") << "isNoFace fired";

    // A second face hit flinches it again rather than being swallowed by the first.
    Seconds(2);
    Hit("face");
    EXPECT_TRUE(enemy->living);
    EXPECT_FALSE(enemy->isToBeHead);
}

// Each call wraps one pair; the second finds it wrapped and wraps the other; the third finds
// both wrapped and changes nothing.
class WrapSpillTest : public EnemyScenarioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WrapSpillTest, ASecondWrapSpillsToTheOtherPairAndAThirdDoesNothingMore) {
    const bool armsFirst = GetParam();
    BuildLevel("Meadow");
    engine::BipedIK& ik = *enemy->bipedIk;
    auto material = Web()->GetComponent<SilkBehaviour>()->nowMaterial;
    auto wrap = [&] {
        if (armsFirst)
            enemy->ToBeConfineArm(material);
        else
            enemy->ToBeConfineFoot(material);
    };
    auto armsWrapped = [&] {
        return enemy->isConfineArm && enemy->armNet->activeSelf() &&
               ik.solver.rightHand.positionWeight == 1 && ik.solver.leftHand.positionWeight == 1 &&
               ik.solver.rightHand.target && ik.solver.leftHand.target;
    };
    auto feetWrapped = [&] {
        return enemy->isConfineFoot && enemy->footNet->activeSelf() &&
               ik.solver.rightFoot.positionWeight == 1 && ik.solver.leftFoot.positionWeight == 1 &&
               ik.solver.rightFoot.target && ik.solver.leftFoot.target;
    };
    auto firstWrapped = [&] { return armsFirst ? armsWrapped() : feetWrapped(); };
    auto secondWrapped = [&] { return armsFirst ? feetWrapped() : armsWrapped(); };

    wrap();
    EXPECT_TRUE(firstWrapped());
    EXPECT_FALSE(armsFirst ? enemy->isConfineFoot : enemy->isConfineArm);
    EXPECT_FALSE((armsFirst ? enemy->footNet : enemy->armNet)->activeSelf());
    Frames(2);
    EXPECT_EQ(AnimatorState(), "Hit");

    Seconds(1);
    wrap();
    EXPECT_TRUE(firstWrapped());
    EXPECT_TRUE(secondWrapped());

    // Both have grown in; a third wrap must start neither over.
    Seconds(1);
    engine::Transform* armChild = enemy->armNet->transform().GetChild(0);
    engine::Transform* footChild = enemy->footNet->transform().GetChild(0);
    EXPECT_NEAR(armChild->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(footChild->localScale().x, 1.0f, 1e-3f);
    wrap();
    Frames(1);
    EXPECT_TRUE(firstWrapped());
    EXPECT_TRUE(secondWrapped());
    EXPECT_NEAR(armChild->localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(footChild->localScale().x, 1.0f, 1e-3f);

    // The wrappings take the web's colour but stay threads.
    for (SceneObject* net : {enemy->armNet.Get(), enemy->footNet.Get()}) {
        auto* renderer = net->GetComponentInChildren<engine::Renderer>(true);
        ASSERT_TRUE(renderer);
        EXPECT_EQ(renderer->material()->GetColor("_Color"), material->GetColor("_Color"));
        EXPECT_EQ(renderer->material()->shaderName(), "Net");
        EXPECT_TRUE(renderer->material()->mainTexture());
    }
}

INSTANTIATE_TEST_SUITE_P(Order, WrapSpillTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "ArmsFirst" : "FeetFirst";
                         });

TEST_F(EnemyHitReactionsTest, ALegHitDropsItGluesTheLegAndItGetsUpOnlyOnceTheGlueBurns) {
    BuildLevel("Meadow");
    const float speed = enemy->moveSpeed;

    const double hitAt = engine::Time::time();
    Hit("shin.L");
    EXPECT_TRUE(enemy->living);
    EXPECT_TRUE(enemy->isFall);
    EXPECT_EQ(enemy->moveSpeed, 0);
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Dead) << "swept off its feet";
    EXPECT_EQ(enemy->ragdoll->mappingWeight, 1);
    RagdollPartBehaviour* leg = PartBehaviour("shin.L");
    ASSERT_TRUE(leg);
    EXPECT_FALSE(leg->IsFixedPosition()) << "sticky only once it is on its way down";
    EXPECT_TRUE(leg->partNet->activeSelf()) << "the hit leg shows its web";

    // Within the 3 s it touches the ground and is glued there.
    double gluedAt = -1;
    for (int i = 0; i < 180 && enemy->stickNets.empty(); ++i) {
        Frames(1);
        if (!enemy->stickNets.empty()) gluedAt = engine::Time::time() - hitAt;
    }
    ASSERT_EQ(enemy->stickNets.size(), 1u) << "glued within the 3 s";
    EXPECT_GE(gluedAt, 0.5) << "not before it turned sticky";
    Seconds(0.5f);
    SceneObject* net = enemy->stickNets[0].Get();
    ASSERT_TRUE(net);
    EXPECT_EQ(net->name(), "Constraint");
    EXPECT_TRUE(net->transform().Find("NormalNet")->gameObject().activeSelf());
    EXPECT_FALSE(net->transform().Find("HeadNet")->gameObject().activeSelf());
    auto* joint = net->GetComponent<engine::Joint>();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->connectedBody.Get(), Part("shin.L")->GetComponent<engine::RigidBody>());
    EXPECT_EQ(net->transform().parent(), &leg->partNetParent->transform())
        << "the net rides on the surface it glued to";
    EXPECT_EQ(leg->partNetParent->layer(), engine::LayerMask::NameToLayer("Groud"));
    EXPECT_NEAR(net->transform().lossyScale().x, 1.0f, 1e-3f) << "grown in";

    // Still down while the glue holds.
    Seconds(2.5f);
    EXPECT_TRUE(enemy->isFall);
    EXPECT_EQ(enemy->stickNets.size(), 1u);

    // The glue, in the web's colour, burns away; then the stand-up blend brings the animation
    // back.
    auto* glue =
        net->transform().Find("NormalNet")->gameObject().GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(glue);
    EXPECT_EQ(glue->material()->GetColor("_Color"),
              enemy->silkBehaviour->nowMaterial->GetColor("_Color"));
    Seconds(1.5f);
    ASSERT_EQ(enemy->stickNets.size(), 1u);
    const float burnt = glue->material()->GetFloat("_BurnAmount");
    EXPECT_GT(burnt, 0.0f);
    EXPECT_LT(burnt, 0.6f);
    EXPECT_TRUE(enemy->isFall);
    Seconds(1.5f);
    EXPECT_TRUE(enemy->stickNets.empty());
    EXPECT_FALSE(enemy->isFall);
    EXPECT_EQ(enemy->moveSpeed, enemy->saveSpeed);
    EXPECT_EQ(enemy->moveSpeed, speed);
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Alive);
    EXPECT_NEAR(enemy->ragdoll->mappingWeight, 0.0f, 1e-4f);
    EXPECT_TRUE(enemy->living);
}

TEST_F(EnemyHitReactionsTest, AGluedEnemyThatDiesStaysDown) {
    BuildLevel("Meadow");
    Hit("thigh.R");
    for (int i = 0; i < 180 && enemy->stickNets.empty(); ++i) Frames(1);
    ASSERT_EQ(enemy->stickNets.size(), 1u);
    Seconds(0.5f);
    enemy->HeZero();
    enemy->Die();
    ASSERT_FALSE(enemy->living);

    Seconds(8);
    EXPECT_TRUE(enemy->isFall);
    EXPECT_EQ(enemy->moveSpeed, 0);
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Dead);
    EXPECT_EQ(enemy->ragdoll->mappingWeight, 1) << "limp";
    EXPECT_EQ(enemy->ragdoll->pinWeight, 0);
}

// A body hit throws the enemy; one held by a web is knocked down the same way but not pushed.
TEST_F(EnemyHitReactionsTest, ABodyHitThrowsTheEnemyUnlessAWebHoldsIt) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "free");
        BuildLevel("Meadow");
        enemy->beingControlled = held;
        Hit("spine.002");
        EXPECT_TRUE(enemy->isFall);
        EXPECT_TRUE(PartBehaviour("spine.002")->IsFixedPosition());
        Frames(3);  // two physics steps at least
        engine::RigidBody* chest = Part("spine.002")->GetComponent<engine::RigidBody>();
        const float speed = chest->velocity().magnitude();
        if (held) {
            EXPECT_LT(speed, 1.0f);
        } else {
            EXPECT_GT(speed, 3.0f);
            EXPECT_GT(chest->velocity().y, 0.0f) << "up and away from the heroine";
            EXPECT_GT(chest->velocity().z, 0.0f);
        }
        TearDown();
        SetUp();
    }
}

// The guard gesture raises the right hand's IK weight at 10 per second, then lowers it again;
// a second guard starts it over, death stops it where it is.
TEST_F(EnemyHitReactionsTest, TheGuardGestureRaisesAndLowersTheRightHandOnce) {
    BuildLevel("Meadow");
    engine::IKLimb& hand = enemy->bipedIk->solver.rightHand;
    enemy->Defense();
    ASSERT_TRUE(hand.target) << "the hand gets a target to reach for";
    float peak = 0;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        peak = std::max(peak, hand.positionWeight);
    }
    EXPECT_NEAR(peak, 1.0f, 1e-4f) << "up within 0.15 s";
    Frames(9);
    EXPECT_NEAR(hand.positionWeight, 0.0f, 1e-4f) << "and down again within 0.3 s";
    Seconds(0.5f);
    EXPECT_NEAR(hand.positionWeight, 0.0f, 1e-4f) << "once";

    enemy->Defense();
    Frames(4);
    enemy->Defense();
    Frames(1);
    EXPECT_LT(hand.positionWeight, 0.35f) << "started over from the bottom";
    Frames(2);
    const float held = hand.positionWeight;
    enemy->HeZero();
    enemy->Die();
    Seconds(0.5f);
    EXPECT_EQ(hand.positionWeight, held) << "death stops the gesture";
}

struct CounterCase {
    const char* name;
    const char* weaponName;
    bool allowed;  // GameManager::enemyWeaponIsCanAttackEnemy
    const char* part;
    float pin;  // the ragdoll's pin weight when hit
    bool counters;
};

class CounterattackTest : public EnemyScenarioTest,
                          public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterattackTest, ARightArmHitOnAnArmedStandingEnemyTurnsIntoItsSpin) {
    const CounterCase& c = GetParam();
    BuildLevel("Meadow");
    SceneObject* weapon = scene.CreateObject(c.weaponName, &enemy->transform());
    enemy->weapon = weapon;
    game().enemyWeaponIsCanAttackEnemy = c.allowed;
    enemy->ragdoll->pinWeight = c.pin;

    Hit(c.part);
    engine::IKLimb& hand = enemy->bipedIk->solver.rightHand;
    if (!c.counters) {
        EXPECT_FALSE(enemy->attackEnemy);
        EXPECT_TRUE(enemy->isFall);
        return;
    }
    EXPECT_TRUE(enemy->attackEnemy);
    EXPECT_FALSE(enemy->isFall) << "it does not go down";
    EXPECT_EQ(enemy->ragdoll->state, engine::RagdollState::Alive);
    ASSERT_TRUE(hand.target);
    Seconds(0.2f);
    EXPECT_NEAR(hand.positionWeight, 1.0f, 1e-4f);
    EXPECT_NEAR(hand.rotationWeight, 1.0f, 1e-4f);
    Seconds(0.4f);
    EXPECT_FALSE(enemy->attackEnemy) << "the spin lasts 0.5 s";
    Seconds(0.3f);
    EXPECT_NEAR(hand.positionWeight, 0.0f, 1e-4f);
    EXPECT_TRUE(enemy->living);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CounterattackTest,
    ::testing::Values(CounterCase{"RightForearm", "CanAttackEnemy", true, "forearm.R", 1, true},
                      CounterCase{"RightHand", "CanAttackEnemy", true, "hand.R", 1, true},
                      CounterCase{"LeftArm", "CanAttackEnemy", true, "forearm.L", 1, false},
                      CounterCase{"NotFullyStanding", "CanAttackEnemy", true, "forearm.R", 0.9f,
                                  false},
                      CounterCase{"SwitchedOff", "CanAttackEnemy", false, "forearm.R", 1, false},
                      CounterCase{"OtherWeapon", "Knife", true, "forearm.R", 1, false}),
    [](const ::testing::TestParamInfo<CounterCase>& info) { return info.param.name; });

// The enemies of positions she has not reached sleep in the physics world, so a level's crowd
// costs only the fight that runs; the fight's start wakes them.
class WaitingEnemyTest : public EnemyScenarioTest {
protected:
    engine::RigidBody* Hips() { return enemy->ragdoll->muscles()[0].rigidbody.Get(); }
    CombatPostion* Position() { return enemy->combatPostion.Get(); }
};

TEST_F(WaitingEnemyTest, SleepsUntilItsPositionTriggers) {
    BuildLevel("Meadow");
    Seconds(2);
    ASSERT_TRUE(Position());
    ASSERT_FALSE(Position()->playing);
    EXPECT_TRUE(enemy->ragdoll->isAsleep());
    EXPECT_TRUE(Hips()->IsSleeping());
    const engine::Vector3 rested = Hips()->position();

    Position()->Trigger();
    EXPECT_FALSE(enemy->ragdoll->isAsleep());
    Frames(2);
    EXPECT_FALSE(Hips()->IsSleeping()) << "driven again";
    EXPECT_LT(engine::Vector3::Distance(Hips()->position(), rested), 0.1f) << "no jump on waking";
    Seconds(2);
    EXPECT_FALSE(enemy->ragdoll->isAsleep()) << "awake for the rest of its fight";
}

// A web from afar reaches enemies of later positions: the hit part still reacts.
TEST_F(WaitingEnemyTest, AShotOnASleepingEnemyStillKnocksItAbout) {
    for (const char* bone : {"face", "spine.002", "shin.L"}) {
        SCOPED_TRACE(bone);
        BuildLevel("Meadow");
        Seconds(2);
        ASSERT_TRUE(enemy->ragdoll->isAsleep());
        const engine::Vector3 rested = Hips()->position();
        Hit(bone);
        Seconds(1);
        EXPECT_FALSE(enemy->ragdoll->isAsleep());
        EXPECT_GT(engine::Vector3::Distance(Hips()->position(), rested), 0.15f) << "it moved";
        TearDown();
        SetUp();
    }
}

// A body that runs into a sleeping enemy pushes it: touching wakes it.
TEST_F(WaitingEnemyTest, ABodyThrownIntoItWakesIt) {
    BuildLevel("Meadow");
    Seconds(2);
    ASSERT_TRUE(enemy->ragdoll->isAsleep());
    engine::SceneObject* crate = scene.CreateObject("Crate");
    crate->transform().SetPosition(Hips()->position() + engine::Vector3(0, 0, -1.5f));
    crate->transform().SetLocalScale(engine::Vector3::one() * 0.4f);
    crate->AddComponent<engine::BoxCollider>();
    auto* body = crate->AddComponent<engine::RigidBody>();
    body->SetMass(20);
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 8});
    Seconds(1);
    EXPECT_FALSE(enemy->ragdoll->isAsleep());
}

// Water that opens around a sleeping enemy (a static trigger) still reports its parts.
TEST_F(WaitingEnemyTest, WaterOpeningAroundItStillSplashes) {
    BuildLevel("Meadow");
    ObjectPool* splash = CountingPool(ObjectPoolName::FallIntoWaterEffect);
    Seconds(2);
    ASSERT_TRUE(enemy->ragdoll->isAsleep());
    SceneObject* pond = scene.CreateObject("Pond", &levels().currentLevel->transform());
    pond->SetLayer(engine::LayerMask::NameToLayer("Water"));
    pond->transform().SetPosition(enemy->transform().position() + engine::Vector3{0, 0.5f, 0});
    auto* water = pond->AddComponent<engine::BoxCollider>();
    water->size = {3, 1.2f, 3};
    water->SetIsTrigger(true);
    Seconds(0.2f);
    EXPECT_TRUE(enemy->hasShowFallIntoWaterEffect);
    EXPECT_EQ(splash->spawnPoolList.size(), 1u);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

// A grab on any limb drags the whole enemy by its trunk (the chest, where both arms and the
// head join): the ragdoll's parts are siblings, so the trunk is found through the joints.
TEST_F(EnemyHitReactionsTest, AGrabOnALimbDragsTheEnemyByItsTrunk) {
    struct Case {
        const char* bone;
        const char* trunk;  // where both arms and the head join, or both legs
    };
    const Case cases[] = {{"forearm.R", "spine.002"}, {"hand.L", "spine.002"}, {"shin.L", "hips"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        BuildLevel("Meadow");
        engine::Camera* cam = GameManager::KelInstance()->camera.Get();
        ASSERT_TRUE(cam);
        SceneObject* chest = Part(c.trunk);
        const engine::Vector3 start = chest->transform().position();
        const engine::Vector3 hipsStart = Part("hips")->transform().position();
        const engine::Vector3 onScreen = cam->WorldToScreenPoint(start);

        SceneObject* web = Web();
        auto* shot = web->GetComponent<SilkBehaviour>();
        shot->isHit = true;
        shot->hitTargetEnemy = enemy;
        shot->hitPos = Part(c.bone);
        // Grabbed as a web that hits with the finger down grabs: limp and held.
        enemy->ragdoll->state = engine::RagdollState::Dead;
        enemy->beingControlled = true;
        enemy->HeZero();
        // The finger drags 30 px up the screen over a second (some 3.5 m at this distance).
        engine::Input::PointerDown(onScreen.x, onScreen.y);
        for (int f = 1; f <= 60; ++f) {
            engine::Input::BeginFrame();
            engine::Input::PointerMove(onScreen.x, onScreen.y + 0.5f * static_cast<float>(f));
            shot->MoveSilk();
            Step();
        }
        EXPECT_EQ(shot->hitPos.Get(), chest) << "held by the trunk, not the limb";
        const engine::Vector3 now = cam->WorldToScreenPoint(chest->transform().position());
        EXPECT_NEAR(now.y, onScreen.y + 30.0f, 1.0f) << "the trunk follows the finger";
        const engine::Vector3 hips = Part("hips")->transform().position();
        EXPECT_GT(hips.y, hipsStart.y + 2.0f) << "the whole body is lifted";
        EXPECT_LT(engine::Vector3::Distance(hips, chest->transform().position()), 1.2f)
            << "the body comes along with it";
        engine::Input::Reset();
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace enemytest
