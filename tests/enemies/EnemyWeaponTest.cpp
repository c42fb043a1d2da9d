// Enemy weapons on the real templates: the shooter's gun holds the ready pose only while he
// stands fully (ragdoll mapping weight exactly 0) and sets his attack animation; a bat carrier's
// bat falls from his hand once when he dies, is batted back at him by the first web only, and
// floats up in a weightless level.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/EnemyWeaponControl.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "props/ArmedScenario.h"

namespace armedtest {
namespace {

class EnemyWeaponTest : public ArmedScenarioTest {
protected:
    void SetUp() override {
        ArmedScenarioTest::SetUp();
        SaveKeys::FirstKnife.Write(true);
    }

    /// The bat of a carrier, while it is still in his hand.
    static EnemyWeaponControl* BatOf(Enemy& e) {
        engine::SceneObject* held = e.weapon.Get();
        return held ? held->GetComponentInParent<EnemyWeaponControl>() : nullptr;
    }

    engine::Transform* LevelRoot() {
        LevelBehaviour* level = levels().currentLevel.Get();
        return level ? &level->transform() : nullptr;
    }
};

// Knocked about (any mapping weight above 0, however small) he stays out of the pose; standing
// fully he takes it again.
TEST_F(EnemyWeaponTest, TheShooterTakesTheReadyPoseAgainOnlyAtMappingWeightExactlyZero) {
    BuildLevel({{"Shooter", "Shooter", {0, 0, 0}}});
    Enemy* shooter = FoeNamed("Shooter");
    engine::Animator* animator = shooter->myAnimator.Get();
    engine::ActiveRagdoll* puppet = shooter->ragdoll.Get();
    ASSERT_TRUE(animator && puppet);
    EXPECT_EQ(animator->currentStateName(), "ReadyFire") << "in the pose from the start";
    EXPECT_EQ(animator->GetInteger("AttackReadyID"), 2);
    EXPECT_EQ(shooter->enemyFaceControl->nowFaceId, EnemyWeapon::kAimFace) << "aiming face";

    animator->CrossFade("Idle", 0.0f);
    for (float weight : {1.0f, 0.5f, 0.001f}) {
        SCOPED_TRACE(weight);
        for (int i = 0; i < 20; ++i) {
            puppet->mappingWeight = weight;
            Frames(1);
        }
        EXPECT_EQ(animator->currentStateName(), "Idle");
    }
    puppet->mappingWeight = 0.0f;
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "ReadyFire");
}

// The attack animation follows the weapon behaviour: the gun's id, 0 without one.
TEST_F(EnemyWeaponTest, TheAttackIdIsTheWeaponsOrZeroWithoutOne) {
    BuildLevel({{"Shooter", "Shooter", {-1.5f, 0, 0}}, {"Thug", "Thug", {1.5f, 0, 0}}});
    for (const auto& [name, id] : {std::pair{"Shooter", 2}, std::pair{"Thug", 0}}) {
        SCOPED_TRACE(name);
        Enemy* e = FoeNamed(name);
        e->myAnimator->SetInteger("AttackID", 7);
        e->AttackPlayer();
        EXPECT_EQ(e->myAnimator->GetInteger("AttackID"), id);
    }
}

TEST_F(EnemyWeaponTest, ABatFallsFromADeadCarriersHandOnceAndIgnoresASecondDrop) {
    BuildLevel({{"Slugger", "Slugger", {0, 0, 0}}});
    Enemy* slugger = FoeNamed("Slugger");
    EnemyWeaponControl* bat = BatOf(*slugger);
    ASSERT_NE(bat, nullptr);
    ASSERT_TRUE(bat->myRigidbody->isKinematic()) << "held";
    auto* collider = slugger->weapon->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled()) << "no collider in the hand";

    slugger->Die();
    engine::RigidBody* body = bat->myRigidbody.Get();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(bat->transform().parent(), LevelRoot()) << "loose in the level";
    const float hop = body->velocity().y;
    EXPECT_NEAR(hop, EnemyWeaponControl::kDropHop, 0.5f);

    bat->DropOut(slugger->weapon.Get());
    EXPECT_FLOAT_EQ(body->velocity().y, hop) << "no second hop";
    EXPECT_EQ(bat->transform().parent(), LevelRoot());
}

// The first web bats the fallen bat back at its holder and is used up; a second web finds a
// bat that has been batted and meets it like anything else.
TEST_F(EnemyWeaponTest, OnlyTheFirstWebBatsTheFallenBatBackAtItsHolder) {
    BuildLevel({{"Slugger", "Slugger", {0, 0, 0}}});
    Enemy* slugger = FoeNamed("Slugger");
    EnemyWeaponControl* bat = BatOf(*slugger);
    ASSERT_NE(bat, nullptr);
    engine::SceneObject* model = slugger->weapon.Get();
    slugger->Die();
    Seconds(3.0f);  // on the ground, and his coins are gone to her
    engine::RigidBody* body = bat->myRigidbody.Get();
    ASSERT_LT(body->velocity().magnitude(), 1.0f) << "it has come to rest";

    const Vector3 middle = model->transform().position() + model->transform().up() * 0.48f;
    SilkBehaviour* first = ShootAt(middle);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 && !bat->hadBeSilkAttack; ++i) Frames(1);
        return bat->hadBeSilkAttack;
    }()) << "the web never met the bat";
    const Vector3 towardHolder =
        (slugger->hips->transform().position() - bat->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(body->velocity().normalized(), towardHolder), 0.9f);
    EXPECT_FALSE(first->gameObject().activeSelf()) << "the web is used up";
    EXPECT_EQ(bat->gameObject().layer(), engine::LayerMask::NameToLayer("Silk"));

    // A second web touching it: no second bat, the web stays.
    engine::SceneObject* second =
        ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::Silk, middle, -1, {});
    ASSERT_NE(second, nullptr);
    body->SetVelocity(Vector3::zero());
    engine::Collision touch;
    touch.gameObject = second;
    touch.transform = &second->transform();
    bat->OnCollisionEnter(touch);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_TRUE(second->activeSelf());
}

// Dropped in a weightless level the bat rises faster and faster; elsewhere it falls and lies.
TEST_F(EnemyWeaponTest, ADroppedBatFloatsUpFasterAndFasterOnlyInAWeightlessLevel) {
    for (const char* theme : {"Meadow", "Spacecraft"}) {
        SCOPED_TRACE(theme);
        Restart();
        SaveKeys::FirstKnife.Write(true);
        BuildLevel({{"Slugger", "Slugger", {0, 0, 0}}}, theme);
        if (HasFatalFailure()) return;
        Enemy* slugger = FoeNamed("Slugger");
        EnemyWeaponControl* bat = BatOf(*slugger);
        ASSERT_NE(bat, nullptr);
        const float held = bat->transform().position().y;
        slugger->Die();
        Seconds(1.0f);
        const float rise1 = bat->myRigidbody->velocity().y;
        Seconds(0.5f);
        const float rise2 = bat->myRigidbody->velocity().y;
        if (std::string(theme) == "Spacecraft") {
            EXPECT_TRUE(bat->isWeightlessness);
            EXPECT_GT(rise1, 0.0f);
            EXPECT_GT(rise2, rise1) << "faster and faster";
            EXPECT_GT(bat->transform().position().y, held + 2.0f);
        } else {
            EXPECT_FALSE(bat->isWeightlessness);
            EXPECT_LT(bat->transform().position().y, held);
            EXPECT_LT(rise2, 0.5f) << "lying on the ground";
        }
    }
}

// A loose weapon that may hurt is deadly to a living enemy's body part and costs the heroine 2
// hit points; one that may not hurt does nothing to either.
// A deadly loose weapon kills the enemy it meets; it costs the heroine two hit points only when
// it is authored to (a boss's thrown weapon): the slugger's bat, tumbling from his hand onto
// her path, must not end her level.
TEST_F(EnemyWeaponTest, ALooseDeadlyWeaponKillsAnEnemyItTouchesAndHurtsTheHeroineOnlyIfMeantTo) {
    struct Case {
        const char* name;
        bool deadly;
        bool hurtsHer;  // isCanAttackPlayer; unset: the slugger's bat as authored
        bool fromTemplate;
        bool thugDies;
        int heroineLoses;
    };
    for (const Case& c : {Case{"deadly, hurts her", true, true, false, true, 2},
                          Case{"the slugger's bat", true, false, true, true, 0},
                          Case{"harmless", false, true, false, false, 0}}) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveKeys::FirstKnife.Write(true);
        BuildLevel({{"Slugger", "Slugger", {-1.5f, 0, 0}}, {"Thug", "Thug", {1.5f, 0, 0}}});
        if (HasFatalFailure()) return;
        Enemy* slugger = FoeNamed("Slugger");
        Enemy* thug = FoeNamed("Thug");
        EnemyWeaponControl* bat = BatOf(*slugger);
        ASSERT_NE(bat, nullptr);
        slugger->Die();
        if (!c.fromTemplate) {
            bat->isCanAttackEnemy = c.deadly;
            bat->isCanAttackPlayer = c.hurtsHer;
        }
        const int before = player->hp;

        engine::SceneObject* chest = thug->ragdoll->muscle(1)->gameObject.Get();
        ASSERT_NE(chest, nullptr);
        engine::Collision part;
        part.gameObject = chest;
        part.transform = &chest->transform();
        bat->OnCollisionEnter(part);
        EXPECT_EQ(!thug->living, c.thugDies);

        engine::Collision heroine;
        heroine.gameObject = &player->gameObject();
        heroine.transform = &player->transform();
        bat->OnCollisionEnter(heroine);
        EXPECT_EQ(before - player->hp, c.heroineLoses);
    }
}

}  // namespace
}  // namespace armedtest
