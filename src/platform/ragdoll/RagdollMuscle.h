// RagdollMuscle: one physical part of an active ragdoll and the animated bone it follows.
//
// The part is its own object (named like the bone) with a RigidBody, one collider and, except
// for the hips, a CharacterJoint to its physical parent's body. The part's pose is the bone's
// pose carried by a fixed offset (the part sits in the middle of its limb, its y axis along
// it), so the animated pose of the part and the bone pose shown from the part are both one
// multiplication away.
//
// Game code keeps muscles by index (the fixed order in ActiveRagdoll.h) and reaches the part's
// object, body and joint through the references; they read as empty once the ragdoll is gone.
//
// Depends on: scene (Ref, Transform), math; physics types by declaration.
#pragma once

#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class RigidBody;
class CharacterJoint;
class Collider;

struct RagdollMuscle {
    std::string name;             ///< The bone's name ("hips", "upper_arm.L", ...).
    int index = 0;                ///< Place in the fixed muscle order, 0..15.
    int parent = -1;              ///< Index of the physical parent muscle; -1 for the hips.
    Ref<SceneObject> gameObject;  ///< The part's object (where body-part components go).
    Ref<Transform> transform;     ///< The part's transform.
    Ref<RigidBody> rigidbody;     ///< The part's body.
    Ref<CharacterJoint> joint;    ///< To the parent muscle's body; empty for the hips.
    Ref<Collider> collider;       ///< The part's shape.
    Ref<Transform> target;        ///< The animated (visible) bone this part follows.

    /// Bone → part: part position = bone position + bone rotation × offsetPosition (metres in
    /// the bone's frame), part rotation = bone rotation × offsetRotation.
    Vector3 offsetPosition;
    Quaternion offsetRotation;
    /// Moment of inertia about the joint, kg·m² (from the shape; scales the muscle drive).
    float inertia = 0.0f;

    /// The animated pose of the part, recorded after each frame's animation (world space), and
    /// its velocity from the previous frame (m/s).
    Vector3 targetPosition;
    Quaternion targetRotation;
    Vector3 targetVelocity;
    /// The bone's animated world pose of the same moment (what mapping weight 0 shows).
    Vector3 animatedBonePosition;
    Quaternion animatedBoneRotation;
};

}  // namespace engine
