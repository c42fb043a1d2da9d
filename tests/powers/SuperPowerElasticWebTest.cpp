// The elastic web on the real templates: the first shot stays in hand until the second is
// fired and the two are paired; when both have stuck, two enemies are slammed into each other
// (both dead, thrown at each other, a burst where they meet), one enemy hit twice is flung up,
// an enemy is pulled to a wall, a crate with a thirtieth of the pull; a shot that gets 15 m
// from the heroine (unpaired) or from its partner is let go. Its hits show no ordinary
// reaction.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy.h"
#include "platform/physics/RigidBody.h"
#include "platform/time/Time.h"
#include "player/CreatMesh.h"
#include "powers/PowerScenario.h"
#include "powers/SuperPower_ElasticWeb.h"

namespace powertest {
namespace {

class SuperPowerElasticWebTest : public PowerScenarioTest {
protected:
    /// Fires an elastic shot at `target` and runs frames until it has stuck (at most 2 s).
    SilkBehaviour* Stick(Vector3 target) {
        SilkBehaviour* shot = ShootAt(SuperPower::ElasticWeb, target);
        EXPECT_TRUE(shot);
        if (!shot) return nullptr;
        for (int i = 0; i < 120 && !shot->isHit; ++i) Frames(1);
        EXPECT_TRUE(shot->isHit) << "the shot never stuck";
        return shot;
    }

    static SuperPower_ElasticWeb* PowerOf(SilkBehaviour* shot) {
        return shot && shot->prop ? shot->prop->GetComponent<SuperPower_ElasticWeb>() : nullptr;
    }
};

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

TEST_F(SuperPowerElasticWebTest, TwoEnemiesAreSlammedIntoEachOtherAndMeetInABurst) {
    BuildLevel({{"Left", {-1.2f, 0, 0}}, {"Right", {1.2f, 0, 0}}});
    Enemy* left = FoeNamed("Left");
    Enemy* right = FoeNamed("Right");

    SilkBehaviour* first = Stick(Chest(*left));
    ASSERT_TRUE(first);
    ASSERT_TRUE(PowerOf(first));
    EXPECT_TRUE(first->silking->gameObject().activeSelf()) << "the elastic shot keeps its strand";
    EXPECT_FALSE(left->isFall) << "no ordinary hit reaction";
    EXPECT_TRUE(left->living) << "nothing happens before the partner sticks";
    player->DestroyNet();
    EXPECT_EQ(player->nowNet(), first) << "held until the second shot is fired";
    EXPECT_TRUE(first->isSilking);

    SilkBehaviour* second = ShootAt(SuperPower::ElasticWeb, Chest(*right));
    ASSERT_TRUE(second);
    EXPECT_EQ(player->nowNet(), nullptr) << "the pair is let go of";
    EXPECT_EQ(PowerOf(first)->Net2.Get(), second);
    EXPECT_EQ(PowerOf(second)->Net2.Get(), first);
    for (int i = 0; i < 120 && !second->isHit; ++i) Frames(1);
    ASSERT_TRUE(second->isHit);
    Frames(2);

    EXPECT_FALSE(left->living);
    EXPECT_FALSE(right->living);
    const Vector3 leftToRight =
        Flat(right->hips->transform().position() - left->hips->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(left->hips->velocity(), leftToRight), 2.0f);
    EXPECT_LT(Vector3::Dot(right->hips->velocity(), leftToRight), -2.0f);

    Seconds(1.0f);
    EXPECT_GE(pullEffects->spawnPoolList.size(), 1u) << "a burst where they met";
}

TEST_F(SuperPowerElasticWebTest, OneEnemyHitByBothShotsIsFlungUp) {
    BuildLevel({{"Thug", {0, 0, 0}}});
    Enemy* thug = FoeNamed("Thug");
    ASSERT_TRUE(Stick(Chest(*thug)));
    SilkBehaviour* second = Stick(Chest(*thug) + Vector3{0, 0.2f, 0});
    ASSERT_TRUE(second);
    Frames(2);
    EXPECT_FALSE(thug->living);
    EXPECT_GT(thug->hips->velocity().y, 5.0f);
    EXPECT_LT(Flat(thug->hips->velocity()).magnitude(), thug->hips->velocity().y);
}

TEST_F(SuperPowerElasticWebTest, AWallHoldsItsEndAndPullsTheEnemyOrTheCrateToIt) {
    struct Case {
        const char* name;
        bool crate;  // the second shot strikes a crate instead of an enemy
    };
    const Case cases[] = {{"enemy", false}, {"crate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel(c.crate ? std::vector<Foe>{} : std::vector<Foe>{{"Thug", {1.5f, 0, 0}}},
                   std::string(R"({ "name": "Wall", "position": [-3, 1.5, 0], "layer": "Wall",
                       "components": [{ "BoxCollider": { "size": [0.4, 3, 3] } }] })") +
                       (c.crate ? R"(, { "name": "Crate", "template": "Levels/Pieces/DragCrate",
                                     "position": [1.5, 0.5, 0] })"
                                : ""));
        SilkBehaviour* first =
            Stick(levels().currentLevel->transform().position() + Vector3{-2.8f, 1.2f, 0});
        ASSERT_TRUE(first);
        EXPECT_EQ(player->nowNet(), first) << "a shot on a wall is still held";

        engine::RigidBody* pulled = nullptr;
        float expected = SuperPower_ElasticWeb::kPullForce;
        Enemy* thug = FoeNamed("Thug");
        if (c.crate) {
            SceneObject* crate =
                levels().currentLevel->transform().Find("Crate")
                    ? &levels().currentLevel->transform().Find("Crate")->gameObject()
                    : nullptr;
            ASSERT_TRUE(crate);
            pulled = crate->GetComponent<engine::RigidBody>();
            expected /= SuperPower_ElasticWeb::kDragShare;
            ASSERT_TRUE(Stick(crate->transform().position() + Vector3{0, 0, -0.3f}));
        } else {
            pulled = thug->hips.Get();
            ASSERT_TRUE(Stick(Chest(*thug)));
        }
        const float speedBefore = 0.0f;
        Frames(2);
        const Vector3 toWall =
            Flat(first->transform().position() - pulled->transform().position()).normalized();
        const float speed = Vector3::Dot(pulled->velocity(), toWall) - speedBefore;
        EXPECT_GT(speed, 0.5f) << "pulled towards the wall's shot";
        if (c.crate) {
            // One step of a thirtieth of the pull (the crate also takes the shot's 500 N knock,
            // mostly along the flight): far from what the whole pull would give.
            const float oneStep = expected * engine::Time::fixedDeltaTime() / pulled->mass();
            EXPECT_LT(speed, oneStep * 3.0f);
        } else {
            EXPECT_FALSE(thug->living);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SuperPowerElasticWebTest, AShotIsLetGoFifteenMetresFromTheHeroineOrItsPartner) {
    struct Case {
        const char* name;
        bool paired;
    };
    const Case cases[] = {{"unpaired, from the heroine", false},
                          {"paired, from its partner", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildLevel({{"Thug", {0, 0, 0}}});
        SilkBehaviour* flying = nullptr;
        if (c.paired) {
            ASSERT_TRUE(Stick(Chest(*FoeNamed("Thug"))));
        }
        // Up into the empty sky.
        flying = Shoot(SuperPower::ElasticWeb, Vector3{0, 1, 0.3f}.normalized());
        ASSERT_TRUE(flying);
        SilkBehaviour* anchor = c.paired ? PowerOf(flying)->Net2.Get() : nullptr;
        EXPECT_EQ(c.paired, anchor != nullptr);
        Seconds(0.5f);  // 8 m out
        EXPECT_TRUE(flying->isSilking) << "still tied";
        Seconds(1.0f);  // 24 m out
        EXPECT_FALSE(flying->isSilking) << "let go";
        EXPECT_EQ(player->nowNet(), nullptr);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace powertest
