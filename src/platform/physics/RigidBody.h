// RigidBody: puts its object under the physics simulation. The colliders on the object and on
// child objects without a RigidBody of their own make up its shape (one compound body); its
// centre of mass and inertia come from those shapes and the mass.
//
// A dynamic body is moved by the simulation: after each step its pose is written to the
// object's transform (in world space, parents first, so ragdoll bones that are children of each
// other end up right). Setting the transform directly teleports it. A kinematic body follows
// its transform (moved by code or tweens) or MovePosition/MoveRotation and pushes dynamic
// bodies it meets.
//
// Units: metres, kilograms, seconds, radians for angular velocity.
// Depends on: the scene (Component), PhysicsWorld (which owns the simulation state).
#pragma once

#include <memory>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class PhysicsWorld;
struct BodyState;

/// How AddForce and friends apply their vector.
enum class ForceMode {
    Force,          ///< Newtons, applied over the next physics step (accumulates until then).
    Acceleration,   ///< m/s², applied over the next step; mass ignored.
    Impulse,        ///< N·s, changes the velocity at once.
    VelocityChange  ///< m/s, changes the velocity at once; mass ignored.
};

/// Axes the simulation may not move or turn the body along (world axes); combine with |.
enum RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    static void Describe(TypeBuilder<RigidBody>& t);

    /// Kilograms (authored "mass", 1). Values <= 0 are raised to a small positive mass.
    float mass() const { return mass_; }
    void SetMass(float kg);
    /// Linear drag per second (authored "drag", 0): velocity loses about drag × v each second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag per second (authored "angularDrag", 0.05).
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Authored "useGravity" (true).
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    /// Authored "isKinematic" (false).
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// RigidbodyConstraints bits (authored "constraints", None).
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    /// False: the body's colliders take part in no contact and no query (authored
    /// "detectCollisions", true).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    /// Angular speed cap in radians/s (authored "maxAngularVelocity", 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);

    /// World-space velocity of the centre of mass, m/s.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    /// World-space angular velocity, radians/s.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    /// Velocity of the body at a world point, m/s.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// The body's pose (its object's origin and rotation) as the simulation has it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Kinematic: the pose to reach during the next step (contacts are pushed along). Dynamic:
    /// a teleport.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// World-space torque (N·m for Force; see ForceMode for the others).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPosition,
                            ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `centre`. Nothing happens beyond `radius` (measured to the
    /// point of the body's bounding box closest to the centre); within it the push falls off
    /// linearly from `force` at the centre to 0 at the radius and acts at that closest point.
    /// `upwardsModifier` moves the apparent centre that many metres down, so bodies are also
    /// thrown up. A radius <= 0 means no falloff and no range limit.
    void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// World-space centre of mass.
    Vector3 worldCenterOfMass() const;
    /// Centre of mass in the object's local space (from the colliders).
    Vector3 centerOfMass() const;

    /// The simulation's side of this component (for the physics code only) and the world it
    /// is in (null while not in one).
    BodyState& physicsState() const { return *state_; }
    PhysicsWorld* physicsWorld() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct BodyState;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = None;
    bool detectCollisions_ = true;
    float maxAngularVelocity_ = 7.0f;

    PhysicsWorld* world_ = nullptr;     // set while the body is in a world
    std::unique_ptr<BodyState> state_;  // the simulation's side, owned here, filled by the world
};

}  // namespace engine
