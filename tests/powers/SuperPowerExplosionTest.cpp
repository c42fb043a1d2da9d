// The explosive shot on the real templates: the carried bomb (small, force 50, not colliding by
// itself) goes off where the shot lands, on an enemy or on the ground; its blast kills and
// throws the living enemy in reach, leaves one out of reach alone, and detonates breakable
// things in reach with the bomb's own force from where the bomb was.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/scene/TypeRegistry.h"
#include "powers/PowerScenario.h"
#include "powers/SuperPower_Explosion.h"
#include "props/ExplosionBehaviour.h"
#include "props/ICanBeDetonate.h"
#include "support/DetonationRecorder.h"

namespace powertest {
namespace {

using testsupport::DetonationRecorder;

class SuperPowerExplosionTest : public PowerScenarioTest {};

TEST_F(SuperPowerExplosionTest, TheCarriedBombBlastsWhatIsInReachWhereTheShotLands) {
    struct Case {
        const char* name;
        bool atTheEnemy;  // else at the ground in front of it
    };
    const Case cases[] = {{"on the enemy", true}, {"on the ground", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel({{"InReach", {0, 0, 0}}, {"OutOfReach", {9, 0, 0}}});
        SceneObject* crate = scene.CreateObject("Crate", &levels().currentLevel->transform());
        crate->transform().SetLocalPosition({-1.5f, 0.5f, -1});
        crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        auto* recorder = crate->AddComponent<DetonationRecorder>();
        Frames(2);

        Enemy* near = FoeNamed("InReach");
        Enemy* far = FoeNamed("OutOfReach");
        const Vector3 farStart = far->hips->transform().position();
        const Vector3 target =
            c.atTheEnemy ? Chest(*near) : near->transform().position() + Vector3{0, 0, -1.2f};
        SilkBehaviour* shot = ShootAt(SuperPower::Explosion, target);
        ASSERT_TRUE(shot);
        auto* power = shot->prop ? shot->prop->GetComponent<SuperPower_Explosion>() : nullptr;
        ASSERT_NE(power, nullptr);
        ExplosionBehaviour* bomb = power->explosionBehaviour.Get();
        ASSERT_NE(bomb, nullptr) << "the shot carries its bomb";
        EXPECT_EQ(bomb->magnitudeOfForce, SuperPower_Explosion::kBombForce);
        EXPECT_NEAR(bomb->transform().localScale().x, SuperPower_Explosion::kBombScale, 1e-4f);
        for (auto* collider : bomb->gameObject().GetComponentsInChildren<engine::Collider>(true))
            EXPECT_FALSE(collider->enabled()) << "the carried bomb does not collide by itself";

        Vector3 blastAt;
        for (int i = 0; i < 120 && recorder->blasts.empty(); ++i) {
            blastAt = bomb->transform().position();
            Frames(1);
        }
        ASSERT_EQ(recorder->blasts.size(), 1u) << "the crate in reach was blown up once";
        EXPECT_FLOAT_EQ(recorder->blasts[0].force, SuperPower_Explosion::kBombForce);
        EXPECT_LT(Vector3::Distance(recorder->blasts[0].from, blastAt), 0.5f)
            << "from where the bomb went off";
        EXPECT_EQ(explosionEffects->spawnPoolList.size(), 1u);

        EXPECT_FALSE(near->living);
        Seconds(0.3f);
        const Vector3 away = near->hips->transform().position() - blastAt;
        EXPECT_GT(Vector3::Dot(near->hips->velocity(), Vector3{away.x, 0, away.z}.normalized()) +
                      near->hips->velocity().y,
                  1.0f)
            << "thrown away from the blast";
        EXPECT_TRUE(far->living);
        EXPECT_EQ(far->hp, 3);
        EXPECT_LT(Vector3::Distance(far->hips->transform().position(), farStart), 0.3f);
        TearDown();
        SetUp();
    }
}

// A bomb going off by itself (a dropped or parried one): with its own force it throws a living
// enemy in reach hard, leaves a dead one where it lies, and gives one held by a web only the
// plain force.
TEST_F(SuperPowerExplosionTest, TheBlastSparesTheDeadAndGivesAHeldEnemyOnlyThePlainForce) {
    BuildLevel({{"Living", {-1.5f, 0, 0}}, {"Dead", {1.5f, 0, 0}}, {"Held", {0, 0, 1.5f}}});
    Enemy* living = FoeNamed("Living");
    Enemy* dead = FoeNamed("Dead");
    Enemy* held = FoeNamed("Held");
    dead->HeZero();
    dead->Die();
    Seconds(2.5f);
    held->beingControlled = true;
    const Vector3 deadAt = dead->hips->transform().position();
    const Vector3 heldAt = held->hips->transform().position();

    auto bombTemplate = engine::Template::Load("Props/Bomb");
    ASSERT_TRUE(bombTemplate);
    SceneObject* o = bombTemplate->Instantiate(&levels().currentLevel->transform());
    o->transform().SetLocalPosition({0, 0.5f, 0});
    auto* bomb = o->GetComponent<ExplosionBehaviour>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->magnitudeOfForce, 200);
    bomb->Hit();
    EXPECT_FALSE(o->transform().children().front()->gameObject().activeSelf())
        << "the bomb's look goes with the bang";
    Seconds(0.3f);

    EXPECT_FALSE(living->living);
    EXPECT_GT(living->hips->velocity().magnitude(), 10.0f) << "5000 times the bomb's force";
    EXPECT_LT(Vector3::Distance(dead->hips->transform().position(), deadAt), 0.3f);
    EXPECT_LT(Vector3::Distance(held->hips->transform().position(), heldAt), 0.5f);
    EXPECT_LT(held->hips->velocity().magnitude(), 3.0f) << "only the plain force";
}

}  // namespace
}  // namespace powertest
