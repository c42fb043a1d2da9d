// The striking props on the real templates, with real thugs: each kills the living enemies in
// its reach and spares those outside; the saw runs back and forth for good, follows the finger
// while its web is held and knocks back thrown things; the spiked walls hang their victims on
// the spikes and drop them as they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/Enemy.h"
#include "platform/content/LayerMask.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "props/MeleePropScenario.h"
#include "props/SpineBehaviour.h"
#include "props/SpineSingle.h"
#include "props/ThrowingThingsBase.h"
#include "props/ToolPostBehaviour.h"

namespace proptest {
namespace {

class MeleePropsTest : public MeleePropScenarioTest {
protected:
    /// Distance on the ground between two points.
    void Tap(engine::Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        engine::Input::PointerUp(at.x, at.y);
        Step();
    }
    static float Across(Vector3 a, Vector3 b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
};

TEST_F(MeleePropsTest, EachPropKillsTheEnemiesInItsReachAndSparesTheRest) {
    struct Case {
        const char* tpl;
        float yaw;
        Vector3 inReach;  // level space, the prop at (0, 0, 1)
        Vector3 outside;
        float seconds;  // until the strike is surely over
    };
    const Case cases[] = {
        // Under the blade's swing / outside the bracket.
        {"Props/Knife", 0, {0.3f, 0, 0.8f}, {0, 0, 4.5f}, 1.0f},
        // Where the head lands / beyond it, past the end of the head.
        {"Props/Hammer", 0, {0.3f, 0, 1.0f}, {3.0f, 0, 1.0f}, 1.0f},
        // In the glove's way / behind it.
        {"Props/Fist", 0, {0.3f, 0, 1.0f}, {0, 0, 3.6f}, 1.0f},
        // On the saw's line / off it.
        {"Props/ToolPost", 0, {-1.5f, 0, 1.0f}, {0, 0, 4.6f}, 2.0f},
        // Between the walls / beside them.
        {"Props/Spine", 0, {0, 0, 1.0f}, {0, 0, 4.2f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tpl);
        Restart();
        BuildFight({{"In", c.inReach}, {"Out", c.outside}}, c.tpl, {0, 0, 1}, c.yaw);
        Enemy* in = FoeNamed("In");
        Enemy* out = FoeNamed("Out");
        const Vector3 origin = prop->transform().position();
        EXPECT_LT(Across(in->hips->transform().position(), origin), prop->reach)
            << "the one to be struck stands outside the prop's reach";
        EXPECT_GT(Across(out->hips->transform().position(), origin), prop->reach);
        prop->TriggerProp(nullptr);
        Seconds(c.seconds);
        EXPECT_FALSE(in->living) << "the prop missed the enemy in its reach";
        EXPECT_EQ(in->ragdoll->state, engine::RagdollState::Dead);
        EXPECT_TRUE(out->living) << "the prop killed one outside its reach";
    }
}

TEST_F(MeleePropsTest, TheBladeBleedsItsVictimAndSlowsTheMomentAfterTheBlow) {
    BuildFight({{"In", {0.3f, 0, 0.8f}}}, "Props/Knife", {0, 0, 1});
    prop->TriggerProp(nullptr);
    float slowest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        slowest = std::min(slowest, engine::Time::timeScale());
    }
    EXPECT_FALSE(FoeNamed("In")->living);
    EXPECT_LT(slowest, 0.5f) << "no hit-stop after the blow";
    EXPECT_GE(blood->spawnPoolList.size(), 1u) << "no blood";
    // The swing is over: the blade is harmless again.
    EXPECT_FALSE(prop->attack);
    for (auto* box : Part("Blade")->GetComponentsInChildren<engine::BoxCollider>(true))
        EXPECT_FALSE(box->enabled());
}

TEST_F(MeleePropsTest, TheSawRunsBackAndForthAlongItsRailForGood) {
    BuildFight({}, "Props/ToolPost", {0, 0, 1});
    auto* saw = static_cast<ToolPostBehaviour*>(prop);
    engine::Transform& blade = saw->knife->transform();
    EXPECT_FALSE(saw->autoMoveing) << "it runs before the web";
    prop->TriggerProp(nullptr);
    // From its rest at one end to -3, then between -3 and +3 every 1.5 s, spinning all along.
    std::vector<float> turns;
    float last = blade.localPosition().z, lastStep = 0;
    const engine::Quaternion startTurn = blade.localRotation();
    bool spun = false;
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        const float z = blade.localPosition().z;
        EXPECT_LE(std::abs(z), ToolPostBehaviour::kSteerEnd);
        const float step = z - last;
        if (step * lastStep < 0) turns.push_back(last);
        if (step != 0) lastStep = step;
        last = z;
        if (engine::Quaternion::Angle(blade.localRotation(), startTurn) > 10.0f) spun = true;
    }
    EXPECT_TRUE(saw->autoMoveing);
    EXPECT_TRUE(spun) << "the blade does not turn";
    ASSERT_GE(turns.size(), 3u) << "it does not run back and forth";
    for (size_t i = 0; i < turns.size(); ++i)
        EXPECT_NEAR(std::abs(turns[i]), ToolPostBehaviour::kRunEnd, 0.1f) << "turn " << i;
    EXPECT_LT(turns[0], 0.0f) << "the first leg goes to -3";
    EXPECT_TRUE(prop->attack) << "the saw stays deadly";
}

TEST_F(MeleePropsTest, AHeldWebOnTheSawHandsItToTheFingerUntilLetGo) {
    // One far off keeps the fight going.
    BuildFight({{"Far", {0, 0, 9}}}, "Props/ToolPost", {0, 0, 1});
    auto* saw = static_cast<ToolPostBehaviour*>(prop);
    engine::Transform& blade = saw->knife->transform();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // The level's first tap; then the finger goes down (a web flies at the ground) and stays
    // down while a web is fired at the blade.
    Tap({270, 200});
    game().playerIsCanAttack = true;  // past the first level's tutorial
    Seconds(1.0f);
    engine::Input::BeginFrame();
    engine::Input::PointerDown(270, 200);
    Step();
    Frames(2);
    SilkBehaviour* shot = ShootProp();
    ASSERT_TRUE(shot);
    ASSERT_EQ(prop->silk.Get(), shot) << "the web never reached the blade";
    ASSERT_TRUE(shot->isHit && shot->isSilking) << "the web on the blade is not held";
    EXPECT_EQ(shot->transform().parent(), &blade);

    // The finger over a point 2 m left of the rail's middle, at the blade's height.
    const engine::Transform& rail = *blade.parent();
    const Vector3 wanted = camera->WorldToScreenPoint(rail.TransformPoint({0, -0.05f, -2.0f}));
    engine::Input::PointerMove(wanted.x, wanted.y);
    Seconds(0.3f);
    EXPECT_FALSE(saw->autoMoveing) << "the run goes on under the finger";
    EXPECT_NEAR(blade.localPosition().z, -2.0f, 0.05f);
    EXPECT_NEAR(blade.localPosition().y, -0.05f, 1e-4f);
    // A point far past the end of the rail: it stops at the end.
    engine::Input::PointerMove(-10000.0f, wanted.y);
    Seconds(0.3f);
    EXPECT_NEAR(std::abs(blade.localPosition().z), ToolPostBehaviour::kSteerEnd, 1e-3f);

    engine::Input::BeginFrame();
    engine::Input::PointerUp(wanted.x, wanted.y);
    Step();
    Seconds(0.3f);
    EXPECT_FALSE(shot->isSilking);
    EXPECT_TRUE(saw->autoMoveing) << "let go, the saw does not run on by itself";
}

/// A thrown thing that counts the knock-backs it takes.
class CountingThrown : public ThrowingThingsBase {
public:
    void BeParry() override { ++parried; }
    int parried = 0;
};

TEST_F(MeleePropsTest, TheSawKnocksBackAThrownThingInItsWay) {
    BuildFight({}, "Props/ToolPost", {0, 0, 1});
    auto* saw = static_cast<ToolPostBehaviour*>(prop);
    // A bomb hanging still over the rail's middle, where the blade passes.
    const engine::Transform& rail = *saw->knife->transform().parent();
    SceneObject* bomb = scene.CreateObject("Thrown");
    bomb->SetLayer(engine::LayerMask::NameToLayer("Parried"));
    bomb->transform().SetPosition(rail.TransformPoint({0, 0.2f, 0}));
    auto* body = bomb->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    bomb->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* thrown = bomb->AddComponent<CountingThrown>();
    Seconds(0.5f);
    EXPECT_EQ(thrown->parried, 0) << "knocked back by a saw that is not running";
    prop->TriggerProp(nullptr);
    Seconds(2.0f);
    EXPECT_GE(thrown->parried, 1) << "the blade ran through it";
}

TEST_F(MeleePropsTest, TheSpikesHangTheirVictimsAndDropThemAsTheyOpen) {
    BuildFight({{"In", {0, 0, 1.0f}}}, "Props/Spine", {0, 0, 1});
    auto* spikes = static_cast<SpineBehaviour*>(prop);
    Enemy* in = FoeNamed("In");
    SceneObject* left = spikes->leftSpine.Get();
    SceneObject* right = spikes->rightSpine.Get();
    const float leftOpen = left->transform().localPosition().x;
    const float rightOpen = right->transform().localPosition().x;
    prop->TriggerProp(nullptr);
    bool hung = false;
    for (int i = 0; i < 20 && !hung; ++i) {
        Frames(1);
        for (SceneObject* wall : {left, right}) {
            auto* board = wall->GetComponent<SpineSingle>();
            const bool listed = std::any_of(board->hitEnemyList.begin(), board->hitEnemyList.end(),
                                            [in](const auto& e) { return e.Get() == in; });
            if (listed && in->hips->isKinematic() &&
                in->ragdoll->root()->transform().parent() == &wall->transform())
                hung = true;
        }
    }
    EXPECT_TRUE(hung) << "the body never hung on the spikes";
    EXPECT_FALSE(in->living);
    EXPECT_GE(blood->spawnPoolList.size(), 1u);

    Seconds(0.2f);  // the walls have met
    EXPECT_FALSE(in->hips->isKinematic()) << "the body stays pinned after the walls met";
    for (SceneObject* wall : {left, right})
        for (auto* box : wall->GetComponentsInChildren<engine::BoxCollider>(true))
            EXPECT_FALSE(box->enabled()) << "a closed wall is still deadly";
    Seconds(1.5f);
    EXPECT_LT(in->hips->transform().position().y, 0.6f) << "the body did not drop";
    EXPECT_NEAR(left->transform().localPosition().x, leftOpen, 1e-3f);
    EXPECT_NEAR(right->transform().localPosition().x, rightOpen, 1e-3f);
}

}  // namespace
}  // namespace proptest
