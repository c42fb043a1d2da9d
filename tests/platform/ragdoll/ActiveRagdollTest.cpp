// Active ragdoll: the parts come in the fixed muscle order; pinned, they follow a walking pose;
// dead, they collapse; mapping weight picks what the visible bones show; frozen, the body keeps
// its pose as one piece; a layer change reaches every part; waking up gently and jumping the
// root do not fling the bodies.
#include "platform/ragdoll/ActiveRagdoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/rig/HumanoidRig.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/RagdollBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Plays a walk cycle by code, like an animator would: writes the limbs' local rotations each
// frame (before the mapping pass) and, while `speed` is set, moves the character forward. The
// hips and spine are left alone, as bones no clip animates.
class WalkPose : public Component {
public:
    float speed = 0.0f;     // m/s along +z
    float swing = 0.0f;     // degrees at the hips and shoulders
    float armRaise = 0.0f;  // degrees, both arms forward
    void Update() override {
        if (bones.empty()) bones = HumanoidRig::FindBones(transform());
        phase += Time::deltaTime() * 2.0f * 3.14159265f;  // one stride a second
        transform().SetPosition(transform().position() + Vector3(0, 0, speed * Time::deltaTime()));
        const float s = std::sin(phase) * swing;
        const float k = (1 - std::cos(phase)) * 0.5f * swing;
        Set("thigh.L", -s, 0);
        Set("thigh.R", s, 0);
        Set("shin.L", k * 1.2f, 0);
        Set("shin.R", k * 1.2f, 0);
        Set("upper_arm.L", s * 0.8f - armRaise, 0);
        Set("upper_arm.R", -s * 0.8f - armRaise, 0);
        Set("forearm.L", -std::fabs(s) * 0.5f, 0);
        Set("forearm.R", -std::fabs(s) * 0.5f, 0);
        for (const auto& [bone, euler] : hold) Set(bone, euler.x, euler.z);
    }
    void Set(const char* bone, float x, float z) {
        bones[static_cast<size_t>(HumanoidRig::BoneIndex(bone))]->SetLocalRotation(
            Quaternion::Euler(x, 0, z));
    }
    std::vector<std::pair<const char*, Vector3>> hold;  // bones held at fixed angles
    std::vector<Transform*> bones;
    float phase = 0;
};

class ActiveRagdollTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        SceneObject* ground = scene.CreateObject("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        character = scene.CreateObject("Enemy");
        HumanoidRig::BuildSkeleton(scene, HumanoidProportions{}, &character->transform());
        pose = character->AddComponent<WalkPose>();
        ragdoll = character->AddComponent<ActiveRagdoll>();
        Run(1);
        ASSERT_TRUE(ragdoll->isBuilt());
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Tick(kFrame);
    }
    // Where the animation wants the part of `m`, from its bone's pose now.
    static Vector3 AnimatedPart(const RagdollMuscle& m) {
        return m.target->position() + m.target->rotation() * m.offsetPosition;
    }
    float Height(const char* bone) { return ragdoll->FindMuscle(bone)->transform->position().y; }

    Scene scene;
    SceneObject* character = nullptr;
    WalkPose* pose = nullptr;
    ActiveRagdoll* ragdoll = nullptr;
};

TEST_F(ActiveRagdollTest, MusclesComeInTheFixedOrderWithBodiesAndJoints) {
    const std::vector<std::string> order = {"hips",        "spine",     "spine.002", "face",
                                            "upper_arm.L", "forearm.L", "hand.L",    "upper_arm.R",
                                            "forearm.R",   "hand.R",    "thigh.L",   "shin.L",
                                            "foot.L",      "thigh.R",   "shin.R",    "foot.R"};
    const auto& muscles = ragdoll->muscles();
    ASSERT_EQ(muscles.size(), order.size());
    const std::vector<int>& parents = RagdollBuilder::MuscleParents();
    float mass = 0;
    for (size_t i = 0; i < muscles.size(); ++i) {
        SCOPED_TRACE(order[i]);
        const RagdollMuscle& m = muscles[i];
        EXPECT_EQ(m.name, order[i]);
        EXPECT_EQ(m.index, static_cast<int>(i));
        ASSERT_TRUE(m.gameObject && m.rigidbody && m.collider && m.target);
        EXPECT_EQ(m.gameObject->name(), order[i]) << "parts are named like their bones";
        EXPECT_EQ(m.target->gameObject().name(), order[i]);
        EXPECT_EQ(m.gameObject->layer(), 10) << "EnemyMaster";
        EXPECT_TRUE(m.gameObject->transform().IsChildOf(ragdoll->root()->transform()));
        EXPECT_FALSE(m.gameObject->transform().IsChildOf(character->transform()))
            << "the bodies live beside the character, not under it";
        mass += m.rigidbody->mass();
        if (i == 0) {
            EXPECT_FALSE(m.joint) << "the hips hang on nothing";
            continue;
        }
        ASSERT_TRUE(m.joint);
        EXPECT_EQ(m.joint->connectedBody.Get(),
                  muscles[static_cast<size_t>(parents[i])].rigidbody.Get());
        EXPECT_TRUE(m.joint->enableLimits);
    }
    EXPECT_EQ(ragdoll->root()->name(), "Ragdoll");
    EXPECT_GT(mass, 60.0f);
    EXPECT_LT(mass, 80.0f);
    EXPECT_NEAR(muscles[0].rigidbody->mass(), 10.0f, 1.0f);

    ragdoll->SetAngularLimits(false);
    for (size_t i = 1; i < muscles.size(); ++i) EXPECT_FALSE(muscles[i].joint->enableLimits);
    EXPECT_EQ(ragdoll->muscle(16), nullptr);
}

TEST_F(ActiveRagdollTest, PinnedBodyFollowsTheWalk) {
    pose->speed = 1.4f;
    pose->swing = 25.0f;
    Run(60);
    ASSERT_GT(character->transform().position().z, 1.3f);
    for (const RagdollMuscle& m : ragdoll->muscles()) {
        EXPECT_LT(Vector3::Distance(m.transform->position(), AnimatedPart(m)), 0.05f) << m.name;
    }
}

TEST_F(ActiveRagdollTest, JointsBendOnlyTheHumanWay) {
    // Held by the hips, weightless and unpinned, the drives alone bend the limbs: a knee or
    // elbow asked to bend its own way follows, one asked to bend the wrong way stops near
    // straight.
    struct Case {
        const char* bone;
        const char* parent;
        float x;  // the bone's local rotation asked for, degrees about x
        float lo, hi;
    };
    const Case cases[] = {{"shin.L", "thigh.L", 90, 70, 110},
                          {"shin.L", "thigh.L", -90, 0, 12},
                          {"forearm.R", "upper_arm.R", -90, 70, 110},
                          {"forearm.R", "upper_arm.R", 90, 0, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bone) + " " + std::to_string(c.x));
        ragdoll->muscles()[0].rigidbody->SetIsKinematic(true);
        for (RagdollMuscle& m : ragdoll->muscles()) m.rigidbody->SetUseGravity(false);
        character->transform().SetPosition({0, 1, 0});
        ragdoll->pinWeight = 0;
        pose->hold = {{c.bone, {c.x, 0, 0}}};
        Run(2);
        ragdoll->Teleport();
        Run(60);
        const Vector3 limb = ragdoll->FindMuscle(c.bone)->transform->up();
        const Vector3 upper = ragdoll->FindMuscle(c.parent)->transform->up();
        const float bend = Vector3::Angle(upper, limb);
        EXPECT_GE(bend, c.lo);
        EXPECT_LE(bend, c.hi);
    }
}

TEST_F(ActiveRagdollTest, DeadBodyCollapsesToTheFloor) {
    // Limp (muscle 0.4) and fully limp (muscle 0): no pins, so the standing body falls down.
    for (float muscle : {0.4f, 0.0f}) {
        SCOPED_TRACE(muscle);
        ragdoll->state = RagdollState::Alive;
        ragdoll->Teleport();
        Run(30);
        ASSERT_GT(Height("hips"), 0.8f) << "stands while alive";
        ragdoll->state = RagdollState::Dead;
        ragdoll->pinWeight = 0;
        ragdoll->muscleWeight = muscle;
        ragdoll->mappingWeight = 1;
        // A nudge so it does not fold straight down onto its feet.
        ragdoll->muscles()[2].rigidbody->AddForce({0, 0, 40}, ForceMode::Impulse);
        Run(180);
        EXPECT_LT(Height("hips"), 0.35f);
        EXPECT_LT(Height("face"), 0.5f);
        ragdoll->mappingWeight = 0;
    }
}

TEST_F(ActiveRagdollTest, MappingWeightPicksAnimationOrBodies) {
    // The bodies lie on the floor while the animation stands: mapping 0 shows the animated
    // bones, 1 puts every bone on its part, and back at 0 the animation shows again, including
    // the bones the animation does not write (the hips).
    pose->armRaise = 60;
    Run(10);
    ragdoll->state = RagdollState::Dead;
    ragdoll->muscleWeight = 0;
    ragdoll->muscles()[2].rigidbody->AddForce({0, 0, 40}, ForceMode::Impulse);
    Run(120);
    Transform* hipsBone = HumanoidRig::FindBone(character->transform(), "hips");
    const Vector3 standingHips = hipsBone->position();
    for (float weight : {0.0f, 1.0f, 0.0f}) {
        SCOPED_TRACE(weight);
        ragdoll->mappingWeight = weight;
        Run(2);
        for (const RagdollMuscle& m : ragdoll->muscles()) {
            if (weight == 0) {
                EXPECT_LT(Vector3::Distance(m.target->position(), m.animatedBonePosition), 1e-4f)
                    << m.name;
            } else {
                EXPECT_LT(Vector3::Distance(
                              m.target->position() + m.target->rotation() * m.offsetPosition,
                              m.transform->position()),
                          1e-3f)
                    << m.name;
                EXPECT_LT(Quaternion::Angle(m.target->rotation() * m.offsetRotation,
                                            m.transform->rotation()),
                          0.5f)
                    << m.name;
            }
        }
        if (weight == 0) {
            EXPECT_LT(Vector3::Distance(hipsBone->position(), standingHips), 1e-4f);
        } else {
            EXPECT_LT(hipsBone->position().y, 0.4f) << "the visible hips lie with the body";
        }
    }
}

TEST_F(ActiveRagdollTest, FrozenBodyKeepsItsPoseAsOnePiece) {
    pose->armRaise = 70;
    pose->swing = 20;
    Run(20);
    ragdoll->state = RagdollState::Frozen;
    const auto& muscles = ragdoll->muscles();
    auto relative = [&](size_t i) {
        const Transform& hips = *muscles[0].transform;
        return hips.InverseTransformPoint(muscles[i].transform->position());
    };
    std::vector<Vector3> before;
    for (size_t i = 0; i < muscles.size(); ++i) before.push_back(relative(i));
    // Knocked off its feet (a frozen body is pushed at the hips): it must land as a statue.
    Run(1);
    muscles[0].rigidbody->AddForce({0, 20, 150}, ForceMode::Impulse);
    muscles[0].rigidbody->AddTorque({300, 0, 0}, ForceMode::Impulse);
    Run(150);
    EXPECT_LT(Height("face"), 1.0f) << "it fell over";
    for (size_t i = 1; i < muscles.size(); ++i) {
        EXPECT_LT(Vector3::Distance(relative(i), before[i]), 0.04f) << muscles[i].name;
    }
    // Thawed and dead, the same body goes limp again.
    ragdoll->state = RagdollState::Dead;
    ragdoll->muscleWeight = 0;
    Run(120);
    float moved = 0;
    for (size_t i = 1; i < muscles.size(); ++i) {
        moved = std::max(moved, Vector3::Distance(relative(i), before[i]));
    }
    EXPECT_GT(moved, 0.1f) << "the raised arms drop once thawed";
}

TEST_F(ActiveRagdollTest, LayerChangeReachesEveryPart) {
    ragdoll->SetLayer(8);
    Run(1);
    for (const RagdollMuscle& m : ragdoll->muscles()) EXPECT_EQ(m.gameObject->layer(), 8) << m.name;
    // The simulation sees it too: a ray masked to layer 8 finds the chest, one masked to the
    // old layer finds nothing.
    const Vector3 chest = ragdoll->muscles()[2].transform->position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(chest + Vector3(0, 0, -2), Vector3::forward(), hit, 4, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject().name(), "spine.002");
    EXPECT_FALSE(Physics::Raycast(chest + Vector3(0, 0, -2), Vector3::forward(), 4, 1 << 10));
}

TEST_F(ActiveRagdollTest, WakingWithLowWeightsDoesNotFlingTheBody) {
    ragdoll->state = RagdollState::Dead;
    ragdoll->muscleWeight = 0;
    ragdoll->muscles()[2].rigidbody->AddForce({0, 0, 40}, ForceMode::Impulse);
    Run(150);
    ASSERT_LT(Height("hips"), 0.4f);
    // Getting up the way the game does it: Alive with a weak pin and muscles, rising slowly.
    ragdoll->state = RagdollState::Alive;
    ragdoll->pinWeight = 0.1f;
    ragdoll->muscleWeight = 0.2f;
    float fastest = 0, highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame % 12 == 0) ragdoll->pinWeight = std::min(ragdoll->pinWeight + 0.1f, 0.4f);
        Run(1);
        for (const RagdollMuscle& m : ragdoll->muscles()) {
            fastest = std::max(fastest, m.rigidbody->velocity().magnitude());
            highest = std::max(highest, m.transform->position().y);
        }
    }
    EXPECT_LT(fastest, 6.0f);
    EXPECT_LT(highest, 2.2f);
}

TEST_F(ActiveRagdollTest, RootJumpTeleportsThePartsToThePose) {
    Run(10);
    character->transform().SetPosition({8, 0, -5});  // back from the pool, somewhere else
    Run(2);
    for (const RagdollMuscle& m : ragdoll->muscles()) {
        EXPECT_LT(Vector3::Distance(m.transform->position(), AnimatedPart(m)), 0.05f) << m.name;
        EXPECT_LT(m.rigidbody->velocity().magnitude(), 1.0f) << m.name;
    }
}

}  // namespace
