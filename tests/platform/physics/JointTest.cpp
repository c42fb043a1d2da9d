// Joints: breaking under force and torque, hinge limits, the character joint's drive toward a
// target rotation, and springs.
#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsFixture.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

class JointTest : public PhysicsFixture {};

}  // namespace

TEST_F(JointTest, BreakableJointBreaksUnderTooMuchForceOrTorque) {
    struct Case {
        const char* name;
        float breakForce, breakTorque;
        Vector3 anchor;  // where the 10 kg ball hangs from, in its local space
        bool breaks;
    };
    const Case cases[] = {
        {"weight beyond breakForce", 50, INFINITY, {0, 0, 0}, true},
        {"weight within breakForce", 500, INFINITY, {0, 0, 0}, false},
        {"lever beyond breakTorque", INFINITY, 50, {1, 0, 0}, true},
        {"lever within breakTorque", INFINITY, 500, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ball = Ball(c.name, {0, 10, 0}, 0.5f, 10.0f);
        auto* joint = ball->AddComponent<FixedJoint>();
        joint->anchor = c.anchor;
        joint->breakForce = c.breakForce;
        joint->breakTorque = c.breakTorque;
        auto* log = ball->AddComponent<ContactLog>();
        Step(30);
        EXPECT_EQ(log->Count("JointBreak"), c.breaks ? 1 : 0);
        EXPECT_EQ(ball->GetComponent<FixedJoint>() == nullptr, c.breaks);
        if (c.breaks) {
            EXPECT_GT(log->breakForce, 0.0f);
            EXPECT_LT(ball->transform().position().y, 9.0f);  // falls once let go
        } else {
            EXPECT_NEAR(ball->transform().position().y, 10.0f, 0.05f);
            EXPECT_NEAR(joint->currentForce().y, 98.1f, 5.0f);  // holding the weight up
        }
        Scene::Destroy(ball);
        Step();
    }
}

TEST_F(JointTest, HingeLimitHoldsAgainstAPush) {
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited ? "limited" : "free");
        // A door hinged on its left edge about the vertical axis, pushed round by a torque.
        SceneObject* door = Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f}, 5.0f);
        Body(door).SetUseGravity(false);
        auto* hinge = door->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
        hinge->useLimits = limited;
        hinge->minLimit = -30;
        hinge->maxLimit = 30;
        float widest = 0;
        for (int i = 0; i < 100; ++i) {
            Body(door).AddTorque({0, 20, 0});
            Step();
            widest = std::max(widest, hinge->angle());
        }
        if (limited) {
            EXPECT_LT(widest, 33.0f);  // a positive torque turns it towards maxLimit
            EXPECT_NEAR(hinge->angle(), 30.0f, 1.0f);
            EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), door->transform().rotation()),
                        30.0f, 1.0f);
        } else {
            EXPECT_GT(widest, 100.0f);
        }
        // The hinge edge stayed put.
        EXPECT_NEAR(
            (door->transform().TransformPoint({-0.5f, 0, 0}) - Vector3(0, 1, 0)).magnitude(), 0.0f,
            0.05f);
        Scene::Destroy(door);
        Step();
    }
}

TEST_F(JointTest, CharacterJointDrivePullsTowardItsTarget) {
    // A limb hanging from a kinematic parent bone turned 90° about y. The target is the limb's
    // rotation relative to the parent (what an animation's localRotation says).
    SceneObject* parent = Box("UpperArm", {0, 5, 0}, {0.3f, 0.3f, 0.3f}, 1.0f);
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Body(parent).SetIsKinematic(true);
    SceneObject* limb = scene_.CreateObject("Forearm");
    limb->transform().SetPosition({0, 4.5f, 0});
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 0.8f;
    auto* rb = limb->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    auto* joint = limb->AddComponent<CharacterJoint>();
    joint->connectedBody = &Body(parent);
    joint->anchor = {0, 0.5f, 0};
    joint->axis = {0, 1, 0};
    joint->swingAxis = {0, 0, 1};
    joint->enableLimits = false;
    Step(5);
    // The rest pose: the limb's rotation relative to its parent when the joint was built.
    const Quaternion rest = Quaternion::Inverse(parent->transform().rotation());
    auto relative = [&] {
        return Quaternion::Inverse(parent->transform().rotation()) * limb->transform().rotation();
    };
    EXPECT_LT(Quaternion::Angle(relative(), rest), 1.0f);  // no drive: it stays
    EXPECT_LT(Quaternion::Angle(joint->targetRotation(), rest), 1e-3f);

    const Quaternion target = Quaternion::Euler(0, -60, 20);
    joint->SetTargetRotation(target);
    joint->SetDrive(50, 2);
    Step(150);
    EXPECT_LT(Quaternion::Angle(relative(), target), 3.0f);
    // Still hanging from the anchor.
    EXPECT_NEAR((limb->transform().TransformPoint({0, 0.5f, 0}) - Vector3(0, 5, 0)).magnitude(),
                0.0f, 0.02f);

    // Limits back on (10° from the rest pose): the drive cannot hold it beyond them.
    joint->swing1Limit = joint->swing2Limit = 10;
    joint->lowTwistLimit = -10;
    joint->highTwistLimit = 10;
    joint->enableLimits = true;
    Step(100);
    EXPECT_LT(Quaternion::Angle(relative(), rest), 19.0f);
    EXPECT_GT(Quaternion::Angle(relative(), rest), 5.0f);  // pulled as far as allowed
}

TEST_F(JointTest, SpringJointSettlesWhereSpringAndWeightBalance) {
    SceneObject* ball = Ball("Ball", {0, 5, 0}, 0.2f, 1.0f);
    auto* spring = ball->AddComponent<SpringJoint>();
    spring->spring = 100;
    spring->damper = 5;
    Step(300);
    // Rest length is the distance at build (0); it hangs m·g / k = 0.098 m below the anchor.
    EXPECT_NEAR(ball->transform().position().y, 5 - 0.0981f, 0.01f);
}
