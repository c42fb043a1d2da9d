// ActiveRagdoll: a humanoid whose physical body follows its animation until it is knocked
// about, and whose visible skeleton can show the physical body instead of the animation.
//
// Put it on the character root (the object with the Animator). At Start (or Build) it makes
// the physical parts with RagdollBuilder from the skeleton below it, as a separate "Ragdoll"
// object beside the character (a sibling, so moving the character does not drag the bodies);
// it deactivates, reactivates and destroys that object with itself.
//
// Muscles, in the fixed order the game picks them by:
//   0 hips, 1 spine, 2 spine.002, 3 face, 4 upper_arm.L, 5 forearm.L, 6 hand.L,
//   7 upper_arm.R, 8 forearm.R, 9 hand.R, 10 thigh.L, 11 shin.L, 12 foot.L,
//   13 thigh.R, 14 shin.R, 15 foot.R
//
// Each physics step (FixedUpdate), by `state`:
//   Alive   every joint's drive turns its part towards the animated rotation (muscleWeight ×
//           muscleStrength) and pins pull every part towards its animated position (pinWeight,
//           with damping and a cap on the acceleration, gravity compensated by the pin), so at
//           pin 1 and muscle 1 the body follows the animation within centimetres.
//   Dead    no pins, gravity as usual; the drives keep muscleWeight × deadMuscleScale of their
//           strength: a limp body (muscle 0 is fully limp).
//   Frozen  the body becomes one rigid piece in the pose it had when frozen: every part's
//           object moves under the hips part and its own body and joint are switched off, so
//           its collider joins the hips' body (which takes the whole mass). Push the hips to
//           move a frozen body. Leaving Frozen puts everything back, with the velocities the
//           piece had.
// Asleep: a ragdoll told to Sleep (an enemy whose fight has not begun) keeps following its pose
// until its parts have rested on it for a second, then puts every part's body to sleep and stops
// driving them, so the physics step skips it. Its colliders stay where they settled and are still
// hit by casts and by other bodies. It wakes for good at WakeUp, when any of its bodies is woken (a
// force, a velocity, a push, a moving body touching it) or when its state or weights change. Going
// back to Alive from Dead or Frozen starts from wherever the bodies are; the pin's acceleration cap
// keeps a low pin from yanking them.
//
// Each frame after the animation and IK (OnPostAnimation, order 200) it first records the
// animated pose of every target bone (the targets of the next steps, with their velocities),
// then blends the visible bones towards the physical parts by mappingWeight: 0 shows the
// animation, 1 the bodies. When the character root jumps (spawn, pool reuse) by more than
// teleportDistance between two frames while Alive, the parts are put straight onto the pose.
//
// Depends on: RagdollBuilder, RagdollMuscle, HumanoidRig, physics (RigidBody, CharacterJoint,
// colliders), IPostAnimation, LayerMask, Time, scene.
#pragma once

#include <vector>

#include "platform/anim/IPostAnimation.h"
#include "platform/anim/rig/HumanoidRig.h"
#include "platform/ragdoll/RagdollMuscle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class RagdollState { Alive, Dead, Frozen };

class ActiveRagdoll : public Component, public IPostAnimation {
public:
    ActiveRagdoll();
    ~ActiveRagdoll() override;
    static void Describe(TypeBuilder<ActiveRagdoll>& t);

    // Authored. The weights may be changed at any time (also by tweens); they are read at
    // every step and frame.
    RagdollState state = RagdollState::Alive;
    /// 0..1: how much the visible skeleton shows the physical bodies (0 = pure animation).
    float mappingWeight = 0.0f;
    /// 0..1: how strongly the bodies are pulled to the animated positions (Alive only).
    float pinWeight = 1.0f;
    /// 0..1: how strong the joint drives are.
    float muscleWeight = 1.0f;
    /// Natural frequency of a full pin, radians/s: a critically damped spring of stiffness
    /// pinStrength² (per kg) pulls each part to its animated position.
    float pinStrength = 30.0f;
    /// Largest acceleration a full pin gives a part, m/s² (scaled by the pin weight).
    float pinMaxAcceleration = 200.0f;
    /// Drive stiffness per unit of inertia at full muscle weight, 1/s² (N·m/rad per kg·m²).
    float muscleStrength = 900.0f;
    /// Drive damping per unit of inertia at full muscle weight, 1/s.
    float muscleDamping = 40.0f;
    /// Fraction of the drive a Dead ragdoll keeps (times muscleWeight).
    float deadMuscleScale = 0.08f;
    /// A jump of the character root farther than this between frames (metres) teleports the
    /// parts onto the pose (Alive only).
    float teleportDistance = 1.0f;
    /// Sizes the parts (scaled by the skeleton root's scale).
    HumanoidProportions proportions;
    /// kg; 0: from the proportions (70 for the 1.8 m adult).
    float totalMass = 0.0f;

    /// Builds the parts now from the skeleton below this object (or below `skeleton`) if they
    /// are not built yet. False (logged) when no skeleton is found. Start calls it.
    bool Build(Transform* skeleton = nullptr);
    bool isBuilt() const { return root_ && !muscles_.empty(); }
    /// The muscles in the fixed order; empty before Build.
    std::vector<RagdollMuscle>& muscles() { return muscles_; }
    const std::vector<RagdollMuscle>& muscles() const { return muscles_; }
    /// Muscle `index` (0..15), or null (logged) when out of range or not built.
    RagdollMuscle* muscle(int index);
    /// The muscle of the bone named `boneName`, or null.
    RagdollMuscle* FindMuscle(std::string_view boneName);
    /// The "Ragdoll" object holding the parts (null before Build).
    SceneObject* root() const { return root_.Get(); }

    /// Turns every joint's angle limits on or off.
    void SetAngularLimits(bool enabled);
    /// Puts the "Ragdoll" object and every part on `layer` (0..31).
    void SetLayer(int layer);
    /// Puts every part onto the animated pose now, at rest (velocities zero).
    void Teleport();
    /// Lets the bodies fall asleep once they have settled on the pose (see the top of this
    /// file); before Build it applies once the parts exist.
    void Sleep();
    /// Wakes every part and drives them again from the next step.
    void WakeUp();
    /// True while the parts sleep and are not driven.
    bool isAsleep() const { return asleep_; }

    // IPostAnimation
    int PostAnimationOrder() const override { return 200; }
    void OnPostAnimation() override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void RecordPose();
    void MapPose();
    void DriveAlive(float dt);
    void DriveDead(float dt);
    void SetDrives(float strength);
    void Freeze();
    void Unfreeze();
    void EnterState(RagdollState next);
    // Sleep's work in a step: true while the ragdoll is asleep (the step drives nothing).
    bool StepSleep();
    bool Settled() const;

    // What the mapping wrote into a bone's local pose, and the animated local pose it replaced.
    struct MappedBone {
        bool valid = false;
        Vector3 animatedPosition, mappedPosition;
        Quaternion animatedRotation, mappedRotation;
    };

    Ref<SceneObject> root_;
    std::vector<RagdollMuscle> muscles_;
    std::vector<MappedBone> mapped_;  // parallel to muscles_
    bool frozen_ = false;
    float hipsMass_ = 0;  // the hips' own mass while they carry a frozen body
    RagdollState appliedState_ = RagdollState::Alive;
    bool hasPose_ = false;  // a pose has been recorded since Build / OnEnable
    bool teleportPending_ = true;
    double poseTime_ = 0;  // scaled clock at the last record
    Vector3 lastRootPosition_;
    float lastDriveStrength_ = -1;  // the drive factor last sent to the joints
    bool sleepWanted_ = false;      // Sleep was asked and nothing has woken it since
    bool asleep_ = false;
    float settledSeconds_ = 0;  // how long the parts have rested on the pose while Sleep waits
    // What the ragdoll was told when it fell asleep: a change wakes it.
    RagdollState sleptState_ = RagdollState::Alive;
    float sleptPin_ = 0, sleptMuscle_ = 0;
    std::vector<Vector3> sleptPositions_;  // parallel to muscles_
};

}  // namespace engine
