// Animator: plays an AnimatorController on a character's bones.
//
// Put it on the character root; authored as
//   { "Animator": { "controller": "Anim/Enemy", "applyRootMotion": false, "speed": 1,
//                   "positionScale": 1 } }
// At Awake (and on Rebind) it finds, among its object's descendants, every bone the
// controller's clips animate and remembers each bone's rest local pose.
//
// Each frame the AnimationSystem calls Evaluate with the scaled frame time (after game Update
// and tweens, before LateUpdate): the playhead advances by time × speed × the state's speed,
// transitions are checked (Any-state first, then the current state's, in file order; a trigger
// is consumed by the transition it fires; an Any-state transition into the current state
// restarts it only when a trigger fires it), the pose is sampled and written to the bones'
// local rotation and position, root motion is applied and the events passed are fired.
//
// Cross-fades blend the outgoing pose into the incoming one over the fade. The outgoing state
// keeps playing while it fades out; a fade started during a fade begins from the blended pose
// of that moment (frozen). Play and a CrossFade of 0 seconds switch at once.
//
// A disabled animator (or one on an inactive object) is not evaluated: the bones keep whatever
// pose they have (physics may own them then). speed 0 freezes the pose and the playhead.
//
// Root motion: the horizontal (x, z) part of the "hips" position keys is the clip's motion.
// With applyRootMotion the frame's delta (× positionScale, turned by the object's rotation)
// moves this object and the hips keep their rest x / z; without it the hips move as keyed.
//
// Events: when the playhead passes an event's time (also across a loop's end; not when jumping
// with Play), every enabled component of this object with a registered operation of that name
// is called with the argument, then the code listeners. Events fire after the pose is written,
// so a handler may call Play, CrossFade or set parameters.
//
// Depends on: AnimatorController, AnimationClip, AnimationSystem, Component, TypeRegistry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"

namespace engine {

class Scene;
template <class T>
class TypeBuilder;

class Animator : public Component {
public:
    static void Describe(TypeBuilder<Animator>& t);
    ~Animator() override;

    /// The state machine; authored as a resource path. Change it with SetController.
    std::shared_ptr<const AnimatorController> controller;
    /// Moves this object by the clip's horizontal hips motion instead of moving the hips.
    bool applyRootMotion = false;
    /// Playback rate; 0 freezes, 1 is normal.
    float speed = 1.0f;
    /// Multiplies position keys (authored in metres for a 1.8 m character): height / 1.8.
    float positionScale = 1.0f;

    /// Replaces the controller, rebinds the bones and starts its default state with default
    /// parameters.
    void SetController(std::shared_ptr<const AnimatorController> newController);
    /// Finds the bones again (after the skeleton was rebuilt) and records their rest pose from
    /// their current local pose.
    void Rebind();

    // Parameters. Unknown names and wrong types log a warning (once per name) and do nothing /
    // read the default.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// Jumps to `state` at once (no fade, no events for the skipped time), at `normalizedTime`.
    /// Unknown states log a warning.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Cross-fades to `state` from its start over `seconds` (≤ 0: at once), starting from the
    /// current pose. Fading to the current state restarts it.
    void CrossFade(std::string_view state, float seconds);

    /// The current state on layer 0 (the destination while a fade runs); "" with no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    /// Playhead of the current state in clip lengths (1 = one pass; grows past 1).
    float normalizedTime() const;
    /// True while a cross-fade runs.
    bool isInTransition() const { return fade_.active; }

    /// Adds a code listener for events, owned by `owner`: dropped once the owner is destroyed.
    void AddEventListener(const Object& owner, std::function<void(const AnimationEvent&)> listener);
    void RemoveAllEventListeners() { listeners_.clear(); }

    /// Plays a lone clip with no controller (tools and previews): binds its bones, loops or
    /// holds as the clip says. Cleared by SetController.
    void PlayClip(std::shared_ptr<const AnimationClip> clip);

    /// Advances by `seconds` of scaled time and writes the pose (the AnimationSystem calls it
    /// for enabled animators; tools may call it directly).
    void Evaluate(float seconds);

    void Awake() override;
    void OnDestroy() override;

private:
    struct Bone {
        Transform* transform = nullptr;
        ObjectId id;
        Quaternion restRotation;
        Vector3 restPosition;
        Quaternion lastRotation;  // what Evaluate wrote last
        Vector3 lastPosition;
        // Scratch of one evaluation: the incoming pose, and the outgoing one (a sampled
        // state's, or the frozen pose a fade-over-a-fade starts from).
        Quaternion toRotation;
        Vector3 toOffset;
        bool toHasOffset = false;
        Quaternion fromRotation;
        Vector3 fromOffset;
        Vector3 fromPosition;
        bool fromHasOffset = false;
    };
    struct Player {
        int state = -1;                  // state index, or the lone clip
        double time = 0;                 // unwrapped seconds into the clip
        std::vector<KeyCursor> cursors;  // one per track of the state's clip
    };
    struct Fade {
        bool active = false;
        bool fromFrozen = false;  // the outgoing pose is Bone::from*, not source_
        float duration = 0;
        float elapsed = 0;
    };
    struct Listener {
        ObjectId owner;
        std::function<void(const AnimationEvent&)> fn;
    };

    const AnimationClip* ClipOf(int state) const;
    int ClipSlot(int state) const;
    int TrackBone(int state, size_t track) const;
    void Bind();
    void ResetParameters();
    void StartState(Player& p, int state, double time);
    void BeginFade(int state, float seconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    bool UsesTrigger(const AnimatorTransition& t) const;
    void CheckTransitions();
    /// Moves the playhead, queues the events passed and returns the horizontal hips travel.
    Vector3 Advance(Player& p, double seconds);
    void SamplePose(Player& p, bool incoming);
    void WritePose();
    void DispatchEvents();
    int ParameterIndex(std::string_view name, AnimatorParameterType a,
                       AnimatorParameterType b) const;
    void RegisterWithScene();
    void UnregisterFromScene();

    std::shared_ptr<const AnimationClip> loneClip_;
    std::vector<Bone> bones_;
    std::vector<int> trackToBone_;  // per clip slot: track index → bone (-1 unbound), flattened
    std::vector<size_t> trackOffset_;  // per clip slot (states, then the lone clip): start above
    std::vector<int> hipsTrack_;       // per clip slot: the hips track with position keys, or -1
    int hipsBone_ = -1;
    std::vector<float> parameters_;
    Player current_;
    Player source_;
    Fade fade_;
    std::vector<const AnimationEvent*> pendingEvents_;
    mutable std::vector<std::string> warnedNames_;  // names already warned about, once each
    std::vector<Listener> listeners_;
    Scene* registeredScene_ = nullptr;
};

}  // namespace engine
