// Part shapes, masses and joint limits of the active ragdoll; see RagdollBuilder.h.
#include "platform/ragdoll/RagdollBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/rig/HumanoidBody.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

// Measures a humanoid skeleton's bones in the world and turns them into jointed bodies with
// colliders. Build works out the whole layout in a local array first and then creates the objects
// in muscle order, so a parent's body already exists when its child's joint is attached. The
// enumerators index the mass and limit tables as well as MuscleNames and MuscleParents, so an
// insertion or swap here has to be repeated in all four. The bones' pose at the time of the call
// fixes the shapes, the joint axes and each part's offset from its bone.
enum MuscleId {
    kHips,
    kSpine,
    kChest,
    kHead,
    kUpperArmL,
    kForearmL,
    kHandL,
    kUpperArmR,
    kForearmR,
    kHandR,
    kThighL,
    kShinL,
    kFootL,
    kThighR,
    kShinR,
    kFootR
};

enum class Shape { Box, Capsule, Sphere };

// Share of the total mass per muscle (sums to 1): a 70 kg adult has 10 kg hips, a 15 kg chest,
// 5 kg head, 7 kg thighs, half-kilogram hands.
constexpr float kMassShare[RagdollBuilder::kMuscleCount] = {
    0.143f, 0.143f, 0.214f, 0.071f, 0.029f, 0.017f, 0.007f, 0.029f,
    0.017f, 0.007f, 0.100f, 0.047f, 0.014f, 0.100f, 0.047f, 0.014f};

// Human joint ranges, degrees. `flex` is the bend towards `flexDirection` (character space:
// +x right, +y up, +z forward), `extend` the bend the other way; `side` turns the limb
// sideways, `roll` along itself.
struct Limits {
    // Build uses this direction to pick the sign of the bend axis, not the axis itself.
    Vector3 flexDirection;
    float flex, extend, side, roll;
};
constexpr Limits kLimits[RagdollBuilder::kMuscleCount] = {
    {{0, 0, 1}, 0, 0, 0, 0},        // hips: no joint
    {{0, 0, 1}, 40, 20, 25, 30},    // spine
    {{0, 0, 1}, 25, 15, 20, 20},    // chest
    {{0, 0, 1}, 40, 40, 30, 50},    // head
    {{0, 0, 1}, 110, 40, 70, 40},   // upper arm: raised forward, pulled back
    {{0, 0, 1}, 140, 5, 10, 40},    // forearm: the elbow bends forward only
    {{0, 0, 1}, 60, 60, 30, 20},    // hand
    {{0, 0, 1}, 110, 40, 70, 40},   //
    {{0, 0, 1}, 140, 5, 10, 40},    //
    {{0, 0, 1}, 60, 60, 30, 20},    //
    {{0, 0, 1}, 100, 25, 35, 30},   // thigh: raised forward
    {{0, 0, -1}, 130, 3, 5, 10},    // shin: the knee bends back only
    {{0, -1, 0}, 40, 25, 15, 10},   // foot: toes down, toes up
    {{0, 0, 1}, 100, 25, 35, 30},   //
    {{0, 0, -1}, 130, 3, 5, 10},    //
    {{0, -1, 0}, 40, 25, 15, 10}};  //

// `length` feeds the inertia estimate for every shape, which is why boxes and the head's sphere
// fill it in too.
struct PartLayout {
    Vector3 position;     // world
    Quaternion rotation;  // world
    Shape shape = Shape::Capsule;
    Vector3 boxSize;
    float radius = 0;
    float length = 0;  // capsule end to end; box height
};

// A frame with y along `direction` and z as close to `forward` as that allows.
Quaternion AlongLimb(const Vector3& direction, const Vector3& forward, const Vector3& up) {
    Vector3 y = direction.normalized();
    Vector3 z = Vector3::ProjectOnPlane(forward, y);
    if (z.sqrMagnitude() < 1e-6f) z = Vector3::ProjectOnPlane(-up, y);
    return Quaternion::LookRotation(z.normalized(), y);
}

}  // namespace

// Each entry is also the name of the bone the muscle follows, and Build looks the bone up by it.
// The list is made at the first call and shared by reference.
const std::vector<std::string>& RagdollBuilder::MuscleNames() {
    static const std::vector<std::string> names = {
        "hips",   "spine",       "spine.002", "face",   "upper_arm.L", "forearm.L",
        "hand.L", "upper_arm.R", "forearm.R", "hand.R", "thigh.L",     "shin.L",
        "foot.L", "thigh.R",     "shin.R",    "foot.R"};
    return names;
}

// A parent's index is smaller than its child's throughout. Build needs this to link the joints in
// one pass, and the pose mapping needs it to place parents first. -1 marks the hips.
const std::vector<int>& RagdollBuilder::MuscleParents() {
    static const std::vector<int> parents = {
        -1,         kHips,     kSpine, kChest,  kChest, kUpperArmL, kForearmL, kChest,
        kUpperArmR, kForearmR, kHips,  kThighL, kShinL, kHips,      kThighR,   kShinR};
    return parents;
}

// Height scales all three dimensions, girth the two across. Height 0.9 with girth 1 gives 70 / 8 =
// 8.75 kg, and a girth below 0.3 counts as 0.3.
float RagdollBuilder::TotalMass(const HumanoidProportions& p) {
    const float s = p.height / 1.8f;
    const float g = std::max(p.girth, 0.3f);
    return 70.0f * s * s * s * g * g;
}

// A missing bone gives an empty result with a null root. That is decided before any object is
// created, so there is nothing to undo.
RagdollBuilder::Result RagdollBuilder::Build(Scene& scene, Transform& skeleton,
                                             const HumanoidProportions& p, float totalMass,
                                             int layer, Transform* parent) {
    const std::vector<Transform*> bones = HumanoidRig::FindBones(skeleton);
    const std::vector<std::string>& boneNames = HumanoidRig::BoneNames();
    // Bones without a muscle count as well: the toe bones own no part but set the length of the
    // foot blocks.
    for (size_t i = 0; i < bones.size(); ++i) {
        if (!bones[i]) {
            Log::Error("Ragdoll", "skeleton '" + skeleton.gameObject().name() + "' has no bone '" +
                                      boneNames[i] + "'; no ragdoll built");
            return {};
        }
    }
    auto bone = [&](std::string_view name) { return bones[HumanoidRig::BoneIndex(name)]; };
    auto at = [&](std::string_view name) { return bone(name)->position(); };

    // The character's frame and size in the world, from the bone above the hips.
    const Transform& frame = bone("hips")->parent() ? *bone("hips")->parent() : *bone("hips");
    // Trunk, head and feet take this rotation instead of their bones' own, so the way those bones'
    // axes point does not tilt the shapes.
    const Quaternion body = frame.rotation();
    const Vector3 right = body * Vector3::right(), up = body * Vector3::up(),
                  forward = body * Vector3::forward();
    // One axis stands for all three, so the skeleton is expected to be scaled evenly.
    const float scale = frame.lossyScale().x;
    // Includes the scale because it sizes things in world metres: height 0.9 at scale 2 gives 1,
    // like an unscaled adult. Distances measured between bones already contain it.
    const float s = p.height / 1.8f * scale;  // lengths the proportions do not name
    const float g = std::max(p.girth, 0.3f);  // thickness
    // Mass follows volume, so at scale 2 the default adult weighs 560 kg. A positive mass from the
    // caller is used as it is.
    if (totalMass <= 0) totalMass = TotalMass(p) * scale * scale * scale;

    PartLayout parts[kMuscleCount];
    auto box = [&](int m, Vector3 centre, Vector3 size) {
        parts[m].position = centre;
        parts[m].rotation = body;
        parts[m].shape = Shape::Box;
        parts[m].boxSize = size;
        parts[m].length = size.y;
    };
    // The capsule runs from joint to joint, round ends included. A limb shorter than its own
    // diameter is lengthened to it and becomes a ball around the same midpoint.
    auto capsule = [&](int m, Vector3 from, Vector3 to, float radius) {
        const float length = Vector3::Distance(from, to);
        parts[m].position = (from + to) * 0.5f;
        parts[m].rotation = AlongLimb(to - from, forward, up);
        parts[m].shape = Shape::Capsule;
        parts[m].radius = radius;
        parts[m].length = std::max(length, 2 * radius);
    };
    auto heightOf = [&](Vector3 v) { return Vector3::Dot(v, up); };
    auto lift = [&](Vector3 v, float h) { return v + up * h; };

    // Torso: three boxes stacked from below the hip joints to above the shoulders.
    const Vector3 hips = at("hips"), spine = at("spine"), chest = at("spine.002");
    const Vector3 shoulderL = at("upper_arm.L"), shoulderR = at("upper_arm.R");
    const Vector3 thighL = at("thigh.L"), thighR = at("thigh.R");
    const float thighRadius = 0.075f * s * g;
    {
        // Both edges are measured from the hips bone. With s 1, hips at 1.00, thighs at 0.95 and
        // spine at 1.10, bottom is -0.11 and top 0.10: a box 0.21 high, centred 0.005 below the
        // bone.
        const float bottom = heightOf(thighL) - 0.06f * s - heightOf(hips);
        const float top = heightOf(spine) - heightOf(hips);
        // One thigh radius on either side makes the box as wide as the tops of both thighs.
        const float width = Vector3::Distance(thighL, thighR) + 2 * thighRadius;
        box(kHips, lift(hips, (bottom + top) * 0.5f), {width, top - bottom, 0.22f * s * g});
    }
    {
        const float height = heightOf(chest) - heightOf(spine);
        box(kSpine, lift(spine, height * 0.5f), {0.30f * s * g, height, 0.20f * s * g});
    }
    {
        const float shoulders = (heightOf(shoulderL) + heightOf(shoulderR)) * 0.5f;
        const float height = shoulders + 0.05f * s - heightOf(chest);
        // Stops short of the shoulder joints: 0.40 between them gives a width of 0.344, which
        // leaves 0.028 on each side.
        const float width = Vector3::Distance(shoulderL, shoulderR) * 0.86f;
        box(kChest, lift(chest, height * 0.5f), {width, height, 0.22f * s * g});
    }
    // Head: a ball around the head's centre.
    {
        const Transform* face = bone("face");
        // HeadCentre is a point in the face bone's own space, so TransformPoint brings in the
        // scale. The radius below is a plain length and has to be multiplied by it.
        parts[kHead].position = face->TransformPoint(HumanoidBody::HeadCentre(p));
        parts[kHead].rotation = body;
        parts[kHead].shape = Shape::Sphere;
        parts[kHead].radius = HumanoidBody::HeadRadius(p) * scale * 0.9f;
        parts[kHead].length = 2 * parts[kHead].radius;
    }
    // Limbs.
    for (const char* side : {"L", "R"}) {
        const bool left = side[0] == 'L';
        auto name = [&](const char* b) { return std::string(b) + "." + side; };
        const Vector3 shoulder = at(name("upper_arm")), elbow = at(name("forearm")),
                      wrist = at(name("hand"));
        const Vector3 hip = at(name("thigh")), knee = at(name("shin")), ankle = at(name("foot")),
                      toe = at(name("toe"));
        capsule(left ? kUpperArmL : kUpperArmR, shoulder, elbow, 0.05f * s * g);
        capsule(left ? kForearmL : kForearmR, elbow, wrist, 0.042f * s * g);
        // The hand has no end bone to measure to, so it carries on in the forearm's direction.
        const Vector3 handDir = (wrist - elbow).normalized();
        capsule(left ? kHandL : kHandR, wrist, wrist + handDir * (0.17f * s), 0.04f * s * g);
        capsule(left ? kThighL : kThighR, hip, knee, thighRadius);
        capsule(left ? kShinL : kShinR, knee, ankle, 0.055f * s * g);
        // Foot: a block from the heel to past the toe joint, sole on the ankle's floor.
        const float ankleHeight = heightOf(ankle) - heightOf(frame.position());
        const Vector3 heel = ankle - forward * (0.05f * s);
        const Vector3 tip = toe + forward * (0.06f * s);
        // Measured along the character's forward, so toes turned outwards shorten the block
        // instead of turning it.
        const float lengthAlong = Vector3::Dot(tip - heel, forward);
        const float height = std::max(ankleHeight + 0.02f * s, 0.05f * s);
        Vector3 centre = heel + forward * (lengthAlong * 0.5f);
        // Replaces the centre's height outright, so that the top ends 0.02 × s above the ankle and
        // the block hangs from there. With s 1 and the ankle 0.08 above the frame's origin, the
        // height is 0.10 and the sole is level with that origin.
        centre = lift(centre, -heightOf(centre) + heightOf(ankle) + 0.02f * s - height * 0.5f);
        box(left ? kFootL : kFootR, centre, {0.10f * s * g, height, lengthAlong});
    }

    Result result;
    result.root = scene.CreateObject("Ragdoll", parent);
    result.root->SetLayer(layer);
    const std::vector<std::string>& names = MuscleNames();
    const std::vector<int>& parents = MuscleParents();
    result.muscles.resize(kMuscleCount);
    for (int m = 0; m < kMuscleCount; ++m) {
        const PartLayout& part = parts[m];
        Transform* target = bone(names[m]);
        SceneObject* object = scene.CreateObject(names[m], &result.root->transform());
        object->SetLayer(layer);
        object->transform().SetPositionAndRotation(part.position, part.rotation);

        RagdollMuscle& muscle = result.muscles[m];
        muscle.name = names[m];
        muscle.index = m;
        muscle.parent = parents[m];
        muscle.gameObject = object;
        muscle.transform = &object->transform();
        muscle.target = target;
        // Offsets are stored in the bone's rotated frame but in world metres, because RecordPose
        // adds them without applying the bone's scale.
        const Quaternion boneInverse = Quaternion::Inverse(target->rotation());
        muscle.offsetRotation = (boneInverse * part.rotation).normalized();
        muscle.offsetPosition = boneInverse * (part.position - target->position());

        const float mass = totalMass * kMassShare[m];
        switch (part.shape) {
            case Shape::Box: {
                auto* c = object->AddComponent<BoxCollider>();
                c->size = part.boxSize / scale;
                muscle.collider = c;
                break;
            }
            case Shape::Capsule: {
                auto* c = object->AddComponent<CapsuleCollider>();
                c->radius = part.radius / scale;
                c->height = part.length / scale;
                // The y axis, which AlongLimb lays along the limb.
                c->direction = 1;
                muscle.collider = c;
                break;
            }
            case Shape::Sphere: {
                auto* c = object->AddComponent<SphereCollider>();
                c->radius = part.radius / scale;
                muscle.collider = c;
                break;
            }
        }
        auto* rb = object->AddComponent<RigidBody>();
        rb->SetMass(mass);
        rb->SetAngularDrag(0.5f);
        rb->SetMaxAngularVelocity(30.0f);
        muscle.rigidbody = rb;

        // Inertia about the joint: a rod about its end, plus the thickness.
        const float reach = Vector3::Distance(part.position, target->position());
        const float thickness = part.shape == Shape::Box ? part.boxSize.x * 0.5f : part.radius;
        // Used to scale the joint drive; the body's own inertia is not set from it. A 7 kg thigh
        // 0.4 long and 0.075 in radius, centred 0.2 from its joint, gives 7 × (0.0133 + 0.04 +
        // 0.0014), about 0.38.
        muscle.inertia =
            mass * (part.length * part.length / 12.0f + reach * reach + thickness * thickness / 4);

        // The hips end here without a joint, so code that looks up a muscle's parent has to test
        // for the joint or for -1 first.
        if (muscle.parent < 0) continue;
        const Limits& limits = kLimits[m];
        // The bend turns about the character's sideways axis, signed so that a positive twist
        // moves the limb's end towards the flex direction.
        const Vector3 along = (part.rotation * Vector3::up());
        Vector3 bendAxis = Vector3::ProjectOnPlane(right, along).normalized();
        const Vector3 flexWorld = body * limits.flexDirection;
        // A trial turn of 5 degrees decides the sign. About `right`, a hanging thigh swings back
        // although it flexes forward, so its axis is flipped; a hanging shin flexes back and keeps
        // it. A foot block's long axis is up, where either sign gives a small positive dot, so it
        // keeps `right`, which turns the toes down.
        const Vector3 moved = Quaternion::AngleAxis(5.0f, bendAxis) * along;
        if (Vector3::Dot(moved - along, flexWorld) < 0) bendAxis = -bendAxis;
        const Vector3 sideAxis = Vector3::Cross(along, bendAxis).normalized();
        const Quaternion toLocal = Quaternion::Inverse(part.rotation);

        auto* joint = object->AddComponent<CharacterJoint>();
        joint->connectedBody = result.muscles[static_cast<size_t>(muscle.parent)].rigidbody;
        joint->anchor = toLocal * (target->position() - part.position) / scale;
        joint->autoConfigureConnectedAnchor = true;
        joint->axis = toLocal * bendAxis;
        joint->swingAxis = toLocal * sideAxis;
        // Extending is a twist the other way, hence the minus: a forearm may turn from -5 to 140
        // degrees.
        joint->lowTwistLimit = -limits.extend;
        joint->highTwistLimit = limits.flex;
        joint->swing1Limit = limits.side;
        joint->swing2Limit = limits.roll;
        joint->enableLimits = true;
        muscle.joint = joint;
    }
    return result;
}

}  // namespace engine
