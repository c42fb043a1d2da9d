// BipedIK: binding to the rig's bones and the per-frame passes (spine, look-at, limbs).
#include "platform/ik/BipedIK.h"

#include <algorithm>
#include <string>

#include "platform/anim/rig/HumanoidRig.h"
#include "platform/foundation/Log.h"
#include "platform/ik/TwoBoneIK.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(BipedIK);

namespace {

constexpr const char* kTag = "IK";

// Same order as BipedIK::Bone.
constexpr const char* kBoneNames[] = {"spine",       "spine.001", "spine.002", "face",
                                      "upper_arm.L", "forearm.L", "hand.L",    "upper_arm.R",
                                      "forearm.R",   "hand.R",    "thigh.L",   "shin.L",
                                      "foot.L",      "thigh.R",   "shin.R",    "foot.R"};

/// Weight clamped to [0, 1]; NaN reads as 0.
float Weight(float w) {
    return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f;
}

}  // namespace

void IKLimb::Describe(RecordBuilder<IKLimb>& r) {
    r.Field("target", &IKLimb::target);
    r.Field("positionWeight", &IKLimb::positionWeight);
    r.Field("rotationWeight", &IKLimb::rotationWeight);
    r.Field("bendGoal", &IKLimb::bendGoal);
}

void IKSpine::Describe(RecordBuilder<IKSpine>& r) {
    r.Field("target", &IKSpine::target);
    r.Field("weight", &IKSpine::weight);
}

void IKLookAt::Describe(RecordBuilder<IKLookAt>& r) {
    r.Field("target", &IKLookAt::target);
    r.Field("weight", &IKLookAt::weight);
    r.Field("bodyWeight", &IKLookAt::bodyWeight);
    r.Field("clampHead", &IKLookAt::clampHead);
    r.Field("clampBody", &IKLookAt::clampBody);
}

void BipedIKSolver::Describe(RecordBuilder<BipedIKSolver>& r) {
    r.Field("leftHand", &BipedIKSolver::leftHand);
    r.Field("rightHand", &BipedIKSolver::rightHand);
    r.Field("leftFoot", &BipedIKSolver::leftFoot);
    r.Field("rightFoot", &BipedIKSolver::rightFoot);
    r.Field("spine", &BipedIKSolver::spine);
    r.Field("lookAt", &BipedIKSolver::lookAt);
}

void BipedIK::Describe(TypeBuilder<BipedIK>& t) {
    t.Field("solver", &BipedIK::solver);
}

void BipedIK::Awake() {
    // The skeleton may come from a component on this object that wakes after this one: bind
    // quietly now and try again at Start, which runs once every Awake of the object is done.
    Bind(false);
    AttachPostAnimation(*this);
}

void BipedIK::Start() {
    if (!isBound()) Bind(true);
}

void BipedIK::Rebind() {
    Bind(true);
}

void BipedIK::Bind(bool logMissing) {
    static_assert(std::size(kBoneNames) == BoneCount);
    std::string missing;
    missingBones_ = 0;
    for (int i = 0; i < BoneCount; ++i) {
        Transform* bone = HumanoidRig::FindBone(transform(), kBoneNames[i]);
        bones_[i] = Ref<Transform>(bone);
        if (!bone) {
            ++missingBones_;
            missing += missing.empty() ? "" : ", ";
            missing += kBoneNames[i];
        }
    }
    if (logMissing && missingBones_ > 0) {
        Log::Warning(kTag, "BipedIK on '" + name() + "': bones not found below it: " + missing +
                               "; the goals that need them do nothing");
    }
}

void BipedIK::Solve() {
    // Spine and look-at first: they move the shoulders, which the hands then reach from.
    SolveSpine();
    SolveLookAt();
    SolveLimb(solver.leftHand, UpperArmL, ForearmL, HandL, kLeftElbowPole);
    SolveLimb(solver.rightHand, UpperArmR, ForearmR, HandR, kRightElbowPole);
    SolveLimb(solver.leftFoot, ThighL, ShinL, FootL, kKneePole);
    SolveLimb(solver.rightFoot, ThighR, ShinR, FootR, kKneePole);
}

void BipedIK::SolveLimb(const IKLimb& limb, Bone upper, Bone mid, Bone end, const Vector3& pole) {
    if (!(limb.positionWeight > 0.0f) && !(limb.rotationWeight > 0.0f)) return;
    Transform* target = limb.target.Get();
    Transform* a = bones_[upper].Get();
    Transform* b = bones_[mid].Get();
    Transform* c = bones_[end].Get();
    if (!target || !a || !b || !c) return;

    TwoBoneIK::Goal goal;
    goal.position = target->position();
    goal.positionWeight = limb.positionWeight;
    goal.rotation = target->rotation();
    goal.rotationWeight = limb.rotationWeight;
    goal.pole = pole;
    if (Transform* bend = limb.bendGoal.Get()) {
        goal.hasBendGoal = true;
        goal.bendGoal = bend->position();
    }
    TwoBoneIK::Solve(*a, *b, *c, goal);
}

void BipedIK::SolveSpine() {
    const float weight = Weight(solver.spine.weight);
    if (weight <= 0.0f) return;
    Transform* target = solver.spine.target.Get();
    Transform* tip = bones_[Head].Get();
    if (!target || !tip) return;

    Transform* chain[3];
    Quaternion animated[3];
    int count = 0;
    for (Bone b : {Spine, Spine1, Chest}) {
        if (Transform* bone = bones_[b].Get()) {
            chain[count] = bone;
            animated[count] = bone->localRotation();
            ++count;
        }
    }
    if (count == 0) return;

    // Each bone, from the bottom, aims the neck at the goal by its share of what is left (a
    // third, a half, all), so the bend spreads over the chain and the last bone lands it.
    const Vector3 goal = target->position();
    for (int i = 0; i < count; ++i) {
        Transform& bone = *chain[i];
        const Vector3 pivot = bone.position();
        const Vector3 from = tip->position() - pivot;
        const Vector3 to = goal - pivot;
        if (from.sqrMagnitude() < 1e-10f || to.sqrMagnitude() < 1e-10f) continue;
        const Quaternion aim = Quaternion::FromToRotation(from, to);
        const float share = 1.0f / static_cast<float>(count - i);
        bone.SetRotation(Quaternion::Slerp(Quaternion::identity(), aim, share) * bone.rotation());
    }
    if (weight < 1.0f) {
        for (int i = 0; i < count; ++i) {
            chain[i]->SetLocalRotation(
                Quaternion::Slerp(animated[i], chain[i]->localRotation(), weight));
        }
    }
}

void BipedIK::SolveLookAt() {
    const IKLookAt& look = solver.lookAt;
    const float weight = Weight(look.weight);
    if (weight <= 0.0f) return;
    Transform* target = look.target.Get();
    Transform* head = bones_[Head].Get();
    if (!target || !head) return;

    const Vector3 goal = target->position();
    // Turns `bone` so the head's forward (+z) swings toward the goal by `share` of the angle,
    // at most `maxDegrees`, scaled by the weight.
    auto turn = [&](Transform& bone, float share, float maxDegrees) {
        const Quaternion headRotation = head->rotation();
        const Vector3 forward = headRotation * Vector3::forward();
        const Vector3 toGoal = goal - head->position();
        if (toGoal.sqrMagnitude() < 1e-10f) return;
        const float angle = Vector3::Angle(forward, toGoal);
        Vector3 axis = Vector3::Cross(forward, toGoal);
        if (axis.sqrMagnitude() < 1e-10f * toGoal.sqrMagnitude()) {
            if (angle < 90.0f) return;            // already looking at it
            axis = headRotation * Vector3::up();  // straight behind: turn about the neck
        }
        const float degrees = std::min(angle * share, std::max(0.0f, maxDegrees)) * weight;
        bone.SetRotation(Quaternion::AngleAxis(degrees, axis) * bone.rotation());
    };
    if (Transform* chest = bones_[Chest].Get()) {
        turn(*chest, Mathf::Clamp01(look.bodyWeight), look.clampBody);
    }
    turn(*head, 1.0f, look.clampHead);
}

}  // namespace engine
