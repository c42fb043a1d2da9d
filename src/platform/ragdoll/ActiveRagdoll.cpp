// Pins, muscles, freezing and pose mapping of the active ragdoll; see ActiveRagdoll.h.
#include "platform/ragdoll/ActiveRagdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/content/LayerMask.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/RagdollBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace engine {

// Drives physical body parts towards a skeleton's animated pose and can lay the skeleton back over
// those parts. Two passes share muscles_: OnPostAnimation records the bones' poses as targets and
// then maps parts onto bones, while FixedUpdate turns the recorded targets into joint drives and
// pin forces. A physics step therefore works from the last recorded frame, and the pins wait until
// hasPose_ is set. A new value of state takes effect when a step finds it different from
// appliedState_, and a ragdoll that has fallen asleep skips this work until it is woken.
SILK_ENUM(RagdollState, {{"Alive", 0}, {"Dead", 1}, {"Frozen", 2}});
SILK_COMPONENT(ActiveRagdoll);

void ActiveRagdoll::Describe(TypeBuilder<ActiveRagdoll>& t) {
    t.Field("state", &ActiveRagdoll::state);
    t.Field("mappingWeight", &ActiveRagdoll::mappingWeight);
    t.Field("pinWeight", &ActiveRagdoll::pinWeight);
    t.Field("muscleWeight", &ActiveRagdoll::muscleWeight);
    t.Field("pinStrength", &ActiveRagdoll::pinStrength);
    t.Field("pinMaxAcceleration", &ActiveRagdoll::pinMaxAcceleration);
    t.Field("muscleStrength", &ActiveRagdoll::muscleStrength);
    t.Field("muscleDamping", &ActiveRagdoll::muscleDamping);
    t.Field("deadMuscleScale", &ActiveRagdoll::deadMuscleScale);
    t.Field("teleportDistance", &ActiveRagdoll::teleportDistance);
    t.Field("proportions", &ActiveRagdoll::proportions);
    t.Field("totalMass", &ActiveRagdoll::totalMass);
}

namespace {

// The layer the parts start on.
constexpr const char* kPartLayer = "EnemyMaster";
// Used when NameToLayer answers with a negative number.
constexpr int kPartLayerFallback = 10;
// The pose the bodies are driven to is extrapolated at most this far past the last frame.
constexpr double kMaxLookahead = 0.1;
// A ragdoll that was told to sleep falls asleep once every part is this close to its pose
// (metres) and this slow (m/s), an idle sway passes, a body still falling or swinging does not,
constexpr float kSettledDistance = 0.1f;
constexpr float kSettledSpeed = 0.6f;
// ... and has stayed so for this long (seconds of the physics clock).
constexpr float kSettledSeconds = 1.0f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

ActiveRagdoll::ActiveRagdoll() = default;

ActiveRagdoll::~ActiveRagdoll() = default;

void ActiveRagdoll::Awake() {
    // The mapping pass must run even in a scene without an Animator (a ragdoll posed by code).
    AttachPostAnimation(*this);
}

void ActiveRagdoll::Start() {
    if (!isBuilt()) Build();
}

// A second call returns true without looking at its argument. On failure nothing is stored, so
// isBuilt stays false and a later call can try again.
bool ActiveRagdoll::Build(Transform* skeleton) {
    if (isBuilt()) return true;
    Scene* scene = gameObject().scene();
    if (!scene) return false;
    Transform* bones = skeleton ? skeleton : &transform();
    if (!HumanoidRig::FindBone(*bones, "hips")) {
        Log::Error("Ragdoll", "'" + name() + "' has no skeleton (no \"hips\" bone below '" +
                                  bones->gameObject().name() + "'); no ragdoll built");
        return false;
    }
    int layer = LayerMask::NameToLayer(kPartLayer);
    if (layer < 0) layer = kPartLayerFallback;
    RagdollBuilder::Result built =
        RagdollBuilder::Build(*scene, *bones, proportions, totalMass, layer, transform().parent());
    if (!built.root) return false;
    root_ = built.root;
    muscles_ = std::move(built.muscles);
    frozen_ = false;
    appliedState_ = RagdollState::Alive;
    // No real strength is negative, so -1 makes the first SetDrives reach the new joints.
    lastDriveStrength_ = -1;
    // Until a pose exists there is nothing to pin to; the first RecordPose fills the targets and
    // teleports the parts onto them.
    hasPose_ = false;
    teleportPending_ = true;
    // Frozen is applied right away, while Dead waits for the next FixedUpdate, which sees that it
    // differs from appliedState_.
    if (state == RagdollState::Frozen) EnterState(state);
    return true;
}

// The pointer leads into muscles_ and is good until OnDestroy clears the vector.
RagdollMuscle* ActiveRagdoll::muscle(int index) {
    if (index < 0 || index >= static_cast<int>(muscles_.size())) {
        Log::Error("Ragdoll", "'" + name() + "': no muscle " + std::to_string(index) + " (has " +
                                  std::to_string(muscles_.size()) + ")");
        return nullptr;
    }
    return &muscles_[static_cast<size_t>(index)];
}

RagdollMuscle* ActiveRagdoll::FindMuscle(std::string_view boneName) {
    for (RagdollMuscle& m : muscles_) {
        if (m.name == boneName) return &m;
    }
    return nullptr;
}

void ActiveRagdoll::SetAngularLimits(bool enabled) {
    for (RagdollMuscle& m : muscles_) {
        if (CharacterJoint* joint = m.joint.Get()) joint->enableLimits = enabled;
    }
}

void ActiveRagdoll::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Ragdoll", "'" + name() + "': layer " + std::to_string(layer) +
                                  " is outside 0..31; ignored");
        return;
    }
    // Frozen parts sit under the hips, which are still below the root, so the recursive call
    // reaches them in every state.
    if (SceneObject* r = root_.Get()) r->SetLayerRecursively(layer);
}

void ActiveRagdoll::OnEnable() {
    if (SceneObject* r = root_.Get()) r->SetActive(true);
    // Back from a pool: the character is somewhere else now.
    teleportPending_ = true;
}

void ActiveRagdoll::OnDisable() {
    if (SceneObject* r = root_.Get()) r->SetActive(false);
}

void ActiveRagdoll::OnDestroy() {
    // The root is not a child of the character, so it has to be destroyed explicitly.
    if (SceneObject* r = root_.Get()) Scene::Destroy(r);
    root_.Reset();
    muscles_.clear();
}

// --- physics step --------------------------------------------------------------------------

void ActiveRagdoll::FixedUpdate() {
    if (!isBuilt()) return;
    // Runs before the state check because a changed state is itself a reason to wake: StepSleep
    // then returns false and the new state is applied in this same step.
    if (StepSleep()) return;
    // Comes before the dt test, so a new state takes hold even when the step has no length.
    if (state != appliedState_) EnterState(state);
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    switch (state) {
        case RagdollState::Alive:
            DriveAlive(dt);
            break;
        case RagdollState::Dead:
            DriveDead(dt);
            break;
        case RagdollState::Frozen:
            break;
    }
}

// Files a request that StepSleep carries out later. While Dead or Frozen it stays pending, because
// Settled is false there.
void ActiveRagdoll::Sleep() {
    sleepWanted_ = true;
}

void ActiveRagdoll::WakeUp() {
    // The request is withdrawn as well, so the ragdoll stays awake until Sleep is called again,
    // even if its parts are resting on the pose.
    sleepWanted_ = false;
    if (!asleep_) return;
    asleep_ = false;
    for (RagdollMuscle& m : muscles_) {
        if (RigidBody* body = m.rigidbody.Get()) body->WakeUp();
    }
}

// Each dynamic body must be both near its target position and slow; rotation is not compared. One
// part 0.15 m off, or moving at 0.8 m/s, is enough for false.
bool ActiveRagdoll::Settled() const {
    if (!hasPose_ || state != RagdollState::Alive) return false;
    for (const RagdollMuscle& m : muscles_) {
        const RigidBody* body = m.rigidbody.Get();
        if (!body || body->isKinematic()) continue;
        if (Vector3::Distance(body->position(), m.targetPosition) > kSettledDistance ||
            body->velocity().magnitude() > kSettledSpeed) {
            return false;
        }
    }
    return true;
}

bool ActiveRagdoll::StepSleep() {
    if (asleep_) {
        // Bodies are woken for reasons that move nothing (a joint told a new target, a touch
        // that pushes nothing), so only motion counts: a part that has been pushed, hit or
        // given a speed. A part woken without moving is put back to sleep.
        bool woken = state != sleptState_ || pinWeight != sleptPin_ || muscleWeight != sleptMuscle_;
        // Sleeping bodies are skipped here, so this check has to come before the loop that puts
        // bodies back to sleep, or a pushed part would go unnoticed. Slow drift is caught by
        // measuring from the position saved at falling asleep.
        for (size_t i = 0; i < muscles_.size() && i < sleptPositions_.size(); ++i) {
            const RigidBody* body = muscles_[i].rigidbody.Get();
            if (!body || !body->enabled() || body->isKinematic() || body->IsSleeping()) continue;
            if (body->velocity().magnitude() > kSettledSpeed ||
                Vector3::Distance(body->position(), sleptPositions_[i]) > kSettledDistance) {
                woken = true;
            }
        }
        if (woken) {
            WakeUp();
            return false;
        }
        for (RagdollMuscle& m : muscles_) {
            if (RigidBody* body = m.rigidbody.Get(); body && !body->IsSleeping()) body->Sleep();
        }
        return true;
    }
    // One unsettled step restarts the count, so the rest must be unbroken: at a step of 0.02 s,
    // about fifty settled steps in a row.
    if (!sleepWanted_ || !Settled()) {
        settledSeconds_ = 0;
        return false;
    }
    settledSeconds_ += Time::deltaTime();
    if (settledSeconds_ < kSettledSeconds) return false;
    asleep_ = true;
    sleptState_ = state;
    sleptPin_ = pinWeight;
    sleptMuscle_ = muscleWeight;
    sleptPositions_.clear();
    for (RagdollMuscle& m : muscles_) {
        RigidBody* body = m.rigidbody.Get();
        if (body) body->Sleep();
        // A missing body still adds an entry, which keeps the indices in line with muscles_; the
        // wake check skips that entry.
        sleptPositions_.push_back(body ? body->position() : Vector3::zero());
    }
    return true;
}

// Unfreeze has to run while appliedState_ still names the state being left. Alive and Dead need no
// entry work, since their drives are set by the step itself.
void ActiveRagdoll::EnterState(RagdollState next) {
    if (appliedState_ == RagdollState::Frozen) Unfreeze();
    appliedState_ = next;
    if (next == RagdollState::Frozen) Freeze();
}

// Skips the joints when the strength has not changed. Scaling by inertia lets heavy and light
// parts respond at the same rate: at strength 1, muscleStrength 900 and muscleDamping 40, an
// inertia of 0.05 gives a stiffness of 45 and a damping of 2.
void ActiveRagdoll::SetDrives(float strength) {
    if (strength == lastDriveStrength_) return;
    lastDriveStrength_ = strength;
    for (RagdollMuscle& m : muscles_) {
        CharacterJoint* joint = m.joint.Get();
        if (!joint) continue;
        joint->SetDrive(strength * muscleStrength * m.inertia,
                        strength * muscleDamping * m.inertia);
    }
}

void ActiveRagdoll::DriveAlive(float dt) {
    if (!hasPose_) return;
    const float pin = Clamp01(pinWeight);
    SetDrives(Clamp01(muscleWeight));
    // One frame's pose can serve several steps, so the target is carried on by the pose's age. A
    // pose stamped later than the step counts as age 0.
    const float lookahead =
        static_cast<float>(std::clamp(Time::fixedTime() - poseTime_, 0.0, kMaxLookahead));
    // The pin is a critically damped spring towards the animated position (stiffness rate²,
    // damping 2 × rate against the animated velocity). Its stiffness grows with the square of
    // the weight, so the low pins of getting up pull gently and a full pin holds hard.
    const float rate = std::min(pinStrength, 1.0f / dt);
    // With pinStrength 30, dt 0.02 and pin 0.5 the rate stays 30 (1/dt is 50), stiffness is 225,
    // damping is 30, and a pinMaxAcceleration of 200 allows a change of 1 m/s per step. Damping is
    // twice the effective rate of 15, so the spring is critically damped at this pin too. A longer
    // step lowers the rate: at dt 0.05 it is 20.
    const float stiffness = rate * rate * pin * pin;
    const float damping = 2.0f * rate * pin;
    const float maxChange = pinMaxAcceleration * pin * pin * dt;
    // A full pin carries the whole weight and half a pin half of it, so the spring does not have
    // to sag to hold its share up.
    const Vector3 lift = -Physics::gravity() * pin;
    for (RagdollMuscle& m : muscles_) {
        // The joint test also guards the parent index, which is -1 for the jointless hips. The
        // target is relative to the parent's animated rotation because the joint turns a part
        // against its parent's body.
        if (CharacterJoint* joint = m.joint.Get()) {
            const RagdollMuscle& parent = muscles_[static_cast<size_t>(m.parent)];
            joint->SetTargetRotation(
                (Quaternion::Inverse(parent.targetRotation) * m.targetRotation).normalized());
        }
        // The loop goes on at pin 0, since the remaining joints still need their targets.
        if (pin <= 0) continue;
        RigidBody* body = m.rigidbody.Get();
        if (!body || body->isKinematic()) continue;
        const Vector3 target = m.targetPosition + m.targetVelocity * lookahead;
        const Vector3 acceleration = (target - body->position()) * stiffness +
                                     (m.targetVelocity - body->velocity()) * damping;
        // Applied as a velocity change, so mass plays no part. The lift is added separately and
        // does not count towards the cap.
        body->AddForce(Vector3::ClampMagnitude(acceleration * dt, maxChange),
                       ForceMode::VelocityChange);
        if (body->useGravity()) body->AddForce(lift, ForceMode::Acceleration);
    }
}

// The drives are weakened even before a pose exists; the rotation targets wait for one. With
// muscleWeight 1 and deadMuscleScale 0.08, a stiffness of 900 per unit of inertia falls to 72.
void ActiveRagdoll::DriveDead(float /*dt*/) {
    SetDrives(Clamp01(muscleWeight) * std::max(deadMuscleScale, 0.0f));
    if (!hasPose_) return;
    for (RagdollMuscle& m : muscles_) {
        CharacterJoint* joint = m.joint.Get();
        if (!joint) continue;
        const RagdollMuscle& parent = muscles_[static_cast<size_t>(m.parent)];
        joint->SetTargetRotation(
            (Quaternion::Inverse(parent.targetRotation) * m.targetRotation).normalized());
    }
}

// The frozen_ test protects the mass: a second pass would save the summed mass as the hips' own,
// and Unfreeze would then restore the wrong value.
void ActiveRagdoll::Freeze() {
    RigidBody* hips = muscles_.empty() ? nullptr : muscles_[0].rigidbody.Get();
    if (!hips || frozen_) return;
    frozen_ = true;
    SetDrives(0);
    hipsMass_ = hips->mass();
    float mass = 0;
    for (RagdollMuscle& m : muscles_) {
        RigidBody* body = m.rigidbody.Get();
        // Counted before the hips are skipped, so the sum includes their own mass.
        if (body) mass += body->mass();
        if (m.parent < 0 || !m.transform) continue;
        // Under the hips first, then the body off: the collider joins the hips' body, never
        // the static world.
        m.transform->SetParent(muscles_[0].transform.Get(), true);
        if (CharacterJoint* joint = m.joint.Get()) joint->SetEnabled(false);
        if (body) body->SetEnabled(false);
    }
    hips->SetMass(mass);
}

// Hands each part the motion it had as a point of the hips' body, so a tumbling piece comes apart
// without a jolt. At a spin of 2 rad/s, a part half a metre from the axis leaves at 1 m/s relative
// to the hips.
void ActiveRagdoll::Unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    // Freeze sent a strength of 0; forgetting it makes the next step send its own strength, even
    // if that is 0 too.
    lastDriveStrength_ = -1;
    RigidBody* hips = muscles_.empty() ? nullptr : muscles_[0].rigidbody.Get();
    if (!hips) return;
    hips->SetMass(hipsMass_);
    const Vector3 spin = hips->angularVelocity();
    Transform* parent = root_ ? &root_->transform() : nullptr;
    for (RagdollMuscle& m : muscles_) {
        if (m.parent < 0 || !m.transform) continue;
        const Vector3 velocity = hips->GetPointVelocity(m.transform->position());
        m.transform->SetParent(parent, true);
        if (RigidBody* body = m.rigidbody.Get()) {
            body->SetEnabled(true);
            body->SetVelocity(velocity);
            body->SetAngularVelocity(spin);
        }
    }
    // Joints after every body is back, so each is built between two live bodies.
    for (RagdollMuscle& m : muscles_) {
        if (CharacterJoint* joint = m.joint.Get()) joint->SetEnabled(true);
    }
}

// --- after the animation --------------------------------------------------------------------

void ActiveRagdoll::OnPostAnimation() {
    if (!isBuilt()) return;
    // Recording reads the animated bones, which mapping then overwrites, so the order cannot be
    // swapped.
    RecordPose();
    MapPose();
}

void ActiveRagdoll::RecordPose() {
    const double now = Time::time();
    const Vector3 rootPosition = transform().position();
    // Dead and Frozen bodies may lie far from the character root, so a root jump does not fetch
    // them.
    const bool jumped = hasPose_ && state == RagdollState::Alive &&
                        Vector3::Distance(rootPosition, lastRootPosition_) > teleportDistance;
    const bool teleport = !hasPose_ || teleportPending_ || jumped;
    const float elapsed = static_cast<float>(now - poseTime_);
    for (size_t i = 0; i < muscles_.size(); ++i) {
        RagdollMuscle& m = muscles_[i];
        Transform* bone = m.target.Get();
        if (!bone) continue;
        // A bone the animation did not write this frame still shows last frame's mapping:
        // put its animated pose back first, so the mapping never feeds on itself.
        if (i < mapped_.size() && mapped_[i].valid &&
            bone->localPosition() == mapped_[i].mappedPosition &&
            bone->localRotation() == mapped_[i].mappedRotation) {
            bone->SetLocalPositionAndRotation(mapped_[i].animatedPosition,
                                              mapped_[i].animatedRotation);
        }
        const Vector3 bonePosition = bone->position();
        const Quaternion boneRotation = bone->rotation();
        const Vector3 position = bonePosition + boneRotation * m.offsetPosition;
        // A jump would read as an enormous speed, 50 m in a 0.02 s frame as 2500 m/s, so teleports
        // and near-zero frame times record no velocity.
        m.targetVelocity = (hasPose_ && !teleport && elapsed > 1e-5f)
                               ? (position - m.targetPosition) / elapsed
                               : Vector3::zero();
        m.targetPosition = position;
        m.targetRotation = (boneRotation * m.offsetRotation).normalized();
        // Kept in world space for MapPose: by the time it blends this bone, the bones above may
        // have moved and taken this one with them.
        m.animatedBonePosition = bonePosition;
        m.animatedBoneRotation = boneRotation;
    }
    poseTime_ = now;
    lastRootPosition_ = rootPosition;
    // Has to be set before Teleport, which otherwise just queues another teleport.
    hasPose_ = true;
    if (teleport) {
        teleportPending_ = false;
        Teleport();
    }
}

void ActiveRagdoll::Teleport() {
    if (!hasPose_) {
        teleportPending_ = true;  // done at the first recorded pose
        return;
    }
    // The hips come first, so even when the other parts hang under them frozen, each part is
    // placed after the one that carries it.
    for (RagdollMuscle& m : muscles_) {
        Transform* part = m.transform.Get();
        if (!part) continue;
        part->SetPositionAndRotation(m.targetPosition, m.targetRotation);
        if (RigidBody* body = m.rigidbody.Get(); body && !body->isKinematic()) {
            body->SetVelocity(Vector3::zero());
            body->SetAngularVelocity(Vector3::zero());
        }
        // Otherwise the next steps would carry the target on at the old speed and pull the resting
        // part after it.
        m.targetVelocity = Vector3::zero();
    }
}

void ActiveRagdoll::MapPose() {
    const float w = Clamp01(mappingWeight);
    mapped_.resize(muscles_.size());
    for (size_t i = 0; i < muscles_.size(); ++i) {
        RagdollMuscle& m = muscles_[i];
        Transform* bone = m.target.Get();
        Transform* part = m.transform.Get();
        // An invalid entry tells RecordPose there is nothing to put back, as at weight 0, where
        // the bone keeps its animated pose.
        mapped_[i].valid = false;
        if (w <= 0 || !bone || !part) continue;
        // Muscles come parents first, so each bone is placed after the bones above it.
        const Quaternion physicalRotation =
            (part->rotation() * Quaternion::Inverse(m.offsetRotation)).normalized();
        // Reverses RecordPose, where a part's position is the bone's position plus its rotation
        // times the offset; the rotation therefore has to be recovered first.
        const Vector3 physicalPosition = part->position() - physicalRotation * m.offsetPosition;
        // Local values do not change when a parent bone is moved, so they are still the animated
        // ones here.
        mapped_[i].animatedPosition = bone->localPosition();
        mapped_[i].animatedRotation = bone->localRotation();
        if (w >= 1) {
            bone->SetPositionAndRotation(physicalPosition, physicalRotation);
        } else {
            bone->SetPositionAndRotation(
                Vector3::Lerp(m.animatedBonePosition, physicalPosition, w),
                Quaternion::Slerp(m.animatedBoneRotation, physicalRotation, w));
        }
        // Read back from the bone rather than computed, because RecordPose tests for exact
        // equality and rounding could make a computed value differ.
        mapped_[i].mappedPosition = bone->localPosition();
        mapped_[i].mappedRotation = bone->localRotation();
        mapped_[i].valid = true;
    }
}

}  // namespace engine
