// Tween record: start capture and value application for every value type and shape.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

// The value arithmetic a track needs, written once for the vector-like types and once for
// rotations (which compose by multiplication and interpolate along the sphere).
template <class T>
T Interpolate(const T& a, const T& b, float t) {
    return a + (b - a) * t;  // unclamped: Back and Elastic overshoot
}
Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

template <class T>
T Compose(const T& a, const T& b) {
    return a + b;
}
Quaternion Compose(const Quaternion& a, const Quaternion& b) {
    return (a * b).normalized();
}

template <class T>
T Difference(const T& from, const T& to) {
    return to - from;
}
Quaternion Difference(const Quaternion& from, const Quaternion& to) {
    return (Quaternion::Inverse(from) * to).normalized();
}

template <class T>
T Times(const T& delta, int k) {
    return delta * static_cast<float>(k);
}
// The rotation `delta` applied k times, through its angle so that long endless loops stay cheap.
Quaternion Times(const Quaternion& delta, int k) {
    Quaternion q = delta.normalized();
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    Vector3 axis(q.x, q.y, q.z);
    float s = axis.magnitude();
    if (s < 1e-7f) return Quaternion::identity();
    float angleDeg = 2.0f * std::atan2(s, q.w) * Mathf::Rad2Deg;
    return Quaternion::AngleAxis(angleDeg * static_cast<float>(k), axis / s);
}

// Punch and shake offsets are added to positions and scales and turn rotations (as Euler
// degrees in the object's own frame).
Vector3 Offset(const Vector3& start, const Vector3& offset) {
    return start + offset;
}
Quaternion Offset(const Quaternion& start, const Vector3& offset) {
    return (start * Quaternion::Euler(offset)).normalized();
}

// A swing along the punch that decays to nothing: `vibrato` full oscillations, the backswing
// scaled by `elasticity` (0: never passes the start on the other side).
float PunchEnvelope(float f, int vibrato, float elasticity) {
    float s = std::sin(2.0f * Mathf::PI * static_cast<float>(vibrato) * f);
    if (s < 0) s *= elasticity;
    return (1.0f - f) * s;
}

Vector3 PathAt(const std::vector<Vector3>& path, float f) {
    if (path.size() < 2) return Vector3::zero();
    int segments = static_cast<int>(path.size()) - 1;
    float x = f * static_cast<float>(segments);
    int i = std::min(static_cast<int>(x), segments - 1);
    return Vector3::LerpUnclamped(path[i], path[i + 1], x - static_cast<float>(i));
}

}  // namespace

void Tween::Capture() {
    std::visit(
        [&](auto& tr) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(tr)>, std::monostate>) {
                using T = decltype(tr.start);
                if (tr.get) tr.start = tr.get();
                if (tr.endAtStart) {
                    tr.end = tr.endAtStart();
                } else if (shape == TweenShape::Lerp || shape == TweenShape::Euler) {
                    if (relative) {
                        tr.end = Compose(tr.start, tr.end);
                    } else if constexpr (std::is_same_v<T, Vector3>) {
                        if (shape == TweenShape::Euler) {
                            for (int axis = 0; axis < 3; ++axis) {
                                tr.end[axis] = tr.start[axis] +
                                               Mathf::DeltaAngle(tr.start[axis], tr.end[axis]);
                            }
                        }
                    }
                }
            }
        },
        track);
}

void Tween::Apply(int loop, float eased) {
    std::visit(
        [&](auto& tr) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(tr)>, std::monostate>) {
                using T = decltype(tr.start);
                if (!tr.set) return;
                constexpr bool kOffsets =
                    std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion>;
                if constexpr (kOffsets) {
                    if (shape == TweenShape::Punch) {
                        float f = Mathf::Clamp01(eased);
                        tr.set(Offset(tr.start, punch * PunchEnvelope(f, vibrato, elasticity)));
                        return;
                    }
                    if (shape == TweenShape::Shake) {
                        tr.set(Offset(tr.start, PathAt(path, Mathf::Clamp01(eased))));
                        return;
                    }
                }
                if (loopType == LoopType::Incremental && loop > 0) {
                    // Each loop starts where the previous one ended; computed from the loop
                    // index rather than accumulated, so it never drifts.
                    T delta = Difference(tr.start, tr.end);
                    T from = Compose(tr.start, Times(delta, loop));
                    tr.set(Interpolate(from, Compose(from, delta), eased));
                } else {
                    tr.set(Interpolate(tr.start, tr.end, eased));
                }
            }
        },
        track);
}

void Tween::Place(Item item, double end) {
    auto at = std::upper_bound(items.begin(), items.end(), item.time,
                               [](double time, const Item& i) { return time < i.time; });
    lastPlaced = item.time;
    items.insert(at, std::move(item));
    duration = std::max(duration, static_cast<float>(end));
}

void Tween::Reset() {
    alive = false;
    parent = kNoTween;
    owner = {};
    ownerKind = TweenOwnerKind::Other;
    id.clear();
    ease = Ease::OutQuad;
    overshoot = kBackOvershoot;
    loops = 1;
    loopType = LoopType::Restart;
    delay = 0;
    duration = 0;
    update = UpdateType::Normal;
    ignoreTimeScale = false;
    autoKill = true;
    relative = false;
    position = 0;
    completedLoops = 0;
    advanced = false;
    started = false;
    paused = false;
    completed = false;
    track = std::monostate{};
    shape = TweenShape::Lerp;
    punch = {};
    vibrato = 10;
    elasticity = 1;
    path.clear();
    isSequence = false;
    items.clear();
    lastPlaced = 0;
    head = -std::numeric_limits<double>::infinity();
    headLoop = 0;
    onStart = nullptr;
    onStepComplete = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

}  // namespace engine
