// TwoBoneIK: law-of-cosines solve in world space, then two minimal-arc bone turns.
#include "platform/ik/TwoBoneIK.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-6f;
// Shortest segment worth solving (metres): a collapsed chain has no direction to turn.
constexpr float kMinSegment = 1e-4f;
// An animated elbow offset of this share of the upper segment counts as fully bent: below it the
// animated bend plane is unreliable and the pole takes over, smoothly.
constexpr float kBentShare = 0.25f;

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// Weight clamped to [0, 1]; NaN reads as 0.
float Weight(float w) {
    return w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f;
}

Vector3 Perpendicular(const Vector3& v, const Vector3& unitAxis) {
    return v - unitAxis * Vector3::Dot(v, unitAxis);
}

void SolvePosition(Transform& upper, Transform& mid, Transform& end, const TwoBoneIK::Goal& goal,
                   float weight) {
    const Vector3 a0 = upper.position();
    const Vector3 b0 = mid.position();
    const Vector3 c0 = end.position();
    const Vector3 upperSeg = b0 - a0;
    const float la = upperSeg.magnitude();
    const float lb = (c0 - b0).magnitude();
    if (la < kMinSegment || lb < kMinSegment) return;

    // The position weight moves the goal from the animated end position, so 0.5 puts the end
    // bone halfway between its animated place and the target (when both are reachable).
    const Vector3 target = Vector3::LerpUnclamped(c0, goal.position, weight);
    const Vector3 toTarget = target - a0;
    const float dist = toTarget.magnitude();
    Vector3 axis = dist > kTiny ? toTarget / dist : (c0 - a0).normalized();
    if (axis.sqrMagnitude() < 0.5f) axis = upperSeg / la;

    // Out of reach: the limb points straight at the target, fully extended.
    float reach = Mathf::Clamp(dist, std::fabs(la - lb), la + lb);
    if (reach < kTiny) reach = kTiny;

    Vector3 hint;
    if (goal.hasBendGoal && IsFinite(goal.bendGoal)) {
        hint = goal.bendGoal - a0;
    } else {
        const Vector3 limb = c0 - a0;
        const float limbLength = limb.magnitude();
        const Vector3 animatedBend =
            limbLength > kTiny ? Perpendicular(upperSeg, limb / limbLength) : Vector3::zero();
        const float bent = Mathf::Clamp01(animatedBend.magnitude() / (kBentShare * la));
        const Transform* parent = upper.parent();
        const Vector3 pole = (parent ? parent->rotation() * goal.pole : goal.pole).normalized();
        hint = animatedBend.normalized() * bent + pole * (1.0f - bent);
    }
    Vector3 bendDir = Perpendicular(hint, axis);
    if (bendDir.sqrMagnitude() < 1e-6f * (hint.sqrMagnitude() + kTiny)) {
        // The hint lies along the target line: fall back to where the elbow is now, then to
        // any side at all.
        bendDir = Perpendicular(upperSeg, axis);
        if (bendDir.sqrMagnitude() < 1e-8f) {
            bendDir =
                Perpendicular(std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward(), axis);
        }
    }
    bendDir = bendDir.normalized();

    const float cosA =
        Mathf::Clamp((la * la + reach * reach - lb * lb) / (2.0f * la * reach), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::fmax(0.0f, 1.0f - cosA * cosA));
    const Vector3 elbow = a0 + (axis * cosA + bendDir * sinA) * la;
    const Vector3 tip = a0 + axis * reach;

    upper.SetRotation(Quaternion::FromToRotation(upperSeg, elbow - a0) * upper.rotation());
    const Vector3 b1 = mid.position();
    mid.SetRotation(Quaternion::FromToRotation(end.position() - b1, tip - b1) * mid.rotation());
}

}  // namespace

void TwoBoneIK::Solve(Transform& upper, Transform& mid, Transform& end, const Goal& goal) {
    const float positionWeight = Weight(goal.positionWeight);
    const float rotationWeight = Weight(goal.rotationWeight);
    if (positionWeight > 0.0f && IsFinite(goal.position)) {
        SolvePosition(upper, mid, end, goal, positionWeight);
    }
    if (rotationWeight > 0.0f && IsFinite(goal.rotation)) {
        end.SetRotation(
            Quaternion::Slerp(end.rotation(), goal.rotation.normalized(), rotationWeight));
    }
}

}  // namespace engine
