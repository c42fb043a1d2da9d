// TwoBoneIK: the analytic solver for a limb of two segments (upper arm → forearm → hand, thigh →
// shin → foot). It turns the upper and middle bones so that the end bone reaches a goal, keeping
// both segment lengths, and optionally gives the end bone the goal's rotation.
//
// The middle joint (elbow, knee) bends toward a hint: the animated bend when the animated limb
// is bent, the limb's pole direction when it is (nearly) straight, or an explicit bend goal.
// Because the bend comes from the animation or a fixed pole and never from the previous
// solution's sign, a limb does not flip when its target crosses the body.
//
// Works on world poses through Transform and writes the bones' rotations (not positions), so it
// suits any rig whose limbs are chains of rotating bones. Allocates nothing.
//
// Depends on: Transform, math.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Transform;

class TwoBoneIK {
public:
    struct Goal {
        Vector3 position;             ///< world position the end bone should reach
        float positionWeight = 0.0f;  ///< 0 animated pose, 1 at the goal (clamped)
        Quaternion rotation;          ///< world rotation for the end bone
        float rotationWeight = 0.0f;  ///< 0 keeps the end bone's local rotation, 1 the goal's
        /// Where the middle joint points when the animated limb is straight, as a direction in
        /// the space of the upper bone's parent (elbows back and out, knees forward).
        Vector3 pole = Vector3::forward();
        bool hasBendGoal = false;  ///< when set, the middle joint bends toward `bendGoal`
        Vector3 bendGoal;          ///< world position
    };

    /// Solves the chain upper → mid → end in place (mid a child of upper, end of mid, or deeper
    /// descendants). Leaves the pose exactly as it is when both weights are 0, and does nothing
    /// for a chain with a zero-length segment.
    static void Solve(Transform& upper, Transform& mid, Transform& end, const Goal& goal);
};

}  // namespace engine
