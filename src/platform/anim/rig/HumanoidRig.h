// HumanoidRig: the one skeleton every character shares (heroine, enemies, bosses).
//
// The bones are plain scene objects named as the game looks them up ("hips", "spine.002",
// "face", "upper_arm.R", ...). A few proportions (HumanoidProportions) size the whole skeleton,
// so big, small and boss-sized characters come from one definition. The rest pose has every
// local rotation identity: the character stands on y = 0 (its root's origin), faces +z, and its
// right side is +x (so ".L" bones sit at -x). Arms hang slightly out from the body (A-pose).
//
// Depends on: scene (Scene, SceneObject, Transform), TypeRegistry (record fields).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
template <class R>
class RecordBuilder;

/// The authored sizes of a humanoid, in metres. The defaults are a 1.8 m adult.
struct HumanoidProportions {
    float height = 1.8f;          ///< floor to the top of the head
    float shoulderWidth = 0.42f;  ///< between the two shoulder joints
    float hipWidth = 0.26f;       ///< between the two hip joints
    float armLength = 0.62f;      ///< shoulder joint to the wrist
    float legLength = 0.9f;       ///< hip joint to the floor
    float headSize = 0.24f;       ///< head height (the stylised body draws it bigger)
    float girth = 1.0f;           ///< body thickness factor (1 = normal, 1.3 = chunky)

    static void Describe(RecordBuilder<HumanoidProportions>& r);
    /// The same proportions scaled uniformly by `factor` (a boss at 1.5, a kid at 0.7).
    HumanoidProportions Scaled(float factor) const;
};

class HumanoidRig {
public:
    /// Bone names, parents before children:
    /// "hips", "spine", "spine.001", "spine.002", "face" (tagged "Head"),
    /// "upper_arm.L", "forearm.L", "hand.L", "upper_arm.R", "forearm.R", "hand.R",
    /// "thigh.L", "shin.L", "foot.L", "toe.L", "thigh.R", "shin.R", "foot.R", "toe.R".
    static const std::vector<std::string>& BoneNames();
    /// Index into BoneNames() of each bone's parent (-1 for "hips"); same order as BoneNames().
    static const std::vector<int>& BoneParents();
    /// Index of `name` in BoneNames(), or -1.
    static int BoneIndex(std::string_view name);

    /// Each bone's rest local position (relative to its parent; "hips" relative to the rig
    /// root), in metres, for proportions `p`. Same order as BoneNames().
    static std::vector<Vector3> RestLocalPositions(const HumanoidProportions& p);

    /// Builds the bone objects under `parent` (null: a scene root) in the rest pose and returns
    /// the root object "Rig" whose only child is "hips". The scene owns the new objects.
    static SceneObject* BuildSkeleton(Scene& scene, const HumanoidProportions& p,
                                      Transform* parent);
    /// The bone object by name below `root` (depth first, `root` itself included), or null.
    static Transform* FindBone(Transform& root, std::string_view name);
    /// All bones below `root` in BoneNames() order; a missing bone is null.
    static std::vector<Transform*> FindBones(Transform& root);
};

}  // namespace engine
