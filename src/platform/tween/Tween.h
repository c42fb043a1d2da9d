// Tween: the record of one tween or sequence, kept in the TweenManager's pool. Internal to the
// tween library: game code holds TweenHandles, never a Tween.
//
// A record stores its settings, its playback state and its value track: typed getter and
// setter callables with the captured start and end values. Positions are seconds since the
// tween was first advanced, delay included, so that a sequence can put a nested tween at any
// time of its timeline and the same code serves both.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

inline constexpr uint32_t kNoTween = std::numeric_limits<uint32_t>::max();

/// The value a tween drives, with its accessors. A null getter means `start` was given.
template <class T>
struct TweenTrack {
    std::function<T()> get;
    std::function<void(T)> set;
    /// When set, computes the end value at start time (look-at turns to where the point is).
    std::function<T()> endAtStart;
    T start{};
    T end{};
};

/// How a track turns progress into a value.
enum class TweenShape : uint8_t {
    Lerp,   // start to end (quaternions slerp)
    Euler,  // Euler angles: an absolute end is taken the short way round on each axis
    Punch,  // start + a decaying oscillation along `punch`; ends at start
    Shake,  // start + a path of random offsets (`path`); ends at start
};

/// What kind of Object the owner is, found once so the per-update check needs no casts.
enum class TweenOwnerKind : uint8_t { Other, SceneObject, Component, Transform };

class Tween {
public:
    using Track = std::variant<std::monostate, TweenTrack<float>, TweenTrack<Vector2>,
                               TweenTrack<Vector3>, TweenTrack<Quaternion>, TweenTrack<Color>>;

    /// One element of a sequence's timeline: a nested tween or a callback.
    struct Item {
        double time = 0;  // seconds from the start of the timeline
        uint32_t child = kNoTween;
        std::function<void()> callback;
    };

    /// Seconds from the first advance to the end: delay plus all loops (infinity for endless).
    double Span() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return delay + static_cast<double>(duration) * loops;
    }
    bool isNested() const { return parent != kNoTween; }
    /// Whether loop `loop` plays from start to end (Yoyo plays odd loops backwards).
    bool Forward(int loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }

    /// Reads the start values (and the end value where it is computed at start). Runs user
    /// getters, which may throw.
    void Capture();
    /// Sets the value for `eased` progress in loop `loop` (which only Incremental uses). Runs
    /// the user setter, which may throw.
    void Apply(int loop, float eased);
    /// Adds a timeline element, keeping the items sorted; `end` is where the element ends.
    void Place(Item item, double end);
    /// Back to a blank record for reuse; keeps the generation, the epoch and vector capacity.
    void Reset();

    // Identity and lifetime.
    uint32_t generation = 1;
    /// Bumped whenever the record is killed, restarted or completed from outside its own
    /// playback, so that playback interrupted by a callback knows to stop.
    uint32_t epoch = 0;
    bool alive = false;
    uint32_t parent = kNoTween;  // the sequence driving this tween, if any
    ObjectId owner;
    TweenOwnerKind ownerKind = TweenOwnerKind::Other;
    std::string id;

    // Settings.
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    float duration = 0;  // one loop; for sequences, the timeline's length
    UpdateType update = UpdateType::Normal;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool relative = false;

    // Playback.
    double position = 0;  // seconds since the first advance, delay included
    int completedLoops = 0;
    bool advanced = false;  // has been advanced (or nested): timing settings are fixed
    bool started = false;   // start values captured
    bool paused = false;
    bool completed = false;

    // Value.
    Track track;
    TweenShape shape = TweenShape::Lerp;
    Vector3 punch;
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vector3> path;  // shake offsets, first and last zero

    // Sequence.
    bool isSequence = false;
    std::vector<Item> items;  // sorted by time; equal times keep their insertion order
    double lastPlaced = 0;    // where Join puts the next tween
    /// Playhead on the timeline. -inf / +inf: a fresh forward / backward leg, so that the
    /// callbacks at its first point run too.
    double head = -std::numeric_limits<double>::infinity();
    int headLoop = 0;

    // Callbacks.
    std::function<void()> onStart, onStepComplete, onUpdate, onComplete, onKill;
};

}  // namespace engine
