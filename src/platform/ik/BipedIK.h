// BipedIK: limb IK for a character on the humanoid rig: hands and feet reach target objects,
// the spine bends toward a target, and the head (with a little of the chest) looks at one.
//
// Sits on the character root next to the Animator and finds the rig's bones by name among its
// descendants at Awake (again at Start if some were missing, for a skeleton built by a
// component that woke later) and on Rebind(). Every frame, after the animators wrote the pose, it
// adjusts the bones' rotations in this order: spine, look-at, hands, feet. Weights blend from
// the animated pose (0 leaves it untouched); when no goal has weight and a target, the pass does
// nothing. Weights are plain floats, so game code tweens them with Tweens::To:
//
//   Tweens::To(ik, [&ik] { return ik.solver.rightHand.positionWeight; },
//              [&ik](float w) { ik.solver.rightHand.positionWeight = w; }, 1.0f, 0.1f);
//
// Authored:
//   {"BipedIK": {"solver": {
//       "rightHand": {"target": "IKTargets/HandR", "positionWeight": 0, "rotationWeight": 0,
//                     "bendGoal": null},
//       "spine": {"target": "IKTargets/Spine", "weight": 0},
//       "lookAt": {"target": null, "weight": 0, "bodyWeight": 0.3,
//                  "clampHead": 70, "clampBody": 30}}}}
//
// Depends on: Component, IPostAnimation (order 100: after the animators, before the active
// ragdoll records its target pose), HumanoidRig (bone names), TwoBoneIK.
#pragma once

#include <array>

#include "platform/anim/IPostAnimation.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;

/// A hand or a foot: where the end bone goes and how much.
struct IKLimb {
    Ref<Transform> target;        ///< position and rotation goal; none: the limb is left alone
    float positionWeight = 0.0f;  ///< 0 animated, 1 the end bone at the target's position
    float rotationWeight = 0.0f;  ///< 0 animated, 1 the end bone takes the target's rotation
    /// Optional: the elbow or knee bends toward this object instead of the animated bend.
    Ref<Transform> bendGoal;

    static void Describe(RecordBuilder<IKLimb>& r);
};

/// The spine chain (spine, spine.001, spine.002) bending toward a point.
struct IKSpine {
    Ref<Transform> target;  ///< the top of the spine (the neck) leans toward this point
    float weight = 0.0f;    ///< 0 animated, 1 the neck aims straight at the target

    static void Describe(RecordBuilder<IKSpine>& r);
};

/// The head ("face") and a share of the chest ("spine.002") turning toward a point.
struct IKLookAt {
    Ref<Transform> target;    ///< what the character looks at; none: no look-at
    float weight = 0.0f;      ///< 0 animated, 1 fully turned (within the clamps)
    float bodyWeight = 0.3f;  ///< share of the turn the chest takes before the head
    float clampHead = 70.0f;  ///< degrees the head may turn beyond the chest
    float clampBody = 30.0f;  ///< degrees the chest may turn

    static void Describe(RecordBuilder<IKLookAt>& r);
};

/// Everything the game reaches as `ik.solver.rightHand.target` and the like.
struct BipedIKSolver {
    IKLimb leftHand;
    IKLimb rightHand;
    IKLimb leftFoot;
    IKLimb rightFoot;
    IKSpine spine;
    IKLookAt lookAt;

    static void Describe(RecordBuilder<BipedIKSolver>& r);
};

class BipedIK : public Component, public IPostAnimation {
public:
    BipedIKSolver solver;

    /// Where each elbow and knee points when the animated limb is straight, in the space of
    /// the limb's parent bone (the chest for arms, the hips for legs); +x is the right side.
    static constexpr Vector3 kRightElbowPole{0.5f, -0.5f, -1.0f};
    static constexpr Vector3 kLeftElbowPole{-0.5f, -0.5f, -1.0f};
    static constexpr Vector3 kKneePole{0.0f, 0.2f, 1.0f};

    /// Finds the rig's bones again below this object (after the skeleton was rebuilt or
    /// swapped). Missing bones are logged once; the goals that need them do nothing.
    void Rebind();
    /// Whether every bone the solver uses was found by the last binding.
    bool isBound() const { return missingBones_ == 0; }

    /// Applies every goal to the current pose. The animation pass calls it each frame; tests
    /// and tools may call it directly.
    void Solve();

    int PostAnimationOrder() const override { return 100; }
    void OnPostAnimation() override { Solve(); }
    void Awake() override;
    void Start() override;

    static void Describe(TypeBuilder<BipedIK>& t);

private:
    enum Bone {
        Spine,
        Spine1,
        Chest,
        Head,
        UpperArmL,
        ForearmL,
        HandL,
        UpperArmR,
        ForearmR,
        HandR,
        ThighL,
        ShinL,
        FootL,
        ThighR,
        ShinR,
        FootR,
        BoneCount
    };

    void Bind(bool logMissing);
    void SolveLimb(const IKLimb& limb, Bone upper, Bone mid, Bone end, const Vector3& pole);
    void SolveSpine();
    void SolveLookAt();

    std::array<Ref<Transform>, BoneCount> bones_;
    int missingBones_ = BoneCount;
};

}  // namespace engine
