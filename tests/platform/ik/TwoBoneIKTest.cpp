// The two-bone solver on a hand-made arm: reach, blending by weight, reach limits, end rotation
// and where the elbow goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ik/TwoBoneIK.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A right arm hanging from a chest that is turned and tilted a little, so nothing lines up with
// the world axes by luck. Segments differ in length (0.33 and 0.29) so swapping them shows.
class TwoBoneIKTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        chest = &scene.CreateObject("chest")->transform();
        chest->SetPosition({0.2f, 1.4f, 0.1f});
        chest->SetRotation(Quaternion::Euler(5, 20, -3));
        upper = &scene.CreateObject("upper_arm", chest)->transform();
        upper->SetLocalPosition({0.2f, 0, 0});
        mid = &scene.CreateObject("forearm", upper)->transform();
        mid->SetLocalPosition({0, -0.33f, 0});
        end = &scene.CreateObject("hand", mid)->transform();
        end->SetLocalPosition({0, -0.29f, 0});
    }

    /// Bends the animated elbow by `degrees` about the chest's x axis (positive: hand forward).
    void BendElbow(float degrees) { mid->SetLocalRotation(Quaternion::Euler(-degrees, 0, 0)); }

    /// A point in the chest's space, in world space.
    Vector3 InChest(const Vector3& local) const { return chest->TransformPoint(local); }

    TwoBoneIK::Goal GoalAt(const Vector3& world, float weight = 1.0f) const {
        TwoBoneIK::Goal goal;
        goal.position = world;
        goal.positionWeight = weight;
        goal.pole = {0.5f, -0.5f, -1.0f};
        return goal;
    }

    void Solve(const TwoBoneIK::Goal& goal) { TwoBoneIK::Solve(*upper, *mid, *end, goal); }

    float UpperLength() const { return Vector3::Distance(upper->position(), mid->position()); }
    float LowerLength() const { return Vector3::Distance(mid->position(), end->position()); }

    Scene scene;
    Transform* chest = nullptr;
    Transform* upper = nullptr;
    Transform* mid = nullptr;
    Transform* end = nullptr;
};

TEST_F(TwoBoneIKTest, ReachableTargetsAreReachedWithinAMillimetre) {
    struct Case {
        const char* name;
        Vector3 local;  // in the chest's space, relative to the chest origin
        float bend;     // animated elbow bend, degrees
    };
    const Case cases[] = {
        {"in front, from a straight arm", {0.1f, -0.2f, 0.4f}, 0},
        {"in front, from a bent arm", {0.1f, -0.2f, 0.4f}, 60},
        {"out to the side", {0.6f, 0.0f, 0.0f}, 20},
        {"above the shoulder", {0.25f, 0.45f, 0.05f}, 0},
        {"across the body", {-0.2f, -0.1f, 0.25f}, 30},
        {"close to the shoulder", {0.25f, -0.05f, 0.05f}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper->SetLocalRotation(Quaternion::identity());
        BendElbow(c.bend);
        const Vector3 target = InChest(c.local);
        Solve(GoalAt(target));
        EXPECT_LT(Vector3::Distance(end->position(), target), 0.001f);
        EXPECT_NEAR(UpperLength(), 0.33f, 1e-4f);
        EXPECT_NEAR(LowerLength(), 0.29f, 1e-4f);
    }
}

TEST_F(TwoBoneIKTest, PositionWeightBlendsFromTheAnimatedPose) {
    BendElbow(40);
    upper->SetLocalRotation(Quaternion::Euler(-20, 0, 10));
    const Quaternion animatedUpper = upper->localRotation();
    const Quaternion animatedMid = mid->localRotation();
    const Quaternion animatedEnd = end->localRotation();
    const Vector3 animatedHand = end->position();
    const Vector3 target = InChest({0.0f, -0.1f, 0.45f});

    // Weight 0 (and a negative or NaN one) leaves the pose exactly as animated.
    for (float w : {0.0f, -1.0f, std::nanf("")}) {
        Solve(GoalAt(target, w));
        EXPECT_EQ(upper->localRotation(), animatedUpper) << w;
        EXPECT_EQ(mid->localRotation(), animatedMid) << w;
        EXPECT_EQ(end->localRotation(), animatedEnd) << w;
    }

    // Halfway: the hand halfway between the animated hand and the target.
    Solve(GoalAt(target, 0.5f));
    const Vector3 halfway = Vector3::LerpUnclamped(animatedHand, target, 0.5f);
    EXPECT_LT(Vector3::Distance(end->position(), halfway), 0.001f);
    EXPECT_GT(Vector3::Distance(end->position(), target), 0.05f);

    // A tiny weight moves the arm a tiny bit: the elbow keeps its animated bend plane instead
    // of snapping to the pole.
    upper->SetLocalRotation(animatedUpper);
    mid->SetLocalRotation(animatedMid);
    Solve(GoalAt(target, 0.01f));
    EXPECT_LT(Quaternion::Angle(upper->localRotation(), animatedUpper), 2.0f);
    EXPECT_LT(Quaternion::Angle(mid->localRotation(), animatedMid), 2.0f);

    // Weights above 1 count as 1.
    upper->SetLocalRotation(animatedUpper);
    mid->SetLocalRotation(animatedMid);
    Solve(GoalAt(target, 3.0f));
    EXPECT_LT(Vector3::Distance(end->position(), target), 0.001f);
}

TEST_F(TwoBoneIKTest, UnreachableTargetGetsAStraightArmPointingAtIt) {
    struct Case {
        const char* name;
        Vector3 local;
        float bend;
    };
    const Case cases[] = {
        {"far in front", {0.5f, 0.3f, 3.0f}, 50},
        {"far along the pole (no bend side)", {2.0f, -2.0f, -4.0f}, 0},
        {"straight down the hanging arm", {0.2f, -5.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper->SetLocalRotation(Quaternion::identity());
        BendElbow(c.bend);
        const Vector3 target = InChest(c.local);
        Solve(GoalAt(target));
        const Vector3 shoulder = upper->position();
        const Vector3 toTarget = (target - shoulder).normalized();
        ASSERT_TRUE(IsFinite(mid->position()) && IsFinite(end->position()));
        EXPECT_LT(Vector3::Angle(mid->position() - shoulder, toTarget), 0.2f);
        EXPECT_LT(Vector3::Angle(end->position() - shoulder, toTarget), 0.2f);
        EXPECT_NEAR(Vector3::Distance(shoulder, end->position()), 0.62f, 1e-3f);
    }
}

TEST_F(TwoBoneIKTest, DegenerateTargetsLeaveAFiniteArm) {
    // On the shoulder itself, and a chain whose elbow already folds the hand onto the shoulder.
    Solve(GoalAt(upper->position()));
    EXPECT_TRUE(IsFinite(end->position()));
    EXPECT_NEAR(UpperLength(), 0.33f, 1e-4f);

    BendElbow(180);
    Solve(GoalAt(InChest({0.2f, 0.0f, 0.3f})));
    EXPECT_TRUE(IsFinite(end->position()));
    EXPECT_NEAR(LowerLength(), 0.29f, 1e-4f);
}

TEST_F(TwoBoneIKTest, RotationWeightGivesTheEndBoneTheTargetRotation) {
    const Quaternion goalRotation = Quaternion::Euler(-1.645f, 56.38f, -99.161f);
    TwoBoneIK::Goal goal = GoalAt(InChest({0.3f, -0.1f, 0.4f}));
    goal.rotation = goalRotation;
    goal.rotationWeight = 1.0f;
    Solve(goal);
    EXPECT_LT(Quaternion::Angle(end->rotation(), goalRotation), 0.05f);
    EXPECT_LT(Vector3::Distance(end->position(), goal.position), 0.001f);

    // Half: halfway between the rotation the arm carried it to and the goal.
    end->SetLocalRotation(Quaternion::identity());
    const Quaternion carried = end->rotation();
    goal.rotationWeight = 0.5f;
    Solve(goal);
    const float total = Quaternion::Angle(carried, goalRotation);
    EXPECT_NEAR(Quaternion::Angle(end->rotation(), goalRotation), total * 0.5f, 0.1f);

    // Rotation alone leaves the arm where it is.
    const Vector3 handBefore = end->position();
    goal.positionWeight = 0.0f;
    goal.rotationWeight = 1.0f;
    goal.rotation = Quaternion::Euler(0, 90, 0);
    Solve(goal);
    EXPECT_LT(Vector3::Distance(end->position(), handBefore), 1e-5f);
    EXPECT_LT(Quaternion::Angle(end->rotation(), goal.rotation), 0.05f);
}

TEST_F(TwoBoneIKTest, ElbowBendsTowardTheHint) {
    // The hint is the bend goal when there is one, else the animated bend, else the pole (in
    // the chest's space). The elbow's side is measured across the shoulder-to-target line.
    struct Case {
        const char* name;
        float bend;
        bool useBendGoal;
        Vector3 expectedSide;  // in the chest's space
    };
    const Vector3 targetLocal(0.2f, -0.45f, 0.2f);  // in front of the belly, bent arm
    const Case cases[] = {
        {"straight arm: the pole (back, out, down)", 0, false, {0.5f, -0.5f, -1.0f}},
        {"arm bent forward: keeps the animated bend", -60, false, {0, 0, 1}},
        {"bend goal in front wins over the animation", 60, true, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        upper->SetLocalRotation(Quaternion::identity());
        BendElbow(c.bend);
        TwoBoneIK::Goal goal = GoalAt(InChest(targetLocal));
        if (c.useBendGoal) {
            goal.hasBendGoal = true;
            goal.bendGoal = InChest({0.2f, -0.1f, 1.0f});
        }
        Solve(goal);
        const Vector3 shoulder = upper->position();
        const Vector3 axis = (goal.position - shoulder).normalized();
        const Vector3 elbowOffset = Vector3::ProjectOnPlane(mid->position() - shoulder, axis);
        const Vector3 expected =
            Vector3::ProjectOnPlane(chest->TransformDirection(c.expectedSide), axis);
        EXPECT_GT(elbowOffset.magnitude(), 0.05f) << "the arm should be bent";
        EXPECT_LT(Vector3::Angle(elbowOffset, expected), 45.0f);
        EXPECT_LT(Vector3::Distance(end->position(), goal.position), 0.001f);
    }
}

}  // namespace
