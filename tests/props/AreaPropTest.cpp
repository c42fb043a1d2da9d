// The area props on their real templates, in a level with the real heroine, web shots and
// street thugs: the fire and ice sprayers, the caged black hole, the falling lamp and the
// cracking floor. A web shot sets each off; what each one reaches, and how, is checked on the
// thugs it strikes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPool.h"
#include "persistence/SaveKeys.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "player/SilkBehaviour.h"
#include "powers/PowerScenario.h"
#include "powers/SuperPower.h"
#include "props/BlackHoleBehaviour.h"
#include "props/GroudCracksBehaviour.h"
#include "props/ICanBeDetonate.h"
#include "props/IceToEnemy.h"
#include "props/JectorBehaviour.h"
#include "props/LightBehaviour.h"
#include "support/DetonationRecorder.h"

namespace powertest {
namespace {

using engine::SceneObject;
using engine::Vector3;

using testsupport::DetonationRecorder;

/// The number of objects named `name` at or below `t`.
int CountNamed(const engine::Transform& t, const std::string& name) {
    int n = t.gameObject().name() == name ? 1 : 0;
    for (const engine::Transform* child : t.children()) n += CountNamed(*child, name);
    return n;
}

class AreaPropTest : public PowerScenarioTest {
protected:
    /// Builds the level with `foes` and the prop template `path` at `at` in the level's space,
    /// turned `yaw` degrees, made the prop of the one combat position (whose origin is the
    /// level's), with the heroine fighting there: shots steer to the prop, not to a head.
    template <class T>
    T* BuildWithProp(const std::vector<Foe>& foes, const char* path, Vector3 at, float yaw = 0.0f) {
        BuildLevel(foes, R"({ "name": "Prop", "template": ")" + std::string(path) +
                             R"(", "position": [)" + Num(at.x) + ", " + Num(at.y) + ", " +
                             Num(at.z) + R"(], "rotation": [0, )" + Num(yaw) + ", 0] }");
        auto* fight = scene.FindObjectOfType<CombatPostion>();
        T* prop = scene.FindObjectOfType<T>();
        EXPECT_TRUE(fight);
        EXPECT_TRUE(prop) << path;
        if (!fight || !prop) return nullptr;
        fight->prop = prop;
        player->combatListIndex = 0;
        return prop;
    }

    /// Fires a plain web at the prop's aim point and waits until it is set off.
    bool ShootProp(PropBase& prop) {
        SilkBehaviour* shot = ShootAt(SuperPower::Null, prop.AimPoint());
        if (!shot) return false;
        for (int i = 0; i < 180 && !prop.isTrigger; ++i) Frames(1);
        return prop.isTrigger;
    }

    /// Runs frames until `done` or `seconds` have passed.
    void Until(float seconds, const std::function<bool()>& done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frames(1);
    }
};

// Every prop goes off at a web, remembers that its first-use hint has been seen, and strikes an
// enemy standing inside its reach: the reach the play bot waits for is one the prop honours.
TEST_F(AreaPropTest, EachPropGoesOffAtAWebAndStrikesAnEnemyWithinItsReach) {
    struct Case {
        const char* path;
        Vector3 at;           ///< The prop, in front of the heroine.
        Vector3 towardEnemy;  ///< Direction from the prop to the enemy.
        const SaveKeys::Flag* seen;
    };
    const Case cases[] = {
        {"Props/FireJector", {0, 0, 0}, {0.6f, 0, 0.8f}, &SaveKeys::Jector},
        {"Props/IceJector", {0, 0, 0}, {-0.6f, 0, 0.8f}, &SaveKeys::Jector},
        {"Props/BlackHole", {0, 1.6f, 0}, {0.8f, -0.35f, 0.48f}, &SaveKeys::BlackHoleProp},
        {"Props/Lamp", {0, 4.0f, 0}, {0.55f, -0.83f, 0.0f}, &SaveKeys::LightProp},
        {"Props/GroudCracks", {0, 0, 22.0f}, {0.7f, 0, 0.7f}, &SaveKeys::GroudCracks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto t = engine::Template::Load(c.path);
        ASSERT_TRUE(t);
        const auto* authored = t->root().GetComponent<PropBase>();
        ASSERT_TRUE(authored);
        const float reach = authored->reach;
        Vector3 foot = c.at + c.towardEnemy.normalized() * (reach * 0.9f);
        foot.y = 0.0f;

        PropBase* prop = BuildWithProp<PropBase>({{"Target", foot}}, c.path, c.at);
        ASSERT_TRUE(prop);
        Frames(2);
        Enemy* target = FoeNamed("Target");
        ASSERT_TRUE(target->living) << "it stands on floor before the prop goes off";
        EXPECT_FALSE(c.seen->Read());
        ASSERT_TRUE(ShootProp(*prop)) << "a web sets it off";
        EXPECT_TRUE(c.seen->Read()) << "its first-use hint is not shown again";
        Until(5.0f, [&] { return !target->living; });
        EXPECT_FALSE(target->living) << "an enemy " << reach * 0.9f << " m away is struck";
        Restart();
    }
}

// One turn of spray: the sprayer is deadly while it turns once, then stops. An enemy stays in
// the spray for many physics steps but takes one flame or one ice block; an enemy held by the
// heroine's web is spared. Fire burns the body away; ice freezes it and shatters.
TEST_F(AreaPropTest, TheSprayerTurnsOnceAndHitsEachEnemyInItOnce) {
    struct Case {
        const char* path;
        const char* effect;
    };
    const Case cases[] = {{"Props/FireJector", "Fire"}, {"Props/IceJector", "IceToEnemy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* jector = BuildWithProp<JectorBehaviour>(
            {{"Sprayed", {0, 0, 3}}, {"Held", {-3, 0, 0.5f}}}, c.path, {0, 0, 0});
        ASSERT_TRUE(jector);
        Frames(2);
        Enemy* sprayed = FoeNamed("Sprayed");
        Enemy* held = FoeNamed("Held");
        held->beingControlled = true;
        const engine::Quaternion rest = jector->transform().localRotation();

        ASSERT_TRUE(ShootProp(*jector));
        EXPECT_TRUE(jector->damageArea->activeInHierarchy());
        Seconds(0.6f);
        EXPECT_TRUE(jector->attack) << "still turning";
        EXPECT_GT(engine::Quaternion::Angle(rest, jector->transform().localRotation()), 20.0f);
        Seconds(0.7f);
        EXPECT_FALSE(jector->attack) << "one turn, then harmless";
        EXPECT_FALSE(jector->damageArea->activeInHierarchy());
        EXPECT_LT(engine::Quaternion::Angle(rest, jector->transform().localRotation()), 2.0f)
            << "a whole turn brings it back where it stood";
        EXPECT_EQ(CountNamed(sprayed->transform(), c.effect), 1) << "hit once";
        EXPECT_EQ(CountNamed(held->transform(), c.effect), 0) << "a held enemy is spared";

        Seconds(3.0f);
        EXPECT_FALSE(sprayed->living);
        if (std::string(c.effect) == "Fire") {
            EXPECT_FALSE(sprayed->gameObject().activeSelf()) << "burnt away";
        } else {
            EXPECT_FALSE(sprayed->myRigidbody->gameObject().activeSelf()) << "shattered";
            auto* block = sprayed->GetComponentInChildren<IceToEnemy>(true);
            ASSERT_TRUE(block);
            EXPECT_TRUE(block->isSplintered());
        }
        EXPECT_TRUE(held->living);
        Restart();
    }
}

// The hole takes who was near it when it opened. An enemy brought within its pull during the
// half second before the swallow is not taken.
TEST_F(AreaPropTest, TheBlackHoleSwallowsOnlyTheEnemiesNearItAtTheTrigger) {
    auto* hole = BuildWithProp<BlackHoleBehaviour>({{"Near", {1.5f, 0, 1}}, {"Late", {12, 0, 1}}},
                                                   "Props/BlackHole", {0, 1.6f, 0});
    ASSERT_TRUE(hole);
    Frames(2);
    Enemy* near = FoeNamed("Near");
    Enemy* late = FoeNamed("Late");
    EXPECT_FALSE(hole->effect->activeInHierarchy()) << "shut until set off";

    ASSERT_TRUE(ShootProp(*hole));
    EXPECT_TRUE(hole->effect->activeInHierarchy()) << "the hole opens";
    // The late one arrives beside the hole before it swallows.
    late->transform().SetPosition(levels().currentLevel->transform().TransformPoint({-1.5f, 0, 1}));
    late->ragdoll->Teleport();
    Frames(6);
    bool lateInRange = false;
    for (engine::Collider* c : engine::Physics::OverlapSphere(hole->effect->transform().position(),
                                                              BlackHoleBehaviour::kCaptureRadius))
        lateInRange = lateInRange || c->gameObject().GetComponentInParent<Enemy>() == late;
    ASSERT_TRUE(lateInRange) << "the late one is within the hole's radius by the swallow";

    Seconds(0.5f);
    ASSERT_TRUE(near->gameObject().activeSelf());
    const Vector3 below = hole->effect->transform().position() - Vector3::up();
    EXPECT_TRUE(near->isCollisionOtherDie) << "taken";
    EXPECT_TRUE(near->myRigidbody->isKinematic());
    EXPECT_LT(Vector3::Distance(near->myRigidbody->transform().position(), below), 0.05f)
        << "held at the hole";
    EXPECT_FALSE(late->isCollisionOtherDie) << "not taken";

    Seconds(1.2f);
    EXPECT_FALSE(near->living);
    EXPECT_FALSE(near->gameObject().activeSelf()) << "gone into the hole";
    EXPECT_TRUE(late->living);
    EXPECT_TRUE(late->gameObject().activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(hole->effect->activeInHierarchy()) << "the hole closes after 2 s";
}

// The lamp falls, bursts on the floor and blows away what is around it: enemies with the full
// force whether living or dead, other breakable things with the light one, never an enemy held
// by a web. Its shards fly, and the bang shows its fireball.
TEST_F(AreaPropTest, TheLampBurstsOnTheFloorAndBlastsTheEnemiesAndBreakablesAroundIt) {
    auto* lamp = BuildWithProp<LightBehaviour>({{"Living", {1.5f, 0, 0.5f}},
                                                {"Dead", {-1.5f, 0, 0.5f}},
                                                {"Held", {0, 0, 2}},
                                                {"Far", {9, 0, 0}}},
                                               "Props/Lamp", {0, 4, 0});
    SceneObject* crate = scene.CreateObject("Crate", &levels().currentLevel->transform());
    crate->transform().SetLocalPosition({0.5f, 0.5f, -1.5f});
    crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* recorder = crate->AddComponent<DetonationRecorder>();
    ASSERT_TRUE(lamp);
    Frames(2);
    Enemy* living = FoeNamed("Living");
    Enemy* dead = FoeNamed("Dead");
    Enemy* held = FoeNamed("Held");
    Enemy* far = FoeNamed("Far");
    dead->Die();
    held->beingControlled = true;
    Seconds(0.5f);
    ASSERT_FALSE(lamp->isBroken()) << "it hangs until a web snaps it";

    ASSERT_TRUE(ShootProp(*lamp));
    Until(3.0f, [&] { return lamp->isBroken(); });
    ASSERT_TRUE(lamp->isBroken()) << "it reaches the floor and bursts";
    const Vector3 landed = lamp->transform().position();
    EXPECT_LT(landed.y, 1.5f) << "on the floor, not in the air";
    EXPECT_FALSE(lamp->attack);

    const std::string marker = "explosionPos";
    EXPECT_EQ(CountNamed(living->transform(), marker), 1) << "the living one is blasted once";
    EXPECT_EQ(CountNamed(dead->transform(), marker), 1) << "the dead one too";
    EXPECT_EQ(CountNamed(held->transform(), marker), 0) << "a held enemy is left alone";
    EXPECT_EQ(CountNamed(far->transform(), marker), 0) << "beyond 5 m nothing happens";
    EXPECT_FALSE(living->living);
    EXPECT_TRUE(far->living);
    ASSERT_EQ(recorder->blasts.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->blasts[0].force, LightBehaviour::kOtherForce);
    EXPECT_LT(Vector3::Distance(recorder->blasts[0].from, landed), 0.01f);

    Seconds(0.2f);
    const Vector3 away = living->hips->transform().position() - landed;
    EXPECT_GT(Vector3::Dot(living->hips->velocity(), Vector3{away.x, 0, away.z}.normalized()) +
                  living->hips->velocity().y,
              3.0f)
        << "thrown hard away from the lamp";
    EXPECT_FALSE(lamp->lightGa->activeSelf());
    EXPECT_TRUE(lamp->debrisGa->activeSelf());
    ASSERT_FALSE(lamp->debrisList.empty());
    for (const auto& piece : lamp->debrisList)
        EXPECT_GT(piece->velocity().magnitude(), 0.5f) << "the shards fly apart";
    EXPECT_EQ(explosionEffects->spawnPoolList.size(), 1u);
}

// The floor splits under a crowd over a pit: the enemy on it has nothing under it and dies of
// the fall, the halves close again, and before the split it stood there unharmed.
TEST_F(AreaPropTest, TheCrackedFloorDropsTheEnemyOnItToItsDeath) {
    // The level's floor ends at z = 20: beyond it, the crack is the only floor there is.
    auto* crack = BuildWithProp<GroudCracksBehaviour>({{"OnTheCrack", {0.6f, 0, 22.5f}}},
                                                      "Props/GroudCracks", {0, 0, 22});
    ASSERT_TRUE(crack);
    Frames(2);
    Enemy* enemy = FoeNamed("OnTheCrack");
    Seconds(1.0f);
    ASSERT_TRUE(enemy->living) << "the closed crack is floor to stand on";

    ASSERT_TRUE(ShootProp(*crack));
    Seconds(0.5f);
    EXPECT_NEAR(crack->leftGround->transform().localPosition().x, -2.0f, 0.05f);
    EXPECT_NEAR(crack->rightGround->transform().localPosition().x, 2.0f, 0.05f);
    EXPECT_FALSE(enemy->living) << "no floor under it";
    Seconds(1.0f);
    EXPECT_LT(enemy->hips->transform().position().y,
              levels().currentLevel->transform().position().y - 1.0f)
        << "it fell through";
    EXPECT_NEAR(crack->leftGround->transform().localPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(crack->rightGround->transform().localPosition().x, 0.0f, 0.01f)
        << "the floor closes again";
}

}  // namespace
}  // namespace powertest
