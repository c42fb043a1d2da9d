// Bombs, breakables and the tank on the real templates: a bomb carrier's throw, a web knocking
// the flying bomb back so that it goes off among the enemies a second later, a bomb reaching the
// heroine, the fuse that a second Boom starts again, a barrel burst by a thrown box only while
// the box is harmful (its pieces thrown from the box), the tank's chain in its order and again
// on a second trigger, and head-shot darts homing on an untriggered tank.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "persistence/SaveKeys.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "powers/PowerScenario.h"
#include "props/CanBeDetonateObject.h"
#include "props/CanDrag.h"
#include "props/ExplosionBehaviour.h"
#include "props/TankExplosionControl.h"

namespace powertest {
namespace {

constexpr const char* kBomber = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Bomber";

class ExplosivesTest : public PowerScenarioTest {
protected:
    /// A level whose one position holds `foes` (thugs) and the bomb carrier "Bomber" at
    /// `bomberAt`, with `scenery` beside them.
    void BuildWithBomber(const std::vector<Foe>& foes, Vector3 bomberAt,
                         const std::string& scenery = "") {
        BuildLevel(foes, scenery);
        // The tutorial's hints (the first tap, the first bomb carrier) would hold the fight
        // back until they are followed.
        SaveKeys::FirstExplosion.Write(true);
        game().SetI(2);
        auto bomberTemplate = engine::Template::Load(kBomber);
        ASSERT_TRUE(bomberTemplate);
        engine::Transform* fight = levels().currentLevel->transform().Find("Fight");
        ASSERT_TRUE(fight);
        SceneObject* o = bomberTemplate->Instantiate(fight);
        o->SetName("Bomber");
        o->transform().SetLocalPosition(bomberAt);
        o->transform().SetLocalEulerAngles({0, 180, 0});
        Frames(20);
        bomber = o->GetComponent<Enemy>();
        ASSERT_TRUE(bomber);
    }

    /// Makes the carrier swing and waits until its bomb has left the hand; the flying copy.
    ExplosionBehaviour* Throw() {
        bomber->FindPlayer();
        bomber->AttackPlayer();
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            if (ExplosionBehaviour* b = Flying()) return b;
        }
        return nullptr;
    }

    ExplosionBehaviour* Flying() {
        for (ExplosionBehaviour* b : scene.FindObjectsOfType<ExplosionBehaviour>())
            if (b->isCanMove) return b;
        return nullptr;
    }

    ExplosionBehaviour* Carried() const {
        SceneObject* o = bomber ? bomber->explosion.Get() : nullptr;
        return o ? o->GetComponent<ExplosionBehaviour>() : nullptr;
    }

    /// Bangs so far (fireballs out of their pool; each stays out 2 s).
    size_t Bangs() const { return explosionEffects->spawnPoolList.size(); }

    SceneObject* Scenery(const std::string& name) {
        engine::Transform* t = levels().currentLevel->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }

    /// The tank of explosives placed in the position.
    SceneObject* TankAt(Vector3 at) {
        auto tankTemplate = engine::Template::Load("Props/Tank");
        engine::Transform* fight = levels().currentLevel->transform().Find("Fight");
        if (!tankTemplate || !fight) return nullptr;
        SceneObject* o = tankTemplate->Instantiate(fight);
        o->transform().SetLocalPosition(at);
        Frames(2);
        return o;
    }

    Enemy* bomber = nullptr;
};

TEST_F(ExplosivesTest, ACarrierThrowsACopyOfItsBombAtHerAndHoldsTheNextOneLater) {
    BuildWithBomber({}, {0, 0, -1.5f});
    ExplosionBehaviour* carried = Carried();
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->transform().parent()->gameObject().name(), "hand.R")
        << "the bomb rides in the right hand";
    EXPECT_EQ(carried->exclamationPoint->transform().parent()->gameObject().name(), "face")
        << "its warning stands over the carrier's head";
    SceneObject* mark = carried->exclamationPoint.Get();
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->activeInHierarchy()) << "the warning shows over the carrier";
    float smallest = 1e9f, largest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        smallest = std::min(smallest, mark->transform().localScale().x);
        largest = std::max(largest, mark->transform().localScale().x);
    }
    EXPECT_NEAR(largest / smallest, 1.2f, 0.03f) << "and pulses to 1.2 times its size";

    ExplosionBehaviour* thrown = Throw();
    ASSERT_TRUE(thrown) << "the bomb leaves the hand 0.8 s after the swing";
    EXPECT_NE(thrown, carried);
    EXPECT_EQ(thrown->gameObject().layer(), engine::LayerMask::NameToLayer("Bullet"));
    EXPECT_FALSE(thrown->exclamationPoint) << "the thrown copy has no warning of its own";
    EXPECT_TRUE(mark->activeInHierarchy()) << "while the carrier keeps its own";
    EXPECT_EQ(thrown->transform().parent(), &bomber->combatPostion->transform())
        << "it flies under the carrier's position";
    auto* sphere = thrown->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(sphere);
    EXPECT_TRUE(sphere->enabled());
    const Vector3 want = bomber->target->transform().position() -
                         (bomber->body->transform().position() + Vector3::up() * 2.0f);
    EXPECT_LT(Vector3::Distance(thrown->dir, want), 0.2f) << "aimed at her stand point";
    EXPECT_NEAR(thrown->transform().lossyScale().x, carried->transform().lossyScale().x, 1e-3f);
    EXPECT_FALSE(carried->gameObject().activeSelf()) << "the hand is empty";
    Frames(3);
    EXPECT_NEAR(thrown->explosionRigibody->velocity().magnitude(), thrown->dir.magnitude() / 3,
                0.05f)
        << "it flies at a third of its flight vector a second";

    Seconds(1.1f);
    EXPECT_TRUE(carried->gameObject().activeSelf()) << "1.5 s after the swing it holds another";
}

TEST_F(ExplosivesTest, AWebKnocksAFlyingBombBackAndItGoesOffAmongTheEnemiesASecondLater) {
    BuildWithBomber({{"Mate", {1.0f, 0, -0.5f}}}, {0, 0, -1.5f});
    Enemy* mate = FoeNamed("Mate");
    ExplosionBehaviour* bomb = Throw();
    ASSERT_TRUE(bomb);
    Seconds(0.4f);
    const int hpBefore = player->hp;
    const Vector3 lead = bomb->transform().position() + bomb->dir / 3 * 0.2f;
    ASSERT_TRUE(ShootAt(SuperPower::Null, lead));
    int frames = 0;
    while (bomb->attackPlaye && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(bomb->attackPlaye) << "the web met the bomb";
    EXPECT_FALSE(bomb->isCanMove);
    EXPECT_EQ(bomb->dir, Vector3::zero());
    EXPECT_TRUE(bomber->living);
    EXPECT_EQ(Bangs(), 0u);

    Seconds(0.85f);
    EXPECT_EQ(Bangs(), 0u) << "the fuse takes a second";
    Seconds(0.3f);
    EXPECT_EQ(Bangs(), 1u);
    EXPECT_FALSE(bomber->living) << "it went off among them";
    EXPECT_FALSE(mate->living);
    EXPECT_EQ(player->hp, hpBefore) << "a knocked-back bomb no longer hurts her";
}

TEST_F(ExplosivesTest, ABombThatReachesHerTakesTwoHitPointsWithItsBang) {
    BuildWithBomber({}, {0, 0, -1.5f});
    const int hpBefore = player->hp;
    ExplosionBehaviour* bomb = Throw();
    ASSERT_TRUE(bomb);
    for (int i = 0; i < 300 && player->hp == hpBefore; ++i) Frames(1);
    EXPECT_EQ(player->hp, hpBefore - ExplosionBehaviour::kPlayerDamage);
    EXPECT_EQ(Bangs(), 1u) << "it went off on her";
    EXPECT_FALSE(bomb->isCanMove);
}

TEST_F(ExplosivesTest, ASecondBoomWithinTheFuseStartsTheSecondAgain) {
    BuildLevel({});
    auto bombTemplate = engine::Template::Load("Props/EnemyBomb");
    ASSERT_TRUE(bombTemplate);
    SceneObject* o = bombTemplate->Instantiate(&levels().currentLevel->transform());
    o->transform().SetLocalPosition({0, 0.5f, 0});
    auto* bomb = o->GetComponent<ExplosionBehaviour>();
    Frames(2);
    bomb->Boom();
    Seconds(0.6f);
    bomb->Boom();
    Seconds(0.8f);  // 1.4 s after the first Boom, 0.8 s after the second
    EXPECT_EQ(Bangs(), 0u);
    Seconds(0.3f);
    EXPECT_EQ(Bangs(), 1u);
    Seconds(1.0f);
    EXPECT_EQ(Bangs(), 1u) << "one bang for the two";
}

TEST_F(ExplosivesTest, AHitCarrierDropsItsBombWhichGoesOffWhereItFalls) {
    BuildWithBomber({}, {0, 0, -1.5f});
    ExplosionBehaviour* carried = Carried();
    ASSERT_TRUE(carried);
    bomber->ReduceHp(nullptr, nullptr, 1);
    EXPECT_FALSE(bomber->explosion) << "it carries nothing now";
    EXPECT_FALSE(carried->gameObject().activeSelf());
    EXPECT_FALSE(carried->exclamationPoint->activeSelf());
    ExplosionBehaviour* dropped = nullptr;
    for (ExplosionBehaviour* b : scene.FindObjectsOfType<ExplosionBehaviour>())
        if (b != carried) dropped = b;
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(dropped->exclamationPoint);
    Seconds(0.9f);
    EXPECT_EQ(Bangs(), 0u);
    Seconds(0.2f);
    EXPECT_EQ(Bangs(), 1u);
    EXPECT_FALSE(bomber->living) << "its own bomb got it";
}

// A barrel bursts when a thrown box strikes it or a bomb's blast reaches it, not when a box
// merely rolls into it; the pieces fly away from what set it off and its own bang kills the
// enemy beside it.
TEST_F(ExplosivesTest, ABarrelBurstsUnderAThrownBoxOrABlastButNotUnderARollingBox) {
    enum class By { ThrownBox, RollingBox, Blast };
    const struct Case {
        const char* name;
        By by;
        bool bursts;
    } cases[] = {{"a thrown box", By::ThrownBox, true},
                 {"a box pushed into it", By::RollingBox, false},
                 {"a bomb's blast", By::Blast, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel(
            {{"Beside", {2.0f, 0, 2.5f}}},
            R"({ "name": "Barrel", "template": "Props/ExplosiveBarrel", "position": [0, 0.55, 2] },
               { "name": "Box", "template": "Levels/Pieces/DragCrate", "position": [0, 0.5, -0.5] })");
        auto* barrel = Scenery("Barrel")->GetComponent<CanBeDetonateObject>();
        auto* box = Scenery("Box")->GetComponent<CanDrag>();
        ASSERT_TRUE(barrel && box);
        Enemy* beside = FoeNamed("Beside");
        Vector3 from = box->transform().position();
        size_t ownBang = 1;
        if (c.by == By::ThrownBox) {
            box->Loosen({0, 0, 120});
        } else if (c.by == By::RollingBox) {
            Scenery("Box")->GetComponent<engine::RigidBody>()->SetVelocity({0, 0, 5});
        } else {
            auto bombTemplate = engine::Template::Load("Props/Bomb");
            SceneObject* o = bombTemplate->Instantiate(&levels().currentLevel->transform());
            o->transform().SetLocalPosition({-1.5f, 0.5f, 3.5f});
            from = o->transform().position();
            o->GetComponent<ExplosionBehaviour>()->Hit();
            ownBang = 2;
        }
        for (int i = 0; i < 90 && !barrel->hasDetonated; ++i) {
            if (c.by != By::Blast) from = box->transform().position();
            Frames(1);
        }
        EXPECT_EQ(barrel->hasDetonated, c.bursts);
        EXPECT_EQ(barrel->intactObject->activeSelf(), !c.bursts);
        EXPECT_EQ(beside->living, !c.bursts);
        if (c.bursts) {
            EXPECT_EQ(Bangs(), ownBang) << "its own bang";
            Frames(3);
            int away = 0;
            for (auto* piece :
                 barrel->fragmentObject->GetComponentsInChildren<engine::RigidBody>()) {
                const Vector3 out = piece->transform().position() - from;
                if (Vector3::Dot(piece->velocity(), out.normalized()) > 1.0f) ++away;
            }
            EXPECT_GE(away, 4) << "the pieces fly from what set it off";
            Seconds(4.5f);
            for (auto* piece : barrel->fragmentObject->transform().children())
                EXPECT_LT(piece->localScale().x, 0.01f) << "the pieces shrink away";
        }
        TearDown();
        SetUp();
    }
}

// A web on the tank bursts it and sets its bombs off round the ring, 0.05 s apart; a second
// trigger runs the ring again from its first bomb, also when the first run is still going.
TEST_F(ExplosivesTest, TheTanksBombsGoOffInTurnAndASecondTriggerRunsThemAgain) {
    const struct Case {
        const char* name;
        float secondAfter;  // seconds after the web
        size_t bangsBeforeSecond;
    } cases[] = {{"after the ring", 0.6f, 6}, {"in the middle of it", 0.12f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel({{"Near", {2.0f, 0, -1.8f}}});
        SceneObject* tankObject = TankAt({-1, 0.9f, 1});
        auto* tank = tankObject->GetComponent<TankExplosionControl>();
        ASSERT_TRUE(tank);
        ASSERT_EQ(tank->SerialBombings.size(), 6u);
        ASSERT_TRUE(ShootAt(SuperPower::Null, tankObject->transform().position()));
        // Each bang slows time for a moment: the chain keeps to game time.
        std::vector<double> wentAt(6, -1);
        int frame = 0;
        for (; frame < 60 && !tank->hadTrigger; ++frame) Frames(1);
        ASSERT_TRUE(tank->hadTrigger) << "the web set it off";
        EXPECT_FALSE(tankObject->transform().Find("Intact")->gameObject().activeSelf());
        const int triggeredAt = frame;
        const double triggeredTime = engine::Time::time();
        for (; Bangs() < c.bangsBeforeSecond; ++frame) {
            ASSERT_LT(frame, triggeredAt + 60);
            Frames(1);
            for (size_t i = 0; i < 6; ++i)
                if (wentAt[i] < 0 && !tank->SerialBombings[i]->activeSelf())
                    wentAt[i] = engine::Time::time();
        }
        if (c.bangsBeforeSecond == 6) {
            for (size_t i = 0; i < 6; ++i) {
                SCOPED_TRACE(i);
                const double gap = wentAt[i] - (i == 0 ? triggeredTime : wentAt[i - 1]);
                EXPECT_GT(gap, 0.03);
                EXPECT_LT(gap, 0.07) << "0.05 s after the one before";
            }
            EXPECT_FALSE(FoeNamed("Near")->living) << "the ring's blasts reach the crowd";
        }
        while (frame < triggeredAt + static_cast<int>(c.secondAfter * 60)) {
            Frames(1);
            ++frame;
        }
        const size_t before = Bangs();
        tank->SerialBombing();
        for (int i = 0; i < 30 && Bangs() == before; ++i) Frames(1);
        ASSERT_EQ(Bangs(), before + 1);
        const Vector3 last = explosionEffects->spawnPoolList.back()->transform().position();
        EXPECT_LT(Vector3::Distance(last, tank->SerialBombings[0]->transform().position()), 0.1f)
            << "the ring starts again from its first bomb";
        Seconds(1.0f);
        EXPECT_EQ(Bangs(), c.bangsBeforeSecond + 6);
        TearDown();
        SetUp();
    }
}

// A head-shot dart fired at nothing homes on the position's tank until the tank is set off;
// then the nearest head takes it again.
TEST_F(ExplosivesTest, AHeadShotDartHomesOnTheUntriggeredTank) {
    const struct Case {
        const char* name;
        bool triggered;
    } cases[] = {{"untriggered", false}, {"already set off", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel({{"Foe", {3.0f, 0, 0}}});
        player->combatListIndex = 0;
        SceneObject* tankObject = TankAt({-3.5f, 0.9f, 2});
        auto* tank = tankObject->GetComponent<TankExplosionControl>();
        ASSERT_EQ(player->GetCurrentComExplosion(), tank);
        tank->hadTrigger = c.triggered;
        SilkBehaviour* shot = Shoot(SuperPower::HeadShot, Vector3{0, 0.35f, 1}.normalized());
        ASSERT_TRUE(shot);
        Seconds(0.25f);
        const Vector3 goal = c.triggered ? FoeNamed("Foe")->head->transform().position()
                                         : tankObject->transform().position();
        const Vector3 toGoal = (goal - shot->transform().position()).normalized();
        EXPECT_GT(Vector3::Dot(shot->moveDirVector3.normalized(), toGoal), 0.9f);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace powertest
