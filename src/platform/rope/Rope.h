// Rope: a particle rope between two attachments (a web strand tying two enemies, a tether).
//
// The rope is a chain of `particleCount` particles in world space, integrated with Verlet under
// gravity each physics step (FixedUpdate) and pulled back to equal segments of
// restLength / (particleCount - 1) by a few constraint passes. The first and last particles sit
// on the two attachments' targets:
//   Static   the end is pinned to the target's world position; the rope never pulls the target.
//   Dynamic  the end rides on the target's RigidBody (the nearest one up from the target); once
//            the rope is stretched past its rest length, it pulls that body towards the rope
//            with an impulse at the attachment point, like a stiff cord. The pull is sized for
//            the body and everything jointed to it (a ragdoll tied by the hand): the tied part
//            takes what it can without being flung, the jointed bodies share the rest.
// An attachment without a target leaves its end free (it hangs); a rope with neither end held
// does not move until one is.
//
// Lengths: `restLength` is the unstretched length; currentLength() is the sum of the segments
// now. A rope pulled apart by its static ends stretches (currentLength > restLength) — game code
// reads that as "taut". RecomputeRestLength() takes the current length (the straight distance
// between the ends for a rope that has not been simulated yet).
//
// Depends on: Component, Transform, RigidBody / Joint (dynamic ends), Time, Physics (gravity).
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

template <class R>
class RecordBuilder;
template <class T>
class TypeBuilder;
class RigidBody;

enum class RopeAttachmentMode { Static, Dynamic };

/// One end of a rope.
struct RopeAttachment {
    Ref<Transform> target;  ///< Where the end sits; empty: the end hangs free.
    RopeAttachmentMode mode = RopeAttachmentMode::Static;

    static void Describe(RecordBuilder<RopeAttachment>& r);
};

class Rope : public Component {
public:
    static void Describe(TypeBuilder<Rope>& t);

    // Authored.
    /// The two ends: [0] is the first particle, [1] the last. Extra entries are ignored.
    std::vector<RopeAttachment> attachments;
    int particleCount = 16;     ///< At least 2.
    int solverIterations = 8;   ///< Constraint passes per physics step.
    float restLength = 0.0f;    ///< Metres; 0 or less: recomputed at the first step.
    float gravityScale = 1.0f;  ///< Multiplies Physics::gravity() for the particles.
    float damping = 0.02f;      ///< Fraction of particle velocity lost per step (0..1).
    /// Fraction of the stretch a dynamic end closes per step (0..1): 1 is a cord that snaps
    /// the body back at once, small values a bungee.
    float pullStiffness = 0.3f;
    /// Largest speed change a pull gives the attached body in one step, m/s (keeps a light
    /// hand on a heavy ragdoll from being flung).
    float maxPullSpeedChange = 8.0f;

    /// Sets restLength to the current length (straight end distance before the first step).
    void RecomputeRestLength();
    /// Sum of the segments now, in metres.
    float currentLength() const;
    /// currentLength() − restLength, never negative: how far the rope is stretched.
    float stretch() const;
    /// Points end `index` (0 or 1) at `target` (null: free) with `mode`. The end moves to the
    /// new target at the next step; other ends and the rest length are unchanged. An index out
    /// of range is logged and ignored.
    void SetAttachment(int index, Transform* target, RopeAttachmentMode mode);
    /// Lays the particles in a straight line between the ends, at rest.
    void ResetParticles();
    /// Particle positions in world space, first end first. Empty before the first step.
    const std::vector<Vector3>& particles() const { return positions_; }
    /// World position of end `index` (0 or 1): its target's, or its particle's when free.
    Vector3 EndPosition(int index) const;

    /// One simulation step of `seconds` (FixedUpdate calls it with the physics step).
    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct EndState {
        ObjectId bodyTarget;                // the target the cached body was found for
        Ref<RigidBody> body;                // Dynamic ends: the body the end rides on
        float pullMass = 0;                 // kg: the body plus everything jointed to it
        std::vector<Ref<RigidBody>> group;  // the bodies jointed to it (not itself)
        bool hadBody = false;               // the lookup found one (else it is not repeated)
    };
    const RopeAttachment* Attachment(int index) const;
    RigidBody* DynamicBody(int index);
    void PullEnds(float seconds);
    void Unstretch(bool pinnedFirst, bool pinnedLast);

    std::vector<Vector3> positions_;
    std::vector<Vector3> previous_;
    EndState ends_[2];
    bool warnedAttachments_ = false;
};

}  // namespace engine
