// Collision: what OnCollisionEnter/Stay/Exit receive. Filled by the physics world after a
// step from the contacts it collected; valid only during the hook (do not keep it or its
// pointers).
//
// Seen from the receiver ("this"): collider, rigidbody, gameObject and transform are the
// other side's; normals point from the other collider towards this one.
//
// Depends on: math only (scene types by declaration).
#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;         ///< World space, on the contact.
    Vector3 normal;        ///< Unit, from the other collider towards this one.
    float separation = 0;  ///< Metres; negative when the shapes overlap.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    Collider* collider = nullptr;       ///< The other collider.
    RigidBody* rigidbody = nullptr;     ///< The other collider's body, null when static.
    SceneObject* gameObject = nullptr;  ///< The other collider's object.
    Transform* transform = nullptr;     ///< The other collider's transform.
    /// The other side's velocity minus this side's, as they were before the step (m/s): its
    /// magnitude is the impact speed.
    Vector3 relativeVelocity;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
    /// The combined impulse the solver applied over the contacts in the last step, N·s.
    Vector3 impulse;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
