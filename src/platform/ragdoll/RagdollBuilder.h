// RagdollBuilder: makes the physical parts of an active ragdoll from a humanoid skeleton.
//
// From the animated bones (a HumanoidRig skeleton, in its rest pose) it creates a separate
// "Ragdoll" object with one child per muscle, named like its bone, in the fixed muscle order:
//   0 hips, 1 spine, 2 spine.002, 3 face, 4 upper_arm.L, 5 forearm.L, 6 hand.L,
//   7 upper_arm.R, 8 forearm.R, 9 hand.R, 10 thigh.L, 11 shin.L, 12 foot.L,
//   13 thigh.R, 14 shin.R, 15 foot.R
// (spine.001 and the toes are not physical: the visible ones follow their parents). The parts
// are siblings under "Ragdoll" (the physical tree is in the joints, not in the hierarchy), so
// the simulation writes each pose on its own. Each part gets
//   - a RigidBody with its share of the body mass (hips about a seventh: 10 kg of 70),
//   - a box (hips, spine, chest, feet), sphere (head) or capsule (limbs) sized from the
//     proportions and the measured bone lengths,
//   - except the hips, a CharacterJoint to its physical parent at the bone's pivot, with human
//     limits: the twist range is the joint's bend (knees bend back, elbows forward), the swings
//     are the sideways and along-the-bone turns,
// all on the given layer. Part frames put y along the limb, so part pose = bone pose × a fixed
// offset (kept in each RagdollMuscle).
//
// Depends on: HumanoidRig, physics (RigidBody, colliders, CharacterJoint), scene.
#pragma once

#include <string>
#include <vector>

#include "platform/ragdoll/RagdollMuscle.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
struct HumanoidProportions;

class RagdollBuilder {
public:
    /// What Build made: the "Ragdoll" root (owned by the scene) and the muscles in order.
    struct Result {
        SceneObject* root = nullptr;
        std::vector<RagdollMuscle> muscles;
    };

    static constexpr int kMuscleCount = 16;
    /// Bone names of the muscles, in the fixed order.
    static const std::vector<std::string>& MuscleNames();
    /// Physical parent muscle of each muscle (-1 for the hips), same order.
    static const std::vector<int>& MuscleParents();
    /// Total mass for proportions `p`, kg: 70 for the 1.8 m adult, growing with the cube of the
    /// height and the square of the girth.
    static float TotalMass(const HumanoidProportions& p);

    /// Builds the parts for the bones found below `skeleton` (in their current pose, which
    /// should be the rest pose) under `parent` (null: a scene root). `p` sizes the shapes (the
    /// skeleton root's scale applies on top); `totalMass` <= 0 uses TotalMass(p). Returns an
    /// empty result, logged under "Ragdoll", when a bone is missing.
    static Result Build(Scene& scene, Transform& skeleton, const HumanoidProportions& p,
                        float totalMass, int layer, Transform* parent);
};

}  // namespace engine
