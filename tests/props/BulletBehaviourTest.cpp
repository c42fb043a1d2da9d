// Enemy bullets on the real templates: a shooter's shot costs the heroine 1 hit point, a web
// knocks a fired bullet back at the same speed into its shooter, a bullet not yet fired
// swallows webs, a pooled bullet comes out harmless again, an enemy without a gun fires a pooled
// bullet from its hands, and weightless levels slow the game while a gun's shot flies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/Enemy.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/RigidBody.h"
#include "platform/time/Time.h"
#include "props/ArmedScenario.h"
#include "props/BulletBehaviour.h"

namespace armedtest {
namespace {

class BulletTest : public ArmedScenarioTest {
protected:
    void SetUp() override {
        ArmedScenarioTest::SetUp();
        // The long-range enemies' first-use hint would hold the fight.
        SaveKeys::FirstKnife.Write(true);
    }

    /// The first fired, flying bullet, or none.
    BulletBehaviour* FlyingBullet() {
        for (BulletBehaviour* b : Bullets()) {
            if (b->dir.sqrMagnitude() > 0) return b;
        }
        return nullptr;
    }

    /// Starts `shooter`'s fight and lets it fire once; the bullet it fired.
    BulletBehaviour* FireOnce(Enemy& shooter) {
        StartFight(shooter);
        shooter.AttackA();
        for (int i = 0; i < 60 && !FlyingBullet(); ++i) Frames(1);
        return FlyingBullet();
    }

    /// Frames until `done` or `limit` frames.
    template <class F>
    bool Until(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
};

TEST_F(BulletTest, AShootersBulletFliesAtTwoMetresASecondAndCostsTheHeroineOneHitPoint) {
    BuildLevel({{"Shooter", "Shooter", {0, 0, 0}}});
    Enemy* shooter = FoeNamed("Shooter");
    const int before = player->hp;
    BulletBehaviour* bullet = FireOnce(*shooter);
    ASSERT_NE(bullet, nullptr) << "the shooter fired nothing";
    Frames(2);
    ASSERT_NE(bullet->myRigibody.Get(), nullptr);
    EXPECT_NEAR(bullet->myRigibody->velocity().magnitude(), BulletBehaviour::kSpeed, 0.05f);
    EXPECT_LT(bullet->dir.z, -0.9f) << "towards her";
    EXPECT_TRUE(bullet->partical->activeSelf()) << "its trail shows in flight";

    ASSERT_TRUE(Until([&] { return player->hp != before; }, 60 * 7)) << "it never reached her";
    EXPECT_EQ(player->hp, before - 1);
    EXPECT_FALSE(bullet->gameObject().activeSelf()) << "spent on her";
    Seconds(0.5f);
    EXPECT_EQ(player->hp, before - 1) << "one bullet, one hit point";
}

TEST_F(BulletTest, AWebKnocksAFiredBulletBackAtTheSameSpeedIntoItsShooter) {
    BuildLevel({{"Shooter", "Shooter", {0, 0, 0}}});
    Enemy* shooter = FoeNamed("Shooter");
    const int before = player->hp;
    BulletBehaviour* bullet = FireOnce(*shooter);
    ASSERT_NE(bullet, nullptr);
    Seconds(1.5f);
    const Vector3 incoming = bullet->dir;
    // The web flies 16 m/s: aim a little ahead of the slow bullet.
    const Vector3 ahead = bullet->transform().position() + incoming * 0.6f;
    ASSERT_NE(ShootAt(ahead), nullptr);
    ASSERT_TRUE(Until([&] { return bullet->isCanAttackEnemy; }, 60)) << "the web missed it";
    Frames(2);

    EXPECT_NEAR(Vector3::Dot(bullet->dir, incoming), -1.0f, 1e-4f) << "back the way it came";
    EXPECT_NEAR(bullet->myRigibody->velocity().magnitude(), BulletBehaviour::kSpeed, 0.05f);
    EXPECT_EQ(bullet->gameObject().layer(), engine::LayerMask::NameToLayer("Silk"));
    EXPECT_TRUE(bullet->silkMask->activeSelf()) << "wrapped in web";

    ASSERT_TRUE(Until([&] { return !shooter->living; }, 60 * 6)) << "it never reached him";
    EXPECT_FALSE(bullet->gameObject().activeSelf()) << "spent on him";
    EXPECT_EQ(player->hp, before) << "a knocked-back bullet passes her";
}

TEST_F(BulletTest, ABulletNotYetFiredSwallowsAWebAndStaysWhereItIs) {
    BuildLevel({{"Thug", "Thug", {3, 0, 4}}});
    // Halfway between her and the fight (levels are built away from the world's origin).
    const Vector3 at = player->transform().position() + Vector3{0, 1.2f, 4};
    SceneObject* o = ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::Bullet, at, -1, {});
    ASSERT_NE(o, nullptr);
    auto* bullet = o->GetComponent<BulletBehaviour>();
    SilkBehaviour* web = ShootAt(at);
    ASSERT_NE(web, nullptr);
    ASSERT_TRUE(Until([&] { return web->isHit; }, 60)) << "the web never met it";
    Frames(2);

    EXPECT_FALSE(web->isSilking) << "the strand is cut";
    EXPECT_EQ(bullet->dir, Vector3::zero()) << "not fired by the web";
    EXPECT_FALSE(bullet->isCanAttackEnemy) << "not knocked back";
    EXPECT_TRUE(o->activeSelf());
    EXPECT_LT(Vector3::Distance(o->transform().position(), at), 0.05f);
    EXPECT_LT(Vector3::Distance(web->transform().position(), at), 0.6f)
        << "the web stopped at the bullet";
}

// A bullet knocked back in one fight and returned to its pool comes out as a fresh enemy
// bullet: harmless to enemies, on its own layer, bare.
TEST_F(BulletTest, APooledBulletComesOutHarmlessAgainAfterAKnockBack) {
    BuildLevel({});
    ObjectPoolManager* pools = ObjectPoolManager::KelInstance();
    SceneObject* o = pools->Spawn(ObjectPoolName::Bullet, Vector3{0, 1, 0}, -1, {});
    ASSERT_NE(o, nullptr);
    auto* bullet = o->GetComponent<BulletBehaviour>();
    bullet->SetDir({0, 0, -1});
    bullet->silkMask->SetActive(true);
    bullet->BeParry();
    ASSERT_TRUE(bullet->isCanAttackEnemy);
    pools->DeSpawn(ObjectPoolName::Bullet);

    SceneObject* again = pools->Spawn(ObjectPoolName::Bullet, {0, 1, 0}, -1, {});
    ASSERT_EQ(again, o) << "the pool hands the same bullet out";
    EXPECT_FALSE(bullet->isCanAttackEnemy);
    EXPECT_EQ(o->layer(), engine::LayerMask::NameToLayer("Bullet"));
    EXPECT_FALSE(bullet->silkMask->activeSelf());
    EXPECT_EQ(bullet->dir, Vector3::zero());
    EXPECT_FALSE(bullet->myRigibody->isKinematic());
    EXPECT_FALSE(bullet->myRigibody->useGravity());
}

TEST_F(BulletTest, AnEnemyWithoutAGunFiresAPooledBulletFromItsHandsAtHerStandPoint) {
    BuildLevel({{"Thug", "Thug", {0, 0, 0}, R"("attackRange": 14)"}});
    Enemy* thug = FoeNamed("Thug");
    StartFight(*thug);
    thug->AttackA();
    Vector3 hands;
    ASSERT_TRUE(Until(
        [&] {
            hands = thug->armNet->transform().position();
            return !bulletPool->spawnPoolList.empty();
        },
        60))
        << "no pooled bullet";
    auto* bullet = bulletPool->spawnPoolList.front()->GetComponent<BulletBehaviour>();
    const Vector3 from = hands + Vector3::up();
    EXPECT_LT(Vector3::Distance(bullet->transform().position(), from), 0.1f);
    const Vector3 expected = (thug->target->transform().position() - from).normalized();
    EXPECT_NEAR(Vector3::Dot(bullet->dir, expected), 1.0f, 1e-3f);
}

// In weightless levels the game slows to 0.3 while a gun's shot flies, and the bullet brings
// normal speed back when it lands on her; elsewhere the game keeps its speed.
TEST_F(BulletTest, AGunsShotSlowsTheGameOnlyInWeightlessLevelsUntilItLands) {
    struct Case {
        const char* theme;
        float scaleInFlight;
    };
    for (const Case& c : {Case{"Meadow", 1.0f}, Case{"Spacecraft", 0.3f}}) {
        SCOPED_TRACE(c.theme);
        Restart();
        SaveKeys::FirstKnife.Write(true);
        BuildLevel({{"Shooter", "Shooter", {0, 0, 0}}}, c.theme);
        if (HasFatalFailure()) return;
        const int before = player->hp;
        BulletBehaviour* bullet = FireOnce(*FoeNamed("Shooter"));
        ASSERT_NE(bullet, nullptr);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scaleInFlight);
        ASSERT_TRUE(Until([&] { return player->hp != before; }, 60 * 16));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace armedtest
