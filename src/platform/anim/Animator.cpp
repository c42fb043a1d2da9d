// Animator: state machine, cross-fades, pose writing, root motion and events; see Animator.h.
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/anim/AnimationSystem.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Plays clips on a bone hierarchy, either through a controller's states or as one lone clip.
// Binding resolves each clip track to a bone slot once, so that sampling afterwards works by index
// instead of by name. Each Evaluate moves the playheads, checks transitions, writes the blended
// local pose, moves the object by root motion and then delivers the events that were passed. The
// current and source players, the fade record and the per-bone from/to poses are shared by these
// steps, so their order matters. Changing the controller or clip requires a new binding before the
// next sample.
SILK_COMPONENT(Animator);

namespace {

constexpr const char* kTag = "Anim";
/// The player index standing for the lone clip of PlayClip.
constexpr int kLoneClip = -2;
/// Loop passes looked at in one frame for events and root motion (a tiny looping clip under a
/// long frame would otherwise fire an event dozens of times).
constexpr long kMaxLoopsPerFrame = 4;
/// The bone whose horizontal keyed motion is the clip's root motion.
constexpr std::string_view kHipsBone = "hips";

// Direct children are compared before the search goes deeper, so a child named "hips" wins over a
// "hips" nested under an earlier sibling. Below that level the search is depth first. The starting
// transform itself is not tested, and null means no descendant has the name.
Transform* FindDescendant(Transform& t, std::string_view name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
    }
    for (Transform* child : t.children()) {
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

/// Seconds into a clip for an unwrapped playhead: wrapped when looping, clamped otherwise.
float LocalTime(const AnimationClip& clip, double time) {
    if (!clip.loop) return static_cast<float>(std::clamp(time, 0.0, double(clip.length)));
    // fmod keeps the sign of its input, so a negative playhead needs one length added: with length
    // 1, -0.25 stays -0.25 and becomes 0.75. The arithmetic stays in double until the end because
    // the playhead is not wrapped and keeps growing while a loop plays.
    double t = std::fmod(time, double(clip.length));
    if (t < 0) t += clip.length;
    return static_cast<float>(t);
}

}  // namespace

// Only settings are registered here. The playhead, fade and parameter values are runtime state
// that Awake sets up from the controller or lone clip.
void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::controller);
    t.Field("applyRootMotion", &Animator::applyRootMotion);
    t.Field("speed", &Animator::speed);
    t.Field("positionScale", &Animator::positionScale);
}

// Covers destruction where OnDestroy did not already unregister; when it did, the cleared scene
// pointer makes this call do nothing.
Animator::~Animator() {
    UnregisterFromScene();
}

// Binding comes first because it also reserves the cursor storage that StartState fills. With
// neither a controller nor a lone clip the state is -1, and Evaluate then returns at once.
// Registration comes last, so the pass only gets an animator that is ready to run.
void Animator::Awake() {
    Bind();
    ResetParameters();
    StartState(current_, controller ? controller->defaultState : (loneClip_ ? kLoneClip : -1), 0);
    fade_ = {};
    RegisterWithScene();
}

void Animator::OnDestroy() {
    UnregisterFromScene();
}

void Animator::RegisterWithScene() {
    // The animation pass counts its users, so one animator must enrol only once. An object outside
    // a scene stays unregistered.
    if (registeredScene_) return;
    if (Scene* scene = gameObject().scene()) {
        AnimationSystem::AnimatorAwoke(*scene, *this);
        registeredScene_ = scene;
    }
}

void Animator::UnregisterFromScene() {
    // Each leave lowers the pass's user count, and a second one could remove the pass while other
    // animators still need it. The stored pointer is used rather than the object's present scene,
    // so that leaving matches the scene that was joined.
    if (!registeredScene_) return;
    AnimationSystem::AnimatorDestroyed(*registeredScene_, *this);
    registeredScene_ = nullptr;
}

// --- binding ------------------------------------------------------------------------------

const AnimationClip* Animator::ClipOf(int state) const {
    // Maps a player state to its clip: -2 is the lone clip, 0 and up index the controller's
    // states, and anything else, including -1, gives null. A valid state may also have no clip, so
    // callers must handle null in both cases.
    if (state == kLoneClip) return loneClip_.get();
    if (!controller || state < 0 || state >= static_cast<int>(controller->states.size()))
        return nullptr;
    return controller->states[state].clip.get();
}

// Rebuilds the bone list and the flat track table from all state clips plus the lone clip. The
// clips' entries lie end to end in trackToBone_, and trackOffset_ says where each clip begins.
// With clips of 3 and 5 tracks the offsets are 0 and 3, so track 2 of the second clip is entry 5.
void Animator::Bind() {
    // Bones already bound keep the rest pose recorded when they were first found: by now they
    // may hold an animated pose.
    std::vector<Bone> old = std::move(bones_);
    bones_.clear();
    trackToBone_.clear();
    trackOffset_.clear();
    hipsTrack_.clear();
    hipsBone_ = -1;
    size_t maxTracks = 0;

    const int stateCount = controller ? static_cast<int>(controller->states.size()) : 0;
    auto bindClip = [&](const AnimationClip* clip) {
        // Pushed even for a null clip, so that slot numbers keep matching state numbers.
        trackOffset_.push_back(trackToBone_.size());
        hipsTrack_.push_back(-1);
        if (!clip) return;
        maxTracks = std::max(maxTracks, clip->tracks.size());
        for (const BoneTrack& track : clip->tracks) {
            // Clips usually animate the same bones, so a slot found by an earlier clip is reused.
            // Bones are therefore sampled and written once per frame however many clips name them.
            int slot = -1;
            for (size_t b = 0; b < bones_.size(); ++b) {
                if (bones_[b].transform->gameObject().name() == track.bone) slot = int(b);
            }
            if (slot < 0) {
                Transform* t = FindDescendant(transform(), track.bone);
                if (t) {
                    Bone bone;
                    bone.transform = t;
                    bone.id = t->id();
                    bone.restRotation = t->localRotation();
                    bone.restPosition = t->localPosition();
                    // Matched by object id rather than by address, since the old list may name a
                    // transform that has since been destroyed.
                    for (const Bone& o : old) {
                        if (o.id == bone.id) {
                            bone.restRotation = o.restRotation;
                            bone.restPosition = o.restPosition;
                            break;
                        }
                    }
                    // Seeds the last written pose, so a fade interrupted before this bone is first
                    // written still has a valid pose to freeze.
                    bone.lastRotation = bone.restRotation;
                    bone.lastPosition = bone.restPosition;
                    slot = static_cast<int>(bones_.size());
                    bones_.push_back(bone);
                    if (track.bone == kHipsBone) hipsBone_ = slot;
                }
            }
            // Must run before the push below, while the table size still points at this track's
            // own entry. With an offset of 12 and 14 entries so far, the hips are track 2 of this
            // clip.
            if (slot >= 0 && track.bone == kHipsBone && !track.position.empty())
                hipsTrack_.back() = static_cast<int>(trackToBone_.size() - trackOffset_.back());
            // A track whose bone was not found is stored as -1 instead of being dropped, which
            // keeps track indices aligned with the clip.
            trackToBone_.push_back(slot);
        }
    };
    for (int s = 0; s < stateCount; ++s) bindClip(controller->states[s].clip.get());
    // The lone clip always takes the last slot, even when it is null; ClipSlot relies on this.
    bindClip(loneClip_.get());

    // Both players get room for the largest clip because BeginFade swaps them. StartState can then
    // refill the cursors during play without allocating.
    current_.cursors.reserve(maxTracks);
    source_.cursors.reserve(maxTracks);
    pendingEvents_.reserve(16);
}

// Turns a state into an index for trackOffset_ and hipsTrack_. With three states the slots are 0
// to 2 and the lone clip is slot 3. Returns -1 for no state or one outside the binding.
int Animator::ClipSlot(int state) const {
    const int slot = state == kLoneClip ? static_cast<int>(trackOffset_.size()) - 1 : state;
    return slot >= 0 && slot < static_cast<int>(trackOffset_.size()) ? slot : -1;
}

// Bone slot for a track of the state's clip, or -1 when the state or bone is missing. The track
// index is not checked, so it must be below that clip's track count.
int Animator::TrackBone(int state, size_t track) const {
    const int slot = ClipSlot(state);
    return slot < 0 ? -1 : trackToBone_[trackOffset_[slot] + track];
}

// Refreshes the bindings without restarting playback: states, playheads, parameters and any fade
// are kept.
void Animator::Rebind() {
    Bind();
    // Clips may have changed shape with the controller: restart the cursors.
    current_.cursors.assign(ClipOf(current_.state) ? ClipOf(current_.state)->tracks.size() : 0, {});
    source_.cursors.assign(ClipOf(source_.state) ? ClipOf(source_.state)->tracks.size() : 0, {});
}

// The controller and lone clip exclude each other, so setting one drops the other. Parameters
// return to their defaults, the default state starts at time 0 and a running fade is cut. A null
// controller leaves state -1, which stops evaluation.
void Animator::SetController(std::shared_ptr<const AnimatorController> newController) {
    controller = std::move(newController);
    loneClip_.reset();
    Bind();
    ResetParameters();
    StartState(current_, controller ? controller->defaultState : -1, 0);
    fade_ = {};
}

// Plays one clip without states or parameters. With no controller CheckTransitions does nothing,
// so the clip runs until something replaces it. A null clip stops evaluation.
void Animator::PlayClip(std::shared_ptr<const AnimationClip> clip) {
    loneClip_ = std::move(clip);
    controller.reset();
    Bind();
    parameters_.clear();
    StartState(current_, loneClip_ ? kLoneClip : -1, 0);
    fade_ = {};
}

// Values are stored in the controller's parameter order, so conditions can index both lists with
// the same number.
void Animator::ResetParameters() {
    parameters_.clear();
    if (!controller) return;
    for (const AnimatorParameter& p : controller->parameters) parameters_.push_back(p.defaultValue);
}

// --- parameters ---------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType a,
                             AnimatorParameterType b) const {
    // Looks up a parameter that has one of two accepted types; callers that accept a single type
    // pass it twice. A missing name and a wrong type both give -1, which makes setters do nothing
    // and getters return false or zero. The warning appears once per name, so a call repeated
    // every frame does not flood the log.
    const int i = controller ? controller->FindParameter(name) : -1;
    if (i >= 0 && i < static_cast<int>(parameters_.size()) &&
        (controller->parameters[i].type == a || controller->parameters[i].type == b))
        return i;
    if (std::find(warnedNames_.begin(), warnedNames_.end(), name) == warnedNames_.end()) {
        warnedNames_.emplace_back(name);
        Log::Warning(kTag,
                     gameObject().name() + ": " +
                         (i < 0 ? "no animator parameter \"" : "wrong type for parameter \"") +
                         std::string(name) + "\"");
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    using T = AnimatorParameterType;
    if (int i = ParameterIndex(name, T::Bool, T::Bool); i >= 0)
        parameters_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    using T = AnimatorParameterType;
    // Triggers are readable as bools, although SetBool refuses them. The result is true from
    // SetTrigger until a transition consumes the trigger or ResetTrigger clears it.
    const int i = ParameterIndex(name, T::Bool, T::Trigger);
    return i >= 0 && parameters_[i] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    using T = AnimatorParameterType;
    // All parameters share one float list, so integers are exact only up to 16777216; 16777217
    // reads back as 16777216.
    if (int i = ParameterIndex(name, T::Int, T::Int); i >= 0) parameters_[i] = float(value);
}
int Animator::GetInteger(std::string_view name) const {
    using T = AnimatorParameterType;
    const int i = ParameterIndex(name, T::Int, T::Int);
    return i >= 0 ? static_cast<int>(parameters_[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    using T = AnimatorParameterType;
    if (int i = ParameterIndex(name, T::Float, T::Float); i >= 0) parameters_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    using T = AnimatorParameterType;
    const int i = ParameterIndex(name, T::Float, T::Float);
    return i >= 0 ? parameters_[i] : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    using T = AnimatorParameterType;
    // The trigger stays set across frames until a fired transition that tests it clears it, or
    // ResetTrigger is called.
    if (int i = ParameterIndex(name, T::Trigger, T::Trigger); i >= 0) parameters_[i] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    using T = AnimatorParameterType;
    if (int i = ParameterIndex(name, T::Trigger, T::Trigger); i >= 0) parameters_[i] = 0.0f;
}

// --- states -------------------------------------------------------------------------------

void Animator::StartState(Player& p, int state, double time) {
    p.state = state;
    p.time = time;
    const AnimationClip* clip = ClipOf(state);
    p.cursors.assign(clip ? clip->tracks.size() : 0, KeyCursor{});
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = controller ? controller->FindState(state) : -1;
    if (s < 0) {
        Log::Warning(kTag, gameObject().name() + ": Play: no state \"" + std::string(state) + "\"");
        return;
    }
    const AnimationClip* clip = ClipOf(s);
    StartState(current_, s, clip ? double(normalizedTime) * clip->length : 0.0);
    fade_ = {};
}

void Animator::CrossFade(std::string_view state, float seconds) {
    const int s = controller ? controller->FindState(state) : -1;
    if (s < 0) {
        Log::Warning(kTag,
                     gameObject().name() + ": CrossFade: no state \"" + std::string(state) + "\"");
        return;
    }
    BeginFade(s, seconds);
}

void Animator::BeginFade(int state, float seconds) {
    // Written as a negation so that NaN also takes the instant path. Beyond this point the
    // duration is above zero, which the later divisions by it depend on.
    if (!(seconds > 0)) {
        StartState(current_, state, 0);
        fade_ = {};
        return;
    }
    if (fade_.active) {
        // Interrupting a fade: start from the pose of this moment, held still.
        for (Bone& b : bones_) {
            b.fromRotation = b.lastRotation;
            b.fromPosition = b.lastPosition;
        }
        fade_.fromFrozen = true;
        source_.state = -1;
    } else {
        // The swap hands the outgoing state its playhead and cursors along with its index, so it
        // keeps playing smoothly while it fades out. StartState below then overwrites what landed
        // in current_.
        std::swap(source_, current_);
        fade_.fromFrozen = false;
    }
    StartState(current_, state, 0);
    fade_.active = true;
    fade_.duration = seconds;
    fade_.elapsed = 0;
}

const std::string& Animator::currentStateName() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    if (current_.state == kLoneClip && loneClip_) return loneClip_->name;
    if (!controller || current_.state < 0) return kNone;
    return controller->states[current_.state].name;
}

// Counts whole passes as well: 2.5 means halfway through the third pass of a loop. A clip that
// does not loop also goes beyond 1 once it has ended. A state without a clip reports 0.
float Animator::normalizedTime() const {
    const AnimationClip* clip = ClipOf(current_.state);
    return clip ? static_cast<float>(current_.time / clip->length) : 0.0f;
}

// --- transitions --------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold, and an empty list passes, which leaves the decision to the exit
    // time alone.
    for (const AnimatorCondition& c : t.conditions) {
        const float v = parameters_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.value;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.value;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.value;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::UsesTrigger(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger) return true;
    }
    return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    // Without an exit time the transition may leave at once. A state with no clip counts as time
    // 0, so a positive exit time is not reached there.
    if (!t.hasExitTime) return true;
    const AnimationClip* clip = ClipOf(current_.state);
    const double nt = clip ? current_.time / clip->length : 0.0;
    // A looping state with an exit time below one pass may leave on every pass.
    if (clip && clip->loop && t.exitTime < 1) return nt - std::floor(nt) >= t.exitTime;
    return nt >= t.exitTime;
}

void Animator::CheckTransitions() {
    if (!controller || current_.state < 0) return;
    const AnimatorTransition* fired = nullptr;
    // Any-state transitions first; they may interrupt a running fade. One leading to the
    // current state restarts it only when a trigger fires it (the trigger is consumed, so that
    // happens once); a bool that stays true must not restart the state every frame. A state's
    // own transitions wait for its fade-in to finish.
    for (const AnimatorTransition& t : controller->transitions) {
        if (t.from != AnimatorTransition::kAny) continue;
        if (t.to == current_.state && !UsesTrigger(t)) continue;
        // List order is priority: the first match wins, and at most one transition fires per call.
        if (ConditionsHold(t) && ExitTimeReached(t)) {
            fired = &t;
            break;
        }
    }
    if (!fired && !fade_.active) {
        for (const AnimatorTransition& t : controller->transitions) {
            if (t.from != current_.state) continue;
            if (ConditionsHold(t) && ExitTimeReached(t)) {
                fired = &t;
                break;
            }
        }
    }
    if (!fired) return;
    // Only triggers named by the fired transition are consumed. Others stay set and can fire a
    // later transition.
    for (const AnimatorCondition& c : fired->conditions) {
        if (controller->parameters[c.parameter].type == AnimatorParameterType::Trigger)
            parameters_[c.parameter] = 0;
    }
    BeginFade(fired->to, fired->duration);
}

// --- evaluation ---------------------------------------------------------------------------

Vector3 Animator::Advance(Player& p, double seconds) {
    // Moves one playhead, queues the events it passed and returns the horizontal hips travel in
    // unscaled clip units. The stored time is neither wrapped nor clamped, which lets later code
    // count passes and detect the end of a clip. A zero or negative step still changes the time
    // but yields no events or motion.
    const double t0 = p.time;
    const double t1 = t0 + seconds;
    p.time = t1;
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip || !(seconds > 0)) return {};
    const double len = clip->length;

    // Events in [t0, t1): each fires once per pass over it.
    if (!clip->events.empty()) {
        // The interval includes its start and excludes its end, so an event exactly on a frame
        // boundary fires in the next frame and not in both. Since the playhead runs past the end,
        // an event at the clip's full length can still fire.
        if (!clip->loop) {
            for (const AnimationEvent& e : clip->events) {
                if (t0 <= e.time && e.time < t1) pendingEvents_.push_back(&e);
            }
        } else {
            const long first = static_cast<long>(std::floor(t0 / len));
            const long last =
                std::min(static_cast<long>(std::floor(t1 / len)), first + kMaxLoopsPerFrame);
            // Each pass shifts the event times by whole lengths. With length 1, an event at 0.5
            // and a step from 0.75 to 1.75, pass 0 gives 0.5, which is outside, and pass 1 gives
            // 1.5, which fires.
            for (long k = first; k <= last; ++k) {
                for (const AnimationEvent& e : clip->events) {
                    const double at = k * len + e.time;
                    if (t0 <= at && at < t1) pendingEvents_.push_back(&e);
                }
            }
        }
    }

    // Root motion: the horizontal travel of the hips keys over [t0, t1].
    const int slot = ClipSlot(p.state);
    const int hipsTrack = slot >= 0 ? hipsTrack_[slot] : -1;
    if (hipsTrack < 0) return {};
    auto at = [&](double local) {
        return clip->SampleTrackAt(size_t(hipsTrack), static_cast<float>(local)).offset;
    };
    Vector3 d;
    if (!clip->loop) {
        // Clamping both ends makes the travel zero once the clip has finished, so the object stops
        // there.
        d = at(std::min(t1, len)) - at(std::clamp(t0, 0.0, len));
    } else {
        const double k0 = std::floor(t0 / len), k1 = std::floor(t1 / len);
        const double l0 = t0 - k0 * len, l1 = t1 - k1 * len;
        const double passes = std::min(k1 - k0, double(kMaxLoopsPerFrame));
        if (passes <= 0) {
            d = at(l1) - at(l0);
        } else {
            // A step across the loop point is split, since subtracting the two samples directly
            // would count the jump back to the start as motion. From 0.75 to 2.25 with length 1
            // there are two crossings: the piece from 0.75 to 1, one whole pass, and the piece
            // from 0 to 0.25. SampleTrackAt is needed because it reads the clip's end as the end.
            const Vector3 whole = at(len) - at(0);
            d = (at(len) - at(l0)) + whole * static_cast<float>(passes - 1) + (at(l1) - at(0));
        }
    }
    // Vertical hips motion stays in the pose, so a bobbing walk does not lift the object.
    return {d.x, 0, d.z};
}

// Fills each bone's "to" pose when `into` is true, otherwise its "from" pose. All bones are first
// set to rest, so a bone the clip does not track returns to rest instead of keeping a value from
// another clip.
void Animator::SamplePose(Player& p, bool into) {
    for (Bone& b : bones_) {
        (into ? b.toRotation : b.fromRotation) = b.restRotation;
        (into ? b.toOffset : b.fromOffset) = Vector3();
        (into ? b.toHasOffset : b.fromHasOffset) = false;
    }
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip) return;
    const float local = LocalTime(*clip, p.time);
    std::vector<KeyCursor>& cursors = p.cursors;
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const int slot = TrackBone(p.state, i);
        if (slot < 0) continue;
        Bone& b = bones_[slot];
        const BoneSample s =
            clip->SampleTrackAt(i, local, i < cursors.size() ? &cursors[i] : nullptr);
        if (s.hasRotation) (into ? b.toRotation : b.fromRotation) = s.rotation;
        if (s.hasPosition) {
            (into ? b.toOffset : b.fromOffset) = s.offset;
            (into ? b.toHasOffset : b.fromHasOffset) = true;
        }
    }
}

// Blends the sampled poses and writes them to the transforms. At weight 0 the source shows alone
// and at 1 the target does; a fade begun earlier in the same Evaluate therefore still shows the
// old pose.
void Animator::WritePose() {
    if (bones_.empty()) return;
    SamplePose(current_, true);
    const bool blending = fade_.active;
    const float w = blending ? Mathf::Clamp01(fade_.elapsed / fade_.duration) : 1.0f;
    // A frozen fade must skip this, because sampling would overwrite the held pose that BeginFade
    // stored in the same fields.
    if (blending && !fade_.fromFrozen) SamplePose(source_, false);

    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        // The stored pointer is only compared until the id lookup confirms that the object still
        // exists.
        if (Object::Find(b.id) != b.transform) continue;  // the bone was destroyed
        Vector3 offset = b.toOffset;
        bool hasOffset = b.toHasOffset;
        Quaternion rotation = b.toRotation;
        Vector3 position;
        if (blending && fade_.fromFrozen) {
            // The held pose contains finished local positions, already scaled and added to rest,
            // so it blends with a finished target position and not with a raw offset.
            rotation = Quaternion::Slerp(b.fromRotation, rotation, w);
            const Vector3 to = b.restPosition + offset * positionScale;
            position = Vector3::Lerp(b.fromPosition, to, w);
            hasOffset = false;  // already in `position`
        } else {
            if (blending) {
                rotation = Quaternion::Slerp(b.fromRotation, rotation, w);
                offset = Vector3::Lerp(b.fromOffset, offset, w);
                // One side having an offset is enough. If the source has 0.04 and the target none,
                // weight 0.25 gives 0.03, which must still be applied or the bone would snap to
                // rest as the fade begins.
                hasOffset = hasOffset || b.fromHasOffset;
            }
            position = hasOffset ? b.restPosition + offset * positionScale : b.restPosition;
        }
        if (applyRootMotion && static_cast<int>(i) == hipsBone_) {
            // The object carries the horizontal travel; the hips only bob and sway.
            position.x = b.restPosition.x;
            position.z = b.restPosition.z;
        }
        // Remembers exactly what is written, after root motion has been taken out, so an
        // interrupted fade starts from the pose on screen.
        b.lastRotation = rotation;
        b.lastPosition = position;
        b.transform->SetLocalPositionAndRotation(position, rotation);
    }
}

// Runs one frame. Both playheads move before transitions are checked, so exit times see this
// frame's time, and the root motion belongs to the states that were playing before any switch.
void Animator::Evaluate(float seconds) {
    if (current_.state == -1) return;
    const double dt = double(seconds) * speed;
    pendingEvents_.clear();

    const float curSpeed =
        controller && current_.state >= 0 ? controller->states[current_.state].speed : 1.0f;
    const Vector3 curDelta = Advance(current_, dt * curSpeed);
    Vector3 delta = curDelta;
    if (fade_.active) {
        Vector3 srcDelta;
        if (!fade_.fromFrozen) {
            const float srcSpeed =
                controller && source_.state >= 0 ? controller->states[source_.state].speed : 1.0f;
            // The outgoing state keeps its own speed and also queues its events during the fade. A
            // frozen source has no playhead, so it adds neither travel nor events.
            srcDelta = Advance(source_, dt * srcSpeed);
        }
        // The fade follows the animator's speed but not the state's, and a negative step does not
        // run it backwards. With a duration of 0.2, a first step of 0.1 gives weight 0.5.
        fade_.elapsed += static_cast<float>(std::max(0.0, dt));
        const float w = Mathf::Clamp01(fade_.elapsed / fade_.duration);
        delta = Vector3::Lerp(srcDelta, curDelta, w);
        // Ends the fade after its weight was used for root motion and before CheckTransitions, so
        // the state's own transitions can fire in this same frame.
        if (fade_.elapsed >= fade_.duration) fade_ = {};
    }

    CheckTransitions();
    WritePose();

    if (applyRootMotion && hipsBone_ >= 0 && (delta.x != 0 || delta.z != 0)) {
        Transform& self = transform();
        // The clip's travel is in the object's own frame, so it is scaled like the bone offsets
        // and turned by the object's rotation before being added to its world position.
        self.SetPosition(self.position() + self.rotation() * (delta * positionScale));
    }
    // Events go last, so handlers see the finished pose and position. A parameter they set is
    // tested at the next Evaluate.
    DispatchEvents();
}

// --- events -------------------------------------------------------------------------------

void Animator::AddEventListener(const Object& owner,
                                std::function<void(const AnimationEvent&)> listener) {
    // Keeps the owner's id and not its address, so a destroyed owner can be detected before its
    // listener is called.
    listeners_.push_back({owner.id(), std::move(listener)});
}

void Animator::DispatchEvents() {
    // Delivers each event to every enabled component that has an operation of that name, then to
    // the listeners whose owner still exists. An exception is logged and does not stop the other
    // receivers.
    if (pendingEvents_.empty()) return;
    // Handlers may swap the controller; keep the clips the pending events live in.
    const std::shared_ptr<const AnimatorController> keepController = controller;
    const std::shared_ptr<const AnimationClip> keepClip = loneClip_;
    for (size_t n = 0; n < pendingEvents_.size(); ++n) {
        const AnimationEvent& e = *pendingEvents_[n];
        bool received = false;
        // By index, with the count read each time: a handler may add components.
        SceneObject& self = gameObject();
        for (int k = 0; k < self.componentCount(); ++k) {
            Component* c = self.componentAt(k);
            if (!c->isActiveAndEnabled()) continue;
            const TypeInfo* type = c->type();
            const OperationInfo* op = type ? type->FindOperation(e.function) : nullptr;
            if (!op) continue;
            received = true;
            try {
                op->invoke(*c, e.argument);
            } catch (const std::exception& ex) {
                Log::Error(kTag, gameObject().name() + ": event " + e.function + " on " +
                                     c->typeName() + " threw: " + ex.what());
            } catch (...) {
                Log::Error(kTag, gameObject().name() + ": event " + e.function + " on " +
                                     c->typeName() + " threw");
            }
        }
        for (size_t i = 0; i < listeners_.size(); ++i) {
            if (!Object::Find(listeners_[i].owner)) continue;
            received = true;
            // A copy: the listener may add listeners, which can move the list.
            const std::function<void(const AnimationEvent&)> fn = listeners_[i].fn;
            try {
                fn(e);
            } catch (const std::exception& ex) {
                Log::Error(kTag, gameObject().name() + ": event listener for " + e.function +
                                     " threw: " + ex.what());
            } catch (...) {
                Log::Error(kTag,
                           gameObject().name() + ": event listener for " + e.function + " threw");
            }
        }
        // Shares the once-per-name list with the parameter warnings, so a name already reported
        // there is not reported again here.
        if (!received &&
            std::find(warnedNames_.begin(), warnedNames_.end(), e.function) == warnedNames_.end()) {
            warnedNames_.push_back(e.function);
            Log::Warning(
                kTag, gameObject().name() + ": animation event " + e.function + " has no receiver");
        }
    }
    // Dead listeners are removed only after the loops, so the indices stay valid while handlers
    // run.
    std::erase_if(listeners_, [](const Listener& l) { return !Object::Find(l.owner); });
    pendingEvents_.clear();
}

}  // namespace engine
