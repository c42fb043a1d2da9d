// The head-shot dart on the real templates: a shot fired past the enemies homes in on the
// nearest living one's head and sticks into it as a head hit (half as large again in a boss),
// stays there past the shot's life, shows the head-shot burst instead of the web's, and on
// ground is planted without its streak; a prop puts it away.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/render/fx/TrailRenderer.h"
#include "powers/PowerScenario.h"
#include "powers/SuperPower_HeadShot.h"

namespace powertest {
namespace {

class SuperPowerHeadShotTest : public PowerScenarioTest {};

bool TrailOn(SceneObject& dart) {
    for (auto* trail : dart.GetComponentsInChildren<engine::TrailRenderer>(true)) {
        if (trail->enabled()) return true;
    }
    return false;
}

TEST_F(SuperPowerHeadShotTest, AShotFiredPastTheEnemiesSticksIntoTheNearestLivingHead) {
    struct Case {
        const char* name;
        bool nearDead;  // the nearer enemy is down before the shot
        bool farIsBoss;
        bool aimAtChest;   // tapped on the wanted enemy's chest rather than past everyone
        const char* want;  // the enemy whose head the dart ends in
        float scale;
    };
    const Case cases[] = {
        {"nearest living", false, false, false, "Near", 1.0f},
        {"a dead one is passed over", true, false, false, "Far", 1.0f},
        {"a boss's head takes it larger", true, true, false, "Far",
         SuperPower_HeadShot::kBossScale},
        // The tapped part is what the shot would hit; the dart makes it the head.
        {"a tapped chest becomes the head", false, false, true, "Near", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel({{"Near", {-1.5f, 0, 0}},
                    {"Far", {1.5f, 0, 3}, c.farIsBoss ? R"("isBoss": true)" : ""}});
        Enemy* want = FoeNamed(c.want);
        if (c.nearDead) {
            Enemy* nearFoe = FoeNamed("Near");
            nearFoe->HeZero();
            nearFoe->Die();
            Seconds(0.5f);
        }
        const int hpBefore = want->hp;
        // Else up and to the right of both: nothing lies on the line the shot leaves on.
        SceneObject* chest = want->ragdoll->FindMuscle("spine.002")->gameObject.Get();
        SilkBehaviour* shot =
            c.aimAtChest
                ? Shoot(SuperPower::HeadShot, chest->transform().position() - Muzzle(), chest)
                : Shoot(SuperPower::HeadShot, Vector3{4, 2.5f, 5}.normalized());
        ASSERT_TRUE(shot);
        SceneObject* dart = shot->prop.Get();
        ASSERT_TRUE(dart);
        EXPECT_NE(dart->GetComponent<SuperPower_HeadShot>(), nullptr);
        EXPECT_FALSE(shot->silk->activeSelf()) << "the dart flies alone, without the ball";
        EXPECT_TRUE(TrailOn(*dart)) << "it streaks in flight";

        Seconds(1.5f);
        ASSERT_TRUE(shot->isHit) << "the dart never arrived";
        EXPECT_EQ(shot->hitTargetEnemy.Get(), want);
        EXPECT_TRUE(want->isToBeHead || want->isBoss) << "a head hit, whatever it touched";
        EXPECT_EQ(shot->transform().parent(), &want->head->transform());
        EXPECT_EQ(dart->transform().parent(), &want->head->transform());
        EXPECT_LT(Vector3::Distance(dart->transform().localPosition(),
                                    SuperPower_HeadShot::kHeadPosition),
                  1e-3f);
        EXPECT_NEAR(dart->transform().localScale().x, c.scale, 1e-4f);
        EXPECT_FALSE(TrailOn(*dart)) << "the streak ends in the head";
        EXPECT_EQ(want->hp, hpBefore - 1);
        EXPECT_EQ(headshotEffects->spawnPoolList.size(), 1u);
        EXPECT_EQ(silkEffects->spawnPoolList.size(), 0u) << "no web burst for a dart";

        // A stuck dart outlives the five seconds a web shot gets.
        Seconds(6);
        EXPECT_TRUE(shot->gameObject().activeInHierarchy() || !want->gameObject().activeSelf());
        EXPECT_FALSE(shot->melting);
        TearDown();
        SetUp();
    }
}

TEST_F(SuperPowerHeadShotTest, OnGroundTheDartIsPlantedWithoutItsStreakAndAPropPutsItAway) {
    struct Case {
        const char* layer;
        bool dartShows;
    };
    const Case cases[] = {{"Groud", true}, {"Prop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        BuildLevel({}, R"({ "name": "Target", "position": [0, 0.5, 0], "layer": ")" +
                           std::string(c.layer) +
                           R"(", "components": [{ "BoxCollider": { "size": [2, 1, 0.4] } }] })");
        SilkBehaviour* shot = ShootAt(SuperPower::HeadShot, {0, 0.5f, 100});
        ASSERT_TRUE(shot);
        engine::Ref<SceneObject> dart(shot->prop.Get());
        Seconds(1.0f);
        ASSERT_TRUE(shot->isHit);
        ASSERT_TRUE(dart);
        EXPECT_EQ(dart->activeSelf(), c.dartShows);
        if (c.dartShows) {
            EXPECT_FALSE(TrailOn(*dart));
            EXPECT_LT(Vector3::Distance(dart->transform().localPosition(), {0, 0, 0.1f}), 1e-4f);
            EXPECT_GT(Vector3::Dot(dart->transform().forward(), {0, 0, 1}), 0.95f)
                << "it points into the surface it struck";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace powertest
