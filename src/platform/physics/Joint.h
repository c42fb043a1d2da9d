// Joints: constraints between the RigidBody on the joint's object and a connected body (or the
// world when there is none).
//
// A joint is built at the first physics step at which both bodies are in the simulation; the
// pose the bodies have then is the joint's rest pose (angles and limits are measured from it;
// it is kept when the joint is rebuilt). Fields are read at every step: changes take effect at
// the next one (a change of anchors or axes rebuilds the joint; a new connectedBody also takes
// a new rest pose).
//
// Breaking: when the force (N) or torque (N·m) the joint applied in a step exceeds breakForce
// or breakTorque, the joint stops acting at once, OnJointBreak(force) is sent to the
// components of its object after the step, and the joint component is destroyed.
//
// Angles are in degrees, anchors in the local space of the object (connectedAnchor: of the
// connected body's object, or world space when there is none).
//
// Depends on: RigidBody, PhysicsWorld.
#pragma once

#include <cmath>
#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class RigidBody;
class PhysicsWorld;
struct JointState;

class Joint : public Component {
public:
    ~Joint() override;

    static void Describe(TypeBuilder<Joint>& t);

    Ref<RigidBody> connectedBody;  ///< Null: the joint holds its body to the world.
    Vector3 anchor;                ///< Local space of this object.
    Vector3 connectedAnchor;       ///< See autoConfigureConnectedAnchor.
    /// True: connectedAnchor is computed when the joint is built (the anchor's place on the
    /// connected body then) and written back to the field.
    bool autoConfigureConnectedAnchor = true;
    float breakForce = INFINITY;   ///< Newtons.
    float breakTorque = INFINITY;  ///< N·m.
    bool enableCollision = false;  ///< Whether the two bodies still collide with each other.

    /// The RigidBody on this object (the joint does nothing without one).
    RigidBody* body() const;
    /// The force (N) and torque (N·m) the joint applied to its body in the last step; zero
    /// while not built.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;
    /// True once the joint acts in the simulation.
    bool isBuilt() const;

    /// The simulation's side of this component (for the physics code only) and the world it
    /// is in (null while not in one).
    JointState& physicsState() const { return *state_; }
    PhysicsWorld* physicsWorld() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    enum class Kind { Fixed, Hinge, Character, Spring };
    explicit Joint(Kind kind);

private:
    friend class PhysicsWorld;
    friend struct JointState;
    Kind kind_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<JointState> state_;
};

/// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    FixedJoint();
    static void Describe(TypeBuilder<FixedJoint>& t);
};

/// Turns about one axis, optionally limited and sprung toward an angle.
class HingeJoint : public Joint {
public:
    HingeJoint();
    static void Describe(TypeBuilder<HingeJoint>& t);

    Vector3 axis{1.0f, 0.0f, 0.0f};  ///< Local space of this object.
    bool useLimits = false;
    float minLimit = -90.0f;  ///< Degrees from the rest pose.
    float maxLimit = 90.0f;
    bool useSpring = false;
    float spring = 0.0f;          ///< N·m per radian from targetPosition.
    float damper = 0.0f;          ///< N·m per radian/s.
    float targetPosition = 0.0f;  ///< Degrees.
    bool useMotor = false;
    float motorTargetVelocity = 0.0f;  ///< Degrees/s.
    float motorForce = 0.0f;           ///< Largest torque the motor applies, N·m.

    /// The current angle from the rest pose, degrees (0 while not built); positive when the
    /// body has turned about `axis` as Quaternion::AngleAxis(angle, axis) turns. Limits, the
    /// spring's target and the motor's speed are in the same sense.
    float angle() const;
};

/// A ball-and-socket joint with a twist range about `axis` and two swing ranges (about
/// `swingAxis` and about axis × swingAxis), for ragdoll bones, and a drive that pulls the body
/// toward a target rotation (the active ragdoll's muscles).
class CharacterJoint : public Joint {
public:
    CharacterJoint();
    static void Describe(TypeBuilder<CharacterJoint>& t);

    Vector3 axis{1.0f, 0.0f, 0.0f};       ///< Twist axis, local space of this object.
    Vector3 swingAxis{0.0f, 1.0f, 0.0f};  ///< Local space; made perpendicular to axis.
    float lowTwistLimit = -20.0f;         ///< Degrees.
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;  ///< Degrees each way about swingAxis (up to 90).
    float swing2Limit = 40.0f;  ///< Degrees each way about the third axis.
    bool enableLimits = true;   ///< False frees every angle (a limp ragdoll).

    /// The rotation this body's object should have relative to the connected body's object
    /// (with no connected body: its world rotation). For a ragdoll bone parented under the
    /// connected bone this is the animated localRotation. Until set, the rest pose. With limits
    /// on, a target beyond them is held at them. A new target wakes the bodies.
    void SetTargetRotation(Quaternion localTarget);
    Quaternion targetRotation() const;
    /// The drive's angular spring (N·m per radian) and damping (N·m per radian/s); 0, 0 turns
    /// it off. The spring is solved with the constraint, so stiff values stay stable (they
    /// are capped where the step could no longer hold them).
    void SetDrive(float strength, float damping);
    float driveStrength() const { return driveStrength_; }
    float driveDamping() const { return driveDamping_; }

private:
    friend class PhysicsWorld;
    Quaternion target_;
    bool hasTarget_ = false;
    float driveStrength_ = 0.0f;
    float driveDamping_ = 0.0f;
};

/// Pulls the anchors together like a spring once their distance leaves [minDistance,
/// maxDistance] (both 0: the distance at build time is the rest length).
class SpringJoint : public Joint {
public:
    SpringJoint();
    static void Describe(TypeBuilder<SpringJoint>& t);

    float spring = 10.0f;  ///< N per metre beyond the range.
    float damper = 0.2f;   ///< N per m/s of stretching speed.
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
};

}  // namespace engine
