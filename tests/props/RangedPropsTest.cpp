// The gun, the catapult and the wind machine on their real templates: who each one kills when
// a web sets it off, the gunman's place in his position's count, the catapult's box over its
// plank and the first-use hints.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "RangedPropScenario.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "props/CatapultBehaviour.h"
#include "props/FanBehaviour.h"
#include "props/GunBehaviour.h"
#include "props/TankExplosionControl.h"
#include "props/WindBehaviour.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace {

using engine::Vector3;
using proptest::RangedPropTest;

struct Victim {
    const char* name;
    Vector3 at;
    bool dies;
};

class GunPropTest : public RangedPropTest {};
class CatapultPropTest : public RangedPropTest {};
class WindPropTest : public RangedPropTest {};

// The gun stands at the origin with a 4.5 m sweep: it turns once right round, so enemies
// behind the gunman die as well as those in front; one a little beyond the sweep lives.
TEST_F(GunPropTest, ItsSpinKillsTheLivingEnemiesWithinReachAllRound) {
    const std::vector<Victim> victims = {
        {"FrontRight", {2.5f, 0, -1.5f}, true},     {"Left", {-3.8f, 0, 0.5f}, true},
        {"BehindTheGunman", {0.8f, 0, 3.6f}, true}, {"JustBeyond", {5.4f, 0, 0.5f}, false},
        {"FarBehind", {-1, 0, 7.5f}, false},
    };
    std::vector<Foe> foes;
    for (const Victim& v : victims) foes.push_back({v.name, v.at});
    BuildLevel("Props/Gun", {0, 0, 0}, foes);
    auto* gun = scene.FindObjectOfType<GunBehaviour>();
    ASSERT_TRUE(gun);
    ShootProp(*gun);
    Seconds(4);
    for (const Victim& v : victims) {
        Enemy* e = FoeNamed(v.name);
        EXPECT_EQ(!e->living, v.dies) << v.name;
        if (v.dies) {
            EXPECT_EQ(e->ragdoll->state, engine::RagdollState::Dead) << v.name;
        }
    }
    EXPECT_FALSE(gun->attack) << "the gun is harmless once its spin is over";
    EXPECT_FALSE(gun->effect->activeSelf()) << "the muzzle fire goes out with the spin";
    EXPECT_EQ(gun->ragdoll->state, engine::RagdollState::Dead) << "the gunman slumps";
}

TEST_F(GunPropTest, APositionWhoseOnlyEnemyIsTheGunmanClearsWhenHisGunIsShot) {
    BuildLevel("Props/Gun", {0, 0, 0}, {});
    auto* gun = scene.FindObjectOfType<GunBehaviour>();
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->combatPostion(), position);
    EXPECT_EQ(position->enemyNumber, 1);
    position->Trigger();
    Frames(10);
    EXPECT_TRUE(position->playing) << "the gunman still stands";
    ShootProp(*gun);
    Frames(2);
    EXPECT_EQ(position->enemyNumber, 0);
    EXPECT_FALSE(position->playing) << "the position is cleared";
    EXPECT_TRUE(SaveKeys::GunProp.Read());
    EXPECT_TRUE(game().playerIsCanAttack);
}

TEST_F(GunPropTest, ItGoesOffOnceAndCountsItsGunmanDownOnce) {
    BuildLevel("Props/Gun", {0, 0, 0}, {{"OutOfReach", {0, 0, 8}}});
    auto* gun = scene.FindObjectOfType<GunBehaviour>();
    ASSERT_TRUE(gun);
    EXPECT_EQ(position->enemyNumber, 2);
    ShootProp(*gun);
    Frames(5);
    EXPECT_EQ(position->enemyNumber, 1);
    // Another trigger, as a second web or a level event would give it.
    gun->TriggerProp(nullptr);
    Seconds(3);
    EXPECT_EQ(position->enemyNumber, 1) << "the gunman was counted down twice";
    EXPECT_TRUE(FoeNamed("OutOfReach")->living);
}

TEST_F(GunPropTest, ItsSpinSetsOffATankItCrossesAndNoneBeyond) {
    const std::string tank = R"({ "name": "%s", "position": %s,
        "components": [{ "BoxCollider": { "size": [0.8, 1.2, 0.8] } },
                       { "RigidBody": { "mass": 50 } }, { "TankExplosionControl": {} }] })";
    auto make = [&](const char* name, Vector3 at) {
        std::string s = tank;
        s.replace(s.find("%s"), 2, name);
        s.replace(s.find("%s"), 2, Vec(at));
        return s;
    };
    BuildLevel("Props/Gun", {0, 0, 0}, {},
               make("TankNear", {-3, 0.6f, 1}) + ",\n" + make("TankFar", {-6, 0.6f, 1}));
    auto* gun = scene.FindObjectOfType<GunBehaviour>();
    ASSERT_TRUE(gun);
    ShootProp(*gun);
    Seconds(2.5f);
    auto tankNamed = [&](const char* name) {
        for (auto* t : scene.FindObjectsOfType<TankExplosionControl>())
            if (t->gameObject().name() == name) return t;
        return static_cast<TankExplosionControl*>(nullptr);
    };
    ASSERT_TRUE(tankNamed("TankNear") && tankNamed("TankFar"));
    EXPECT_TRUE(tankNamed("TankNear")->hadTrigger);
    EXPECT_FALSE(tankNamed("TankFar")->hadTrigger);
}

// The plank is 2.8 m wide and 3.4 m long; the box is half its collider's size, so an enemy
// beside the plank, still inside a box of the full size, is not on it.
TEST_F(CatapultPropTest, ItFlingsWhoStandsOnThePlankAndNobodyElse) {
    const std::vector<Victim> victims = {
        {"OnTheFarEnd", {0.8f, 0, 1.2f}, true},
        {"OnTheNearEnd", {-0.7f, 0, -1.1f}, true},
        {"BesideIt", {2.4f, 0, 0.4f}, false},
        {"PastItsEnd", {0.3f, 0, 2.6f}, false},
    };
    std::vector<Foe> foes;
    for (const Victim& v : victims) foes.push_back({v.name, v.at});
    BuildLevel("Props/Catapult", {0, 0, 0}, foes);
    auto* catapult = scene.FindObjectOfType<CatapultBehaviour>();
    ASSERT_TRUE(catapult);
    const std::vector<Enemy*> riders = catapult->EnemiesOnPlank();
    for (const Victim& v : victims) {
        const bool on = std::find(riders.begin(), riders.end(), FoeNamed(v.name)) != riders.end();
        EXPECT_EQ(on, v.dies) << v.name;
    }
    EXPECT_EQ(riders.size(), 2u) << "each rider once, however many colliders it has";
    const float hipsBefore = FoeNamed("OnTheFarEnd")->hips->transform().position().y;
    ShootProp(*catapult);
    Seconds(0.3f);
    EXPECT_GT(FoeNamed("OnTheFarEnd")->hips->transform().position().y, hipsBefore + 0.5f)
        << "a rider is thrown up";
    Seconds(1.5f);
    for (const Victim& v : victims) EXPECT_EQ(!FoeNamed(v.name)->living, v.dies) << v.name;
    EXPECT_TRUE(SaveKeys::CatapultProp.Read());
}

// The wind's box is read at twice its collider's size (2.2 × 1 × 3.5 m, centred 1 m up): an
// enemy 1.8 m to the side, outside the collider itself, is blown away too.
TEST_F(WindPropTest, ItBlowsAwayTheEnemiesInItsBoxAndStartsItsFans) {
    const std::vector<Victim> victims = {
        {"InTheMiddle", {0.3f, 0, 0.4f}, true},
        {"OutsideTheColliderButInTheBox", {1.8f, 0, -1.0f}, true},
        {"PastTheBox", {3.4f, 0, 0.2f}, false},
        {"BehindTheBox", {0.5f, 0, 4.3f}, false},
    };
    std::vector<Foe> foes;
    for (const Victim& v : victims) foes.push_back({v.name, v.at});
    BuildLevel("Props/Wind", {0, 0, 0}, foes);
    auto* wind = scene.FindObjectOfType<WindBehaviour>();
    ASSERT_TRUE(wind);
    ASSERT_EQ(wind->fan.size(), 2u);
    const engine::Quaternion rotorBefore = wind->fan[0]->fan->transform().localRotation();
    ShootProp(*wind);
    Seconds(0.5f);
    EXPECT_TRUE(FoeNamed("InTheMiddle")->living) << "blown up first, dead on landing";
    EXPECT_GT(FoeNamed("InTheMiddle")->hips->transform().position().y, 1.2f);
    for (const auto& fan : wind->fan) EXPECT_TRUE(fan->effect->activeSelf());
    EXPECT_LT(engine::Quaternion::Dot(rotorBefore, wind->fan[0]->fan->transform().localRotation()),
              0.999f)
        << "the fans turn";
    Seconds(2.5f);
    for (const Victim& v : victims) EXPECT_EQ(!FoeNamed(v.name)->living, v.dies) << v.name;
    EXPECT_FALSE(wind->colliderT->GetComponent<engine::BoxCollider>()->enabled());
}

// Enemies that have walked up to the heroine are where their bodies stand, not where their
// roots (and outer capsules) lag behind: the plank at her feet and the wind in front of her
// take them there. Both props' boxes lie between her and where the enemies started.
TEST_F(RangedPropTest, AreaPropsTakeTheEnemiesThatHaveWalkedIntoThem) {
    struct Case {
        const char* prop;
        Vector3 at;  ///< The heroine stands at (0, 0, -8).
    } cases[] = {
        {"Props/Catapult", {0, 0, -5.6f}},
        {"Props/Wind", {0, 0, -5.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        Restart();
        BuildLevel(c.prop, c.at, {{"Left", {-0.6f, 0, -1.5f}}, {"Right", {0.7f, 0, -1}}});
        // Not the first use, nor the first kill of the game: no hint holds the enemies back.
        SaveKeys::CatapultProp.Write(true);
        game().SetI(1);
        position->Trigger();
        ASSERT_FALSE(UIManager::FindPanel("HintPannel")->isShowIng);
        Enemy* left = FoeNamed("Left");
        const Vector3 heroine = player->transform().position();
        auto apart = [&] { return Vector3::Distance(left->body->transform().position(), heroine); };
        for (int i = 0; i < 900 && apart() > 1.6f; ++i) Frames(1);
        ASSERT_LT(apart(), 1.6f) << "the enemy never walked up to her";
        Seconds(0.5f);
        auto* prop = scene.FindObjectOfType<PropBase>();
        ASSERT_TRUE(prop);
        ShootProp(*prop);
        Seconds(3);
        EXPECT_FALSE(FoeNamed("Left")->living);
        EXPECT_FALSE(FoeNamed("Right")->living);
    }
}

// The first-use hints: where they point and how big the hand is, and never again once the
// prop has been used.
TEST_F(RangedPropTest, FirstUseHintShowsUntilThePropHasBeenUsedOnce) {
    struct Case {
        const char* prop;
        SaveKeys::Flag key;
        bool atTheGun;  ///< Points at the gun itself, not at hintAttack.
        float scale;
    } cases[] = {
        {"Props/Gun", SaveKeys::GunProp, true, 0.94f},
        {"Props/Catapult", SaveKeys::CatapultProp, false, 0.96f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        Restart();
        BuildLevel(c.prop, {0, 0, 0}, {});
        auto* prop = scene.FindObjectOfType<PropBase>();
        ASSERT_TRUE(prop);
        UIPanel* hint = UIManager::FindPanel("HintPannel");
        ASSERT_TRUE(hint);
        prop->Init();
        ASSERT_TRUE(hint->isShowIng);
        ASSERT_EQ(hint->Args.size(), 4u);
        const Vector3 expected = c.atTheGun
                                     ? static_cast<GunBehaviour*>(prop)->gun->transform().position()
                                     : prop->hintAttack->transform().position();
        EXPECT_LT(Vector3::Distance(std::any_cast<Vector3>(hint->Args[0]), expected), 1e-3f);
        EXPECT_EQ(std::any_cast<std::string>(hint->Args[1]), " ");
        EXPECT_EQ(std::any_cast<std::string>(hint->Args[2]), "3D");
        EXPECT_FLOAT_EQ(std::any_cast<float>(hint->Args[3]), c.scale);
        ShootProp(*prop);
        EXPECT_FALSE(hint->isShowIng) << "the trigger hides it";
        EXPECT_TRUE(c.key.Read());

        Restart();
        c.key.Write(true);
        BuildLevel(c.prop, {0, 0, 0}, {});
        scene.FindObjectOfType<PropBase>()->Init();
        EXPECT_FALSE(UIManager::FindPanel("HintPannel")->isShowIng) << "shown a second time";
    }
}

}  // namespace
