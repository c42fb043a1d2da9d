// HumanoidRig: bone names, parents and the rest layout computed from the proportions.
#include "platform/anim/rig/HumanoidRig.h"

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Defines one fixed skeleton as parallel tables of names, parents and rest positions, and turns
// them into scene objects. The tables share one index order, which the Bone enum also follows, so
// a new bone has to be added at the same place in each of them. RestLocalPositions works out joint
// heights from the proportions and stores them as offsets from the parent; BuildSkeleton then
// creates the objects in table order. The Find functions go the other way, from an existing tree
// back to bones by name.
void HumanoidProportions::Describe(RecordBuilder<HumanoidProportions>& r) {
    r.Field("height", &HumanoidProportions::height);
    r.Field("shoulderWidth", &HumanoidProportions::shoulderWidth);
    r.Field("hipWidth", &HumanoidProportions::hipWidth);
    r.Field("armLength", &HumanoidProportions::armLength);
    r.Field("legLength", &HumanoidProportions::legLength);
    r.Field("headSize", &HumanoidProportions::headSize);
    r.Field("girth", &HumanoidProportions::girth);
}

HumanoidProportions HumanoidProportions::Scaled(float factor) const {
    HumanoidProportions p = *this;
    p.height *= factor;
    p.shoulderWidth *= factor;
    p.hipWidth *= factor;
    p.armLength *= factor;
    p.legLength *= factor;
    p.headSize *= factor;
    return p;
}

namespace {

// Indices into the name list, kept next to it so the layout code reads by name.
enum Bone {
    kHips,
    kSpine,
    kSpine1,
    kSpine2,
    kFace,
    kUpperArmL,
    kForearmL,
    kHandL,
    kUpperArmR,
    kForearmR,
    kHandR,
    kThighL,
    kShinL,
    kFootL,
    kToeL,
    kThighR,
    kShinR,
    kFootR,
    kToeR,
    // Sizes the position list, while BuildSkeleton loops over the name list, so the two counts
    // must agree or it would read past the end.
    kBoneCount
};

// How far the arms hang out from the body in the rest pose, in degrees from straight down.
constexpr float kArmSpreadDeg = 12.0f;

}  // namespace

const std::vector<std::string>& HumanoidRig::BoneNames() {
    static const std::vector<std::string> names = {
        "hips",   "spine",       "spine.001", "spine.002", "face",    "upper_arm.L", "forearm.L",
        "hand.L", "upper_arm.R", "forearm.R", "hand.R",    "thigh.L", "shin.L",      "foot.L",
        "toe.L",  "thigh.R",     "shin.R",    "foot.R",    "toe.R"};
    return names;
}

const std::vector<int>& HumanoidRig::BoneParents() {
    // Each parent's index is lower than its child's, which BuildSkeleton relies on.
    static const std::vector<int> parents = {-1,        kHips,      kSpine,    kSpine1, kSpine2,
                                             kSpine2,   kUpperArmL, kForearmL, kSpine2, kUpperArmR,
                                             kForearmR, kHips,      kThighL,   kShinL,  kFootL,
                                             kHips,     kThighR,    kShinR,    kFootR};
    return parents;
}

int HumanoidRig::BoneIndex(std::string_view name) {
    const std::vector<std::string>& names = BoneNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Works in heights above the floor first, then subtracts the parent's height to get local offsets.
// With the defaults, the hips are at 0.95, the chin at 1.56, the shoulders at 1.47 and the torso
// is 0.52 long.
std::vector<Vector3> HumanoidRig::RestLocalPositions(const HumanoidProportions& p) {
    // Lengths the proportions do not name scale with the height.
    const float s = p.height / 1.8f;
    const float ankle = 0.085f * s;      // ankle joint above the floor
    const float pelvisDrop = 0.05f * s;  // hip joints below the hips bone
    const float neck = 0.09f * s;        // shoulder line below the chin
    const float hipsY = p.legLength + pelvisDrop;
    const float chinY = p.height - p.headSize;
    // The lower bound keeps the torso length positive when long legs or a big head leave no room.
    // With height 1.8 and legLength 1.5 the hips are at 1.55 and the neck rule gives 1.47, so 1.65
    // is used.
    const float shoulderY = std::max(chinY - neck, hipsY + 0.1f * s);
    const float torso = shoulderY - hipsY;
    const float thigh = (p.legLength - ankle) * 0.5f;
    // Takes the remainder, so thigh, shin and ankle add up to legLength and the feet meet the
    // floor.
    const float shin = p.legLength - ankle - thigh;
    const float upperArm = p.armLength * 0.53f;
    const float forearm = p.armLength - upperArm;
    const float spread = kArmSpreadDeg * 3.14159265f / 180.0f;
    // Rest rotations are identity, so a direction in root space also serves as a local one. At 12
    // degrees it is about (0.208, -0.978), which puts a default right wrist near x 0.34, y 0.86.
    const Vector3 armDirR(std::sin(spread), -std::cos(spread), 0.0f);
    const Vector3 armDirL(-armDirR.x, armDirR.y, 0.0f);

    std::vector<Vector3> local(kBoneCount);
    local[kHips] = {0, hipsY, 0};
    local[kSpine] = {0, torso * 0.15f, 0};
    local[kSpine1] = {0, torso * 0.30f, 0};
    local[kSpine2] = {0, torso * 0.30f, 0};
    // 0.75 is the sum of the three spine shares above (0.15 + 0.30 + 0.30) and must change with
    // them; the face and shoulder offsets are measured from this height.
    const float spine2Y = hipsY + torso * 0.75f;
    local[kFace] = {0, chinY - spine2Y, 0};
    // +x is the character's right: the ".L" side sits at -x.
    local[kUpperArmL] = {-p.shoulderWidth * 0.5f, shoulderY - spine2Y, 0};
    // A bone's offset is the length of the segment above it, so the forearm bone sits one upper
    // arm away from the shoulder.
    local[kForearmL] = armDirL * upperArm;
    local[kHandL] = armDirL * forearm;
    local[kUpperArmR] = {p.shoulderWidth * 0.5f, shoulderY - spine2Y, 0};
    local[kForearmR] = armDirR * upperArm;
    local[kHandR] = armDirR * forearm;
    local[kThighL] = {-p.hipWidth * 0.5f, -pelvisDrop, 0};
    local[kShinL] = {0, -thigh, 0};
    local[kFootL] = {0, -shin, 0};
    // Drops from the ankle to 0.025 * s above the floor and moves forward along +z.
    local[kToeL] = {0, -ankle + 0.025f * s, 0.12f * s};
    local[kThighR] = {p.hipWidth * 0.5f, -pelvisDrop, 0};
    local[kShinR] = local[kShinL];
    local[kFootR] = local[kFootL];
    local[kToeR] = local[kToeL];
    return local;
}

SceneObject* HumanoidRig::BuildSkeleton(Scene& scene, const HumanoidProportions& p,
                                        Transform* parent) {
    SceneObject* root = scene.CreateObject("Rig", parent);
    const std::vector<std::string>& names = BoneNames();
    const std::vector<int>& parents = BoneParents();
    const std::vector<Vector3> local = RestLocalPositions(p);
    std::vector<SceneObject*> bones(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // The parent object already exists at this point because parents come first in the tables;
        // a negative parent means the "Rig" object itself.
        Transform* up = parents[i] < 0 ? &root->transform() : &bones[parents[i]]->transform();
        bones[i] = scene.CreateObject(names[i], up);
        bones[i]->transform().SetLocalPositionAndRotation(local[i], Quaternion::identity());
    }
    bones[kFace]->SetTag("Head");
    return root;
}

// The first match in depth-first order wins, and objects attached under the bones are searched
// too, so they should not reuse a bone name.
Transform* HumanoidRig::FindBone(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (Transform* child : root.children()) {
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

std::vector<Transform*> HumanoidRig::FindBones(Transform& root) {
    std::vector<Transform*> out;
    // Missing bones are stored as null rather than skipped, which keeps each position equal to its
    // BoneNames() index.
    for (const std::string& name : BoneNames()) out.push_back(FindBone(root, name));
    return out;
}

}  // namespace engine
