// Tweens: the starters, and the deterministic shake paths.
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// Creates tweens for transforms and for values read and written through the caller's functions.
// Starters get their record from NewTween, which takes it out of TweenManager's pool and fills the
// handle given back to the caller. The record then receives a track (functions that read and write
// a value, with a start and an end), and Euler rotations, punches and shakes also set a shape. No
// getter or setter runs here: the manager captures the start value once any delay is over, so
// settings can still be chained onto the handle. A shake's whole path is computed at creation from
// its seed.
constexpr const char* kTag = "Tween";

// Transform accessors as plain functions, so that an axis track captures only the transform.
Vector3 ReadPosition(const Transform& t) {
    return t.position();
}
void WritePosition(Transform& t, const Vector3& v) {
    t.SetPosition(v);
}
Vector3 ReadLocalPosition(const Transform& t) {
    return t.localPosition();
}
void WriteLocalPosition(Transform& t, const Vector3& v) {
    t.SetLocalPosition(v);
}
Vector3 ReadLocalScale(const Transform& t) {
    return t.localScale();
}
void WriteLocalScale(Transform& t, const Vector3& v) {
    t.SetLocalScale(v);
}

using Read = Vector3 (*)(const Transform&);
using Write = void (*)(Transform&, const Vector3&);

// The accessors are template arguments, so the lambdas hold nothing but the transform pointer.
// That raw pointer relies on the starter passing the same transform as the tween's owner: the
// manager checks that the owner is alive before it plays the tween. The empty start is a
// placeholder until capture.
template <Read R, Write W>
TweenTrack<Vector3> VectorTrack(Transform& t, const Vector3& end) {
    Transform* p = &t;
    return {[p] { return R(*p); }, [p](Vector3 v) { W(*p, v); }, nullptr, {}, end};
}

// Tracks one component (0 is x, 1 is y, 2 is z) as a float. Tweens on different axes of one
// transform can therefore run together, where two whole-vector tracks would overwrite each other.
template <Read R, Write W, int Axis>
TweenTrack<float> AxisTrack(Transform& t, float end) {
    Transform* p = &t;
    return {[p] { return R(*p)[Axis]; },
            [p](float x) {
                // The vector is read again on every write, so the other two axes keep whatever
                // value they have at that moment instead of the one they had when the tween
                // started.
                Vector3 v = R(*p);
                v[Axis] = x;
                W(*p, v);
            },
            nullptr, 0.0f, end};
}

// A small, fast generator; the same seed always gives the same shake.
class ShakeRandom {
public:
    // The shifts and XORs in Next01 turn a state of zero into zero again, so a zero seed would
    // give the same number for ever; a fixed non-zero constant replaces it.
    explicit ShakeRandom(uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}
    // One xorshift step, then the top 24 bits scaled by 1/2^24. A float holds 24 bits exactly, so
    // the result stays below 1: the largest is 16777215 / 16777216. Keeping all 32 bits could
    // round up to 1.
    float Next01() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }
    // A uniform height z and a uniform angle around the axis spread directions evenly over the
    // sphere. It uses two draws, z first; changing their number or order changes the shake that
    // each seed gives.
    Vector3 UnitVector() {
        float z = Range(-1.0f, 1.0f);
        float a = Range(0.0f, 2.0f * Mathf::PI);
        // Rounding could push 1 - z * z slightly below zero near the poles, and the square root
        // would then be NaN; the max prevents that.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }

private:
    uint32_t state_;
};

// Offsets at evenly spaced times: zero, then shakes that each turn back from the previous one
// by 180 degrees give or take `randomness`, then zero again.
void BuildShakePath(std::vector<Vector3>& path, float duration, Vector3 strength, int vibrato,
                    float randomness, bool fadeOut, uint32_t seed) {
    ShakeRandom random(seed);
    // The number of segments is shakes per second times seconds, rounded. A vibrato of 10 over 0.5
    // s gives 5 segments and 6 points, of which points 1 to 4 are shakes. The minimum of 2 leaves
    // one shake between the two zero ends even for a duration of 0.
    const int segments = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    // With at most 180 the turn below stays between 0 and 360 degrees: 0 flips the direction
    // exactly, 180 allows any turn.
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    path.assign(static_cast<size_t>(segments) + 1, Vector3::zero());
    Vector3 direction = random.UnitVector();
    // Starts at 1 and stops before `segments`, so the first and last points keep the zero from
    // assign and the shake begins and ends without an offset.
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // The turn needs an axis at right angles to the current direction: only then does a
            // turn of 180 degrees give the exact opposite. A random vector parallel to the
            // direction leaves no axis after projection, and the cross product with up stands in.
            Vector3 axis = Vector3::ProjectOnPlane(random.UnitVector(), direction).normalized();
            if (axis.sqrMagnitude() == 0.0f) axis = Vector3::Cross(direction, Vector3::up());
            float turn = 180.0f + random.Range(-randomness, randomness);
            // Normalized on each step so that rounding errors do not build up along the path and
            // change the strength of later shakes.
            direction = (Quaternion::AngleAxis(turn, axis) * direction).normalized();
        }
        // The fade falls evenly with the index and already applies to the first shake: with 5
        // segments the factors are 0.8, 0.6, 0.4 and 0.2.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / segments : 1.0f;
        path[static_cast<size_t>(i)] = Vector3::Scale(direction, strength) * fade;
    }
}

}  // namespace

// Returns the record for the starter to fill and sets `handle` for the caller. The reference
// survives growth of the pool, which holds its records by pointer. A new tween is not advanced by
// a pass already running, so the starter can finish filling it first.
Tween& Tweens::NewTween(const Object& owner, float duration, TweenHandle& handle) {
    TweenManager& m = TweenManager::Get();
    handle = m.Create(owner);
    Tween& t = m.At(m.IndexOf(handle));
    // Written as a negated comparison so that NaN is caught along with negative values. The tween
    // is still created, with a duration of 0, so the caller gets a live handle and the tween
    // reaches its end on its first advance after any delay.
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        Log::Error(kTag, "a tween needs a finite duration >= 0 seconds; it takes none");
        duration = 0.0f;
    }
    t.duration = duration;
    return t;
}

// --- any value ----------------------------------------------------------------------------

template <class Track>
TweenHandle Tweens::StartTrack(const Object& owner, float duration, Track track) {
    TweenHandle h;
    NewTween(owner, duration, h).track = std::move(track);
    return h;
}

// The common body of the To overloads. `V{}` only fills the start slot: the getter supplies the
// real start at capture, so changes made to the value during a delay are taken into account.
template <class V>
TweenHandle Tweens::ToValue(const Object& owner, std::function<V()> getter,
                            std::function<void(V)> setter, V end, float duration) {
    return StartTrack(owner, duration,
                      TweenTrack<V>{std::move(getter), std::move(setter), nullptr, V{}, end});
}

TweenHandle Tweens::To(const Object& owner, std::function<float()> getter,
                       std::function<void(float)> setter, float end, float duration) {
    return ToValue(owner, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(const Object& owner, std::function<Vector2()> getter,
                       std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return ToValue(owner, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(const Object& owner, std::function<Vector3()> getter,
                       std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return ToValue(owner, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(const Object& owner, std::function<Quaternion()> getter,
                       std::function<void(Quaternion)> setter, Quaternion end, float duration) {
    return ToValue(owner, std::move(getter), std::move(setter), end, duration);
}

TweenHandle Tweens::To(const Object& owner, std::function<Color()> getter,
                       std::function<void(Color)> setter, Color end, float duration) {
    return ToValue(owner, std::move(getter), std::move(setter), end, duration);
}

// Has no getter: the start is the given `from`, so the caller needs no variable that can be read
// back.
TweenHandle Tweens::Float(const Object& owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
    TweenHandle h;
    NewTween(owner, duration, h).track =
        TweenTrack<float>{nullptr, std::move(setter), nullptr, from, to};
    return h;
}

Sequence Tweens::NewSequence(const Object& owner) {
    TweenHandle h;
    // A sequence starts with no length; the manager passes the end time of each tween to it as
    // that tween is placed.
    Tween& t = NewTween(owner, 0.0f, h);
    t.isSequence = true;
    // The manager applies a sequence's ease to its playhead, so any other curve would warp the
    // timing of everything on the timeline.
    t.ease = Ease::Linear;
    return Sequence(h);
}

// --- position -----------------------------------------------------------------------------

TweenHandle Tweens::Move(Transform& t, Vector3 end, float duration) {
    return StartTrack(t, duration, VectorTrack<ReadPosition, WritePosition>(t, end));
}

TweenHandle Tweens::MoveX(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadPosition, WritePosition, 0>(t, end));
}

TweenHandle Tweens::MoveY(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadPosition, WritePosition, 1>(t, end));
}

TweenHandle Tweens::MoveZ(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadPosition, WritePosition, 2>(t, end));
}

TweenHandle Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return StartTrack(t, duration, VectorTrack<ReadLocalPosition, WriteLocalPosition>(t, end));
}

TweenHandle Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalPosition, WriteLocalPosition, 0>(t, end));
}

TweenHandle Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalPosition, WriteLocalPosition, 1>(t, end));
}

TweenHandle Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalPosition, WriteLocalPosition, 2>(t, end));
}

// --- rotation -----------------------------------------------------------------------------

TweenHandle Tweens::Rotate(Transform& t, Vector3 endEuler, float duration) {
    TweenHandle h;
    Tween& tween = NewTween(t, duration, h);
    Transform* p = &t;
    tween.track = TweenTrack<Vector3>{[p] { return p->eulerAngles(); },
                                      [p](Vector3 e) { p->SetEulerAngles(e); },
                                      nullptr,
                                      {},
                                      endEuler};
    // The track holds a Vector3, just as a position track does; the shape is what marks these
    // values as angles.
    tween.shape = TweenShape::Euler;
    return h;
}

TweenHandle Tweens::LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    TweenHandle h;
    Tween& tween = NewTween(t, duration, h);
    Transform* p = &t;
    tween.track = TweenTrack<Vector3>{[p] { return p->localEulerAngles(); },
                                      [p](Vector3 e) { p->SetLocalEulerAngles(e); },
                                      nullptr,
                                      {},
                                      endEuler};
    tween.shape = TweenShape::Euler;
    return h;
}

// Works on quaternions from start to end, so it needs no Euler shape and the rotation is not
// converted to angles on the way.
TweenHandle Tweens::RotateQuaternion(Transform& t, Quaternion end, float duration) {
    TweenHandle h;
    Transform* p = &t;
    NewTween(t, duration, h).track = TweenTrack<Quaternion>{
        [p] { return p->rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, nullptr, {}, end};
    return h;
}

TweenHandle Tweens::LocalRotateQuaternion(Transform& t, Quaternion end, float duration) {
    TweenHandle h;
    Transform* p = &t;
    NewTween(t, duration, h).track =
        TweenTrack<Quaternion>{[p] { return p->localRotation(); },
                               [p](Quaternion q) { p->SetLocalRotation(q); },
                               nullptr,
                               {},
                               end};
    return h;
}

// The end is given as a function instead of a value, so the rotation is worked out from where the
// transform stands when that function is called, not where it stood at creation. `worldPoint` is
// copied: a target that moves later is not followed.
TweenHandle Tweens::LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up) {
    TweenHandle h;
    Transform* p = &t;
    NewTween(t, duration, h).track =
        TweenTrack<Quaternion>{[p] { return p->rotation(); },
                               [p](Quaternion q) { p->SetRotation(q); },
                               [p, worldPoint, up] {
                                   // The check below compares squared length, so 1e-12 means a
                                   // distance of one millionth of a unit.
                                   Vector3 direction = worldPoint - p->position();
                                   // Standing on the point: no direction to face, so stay as it is.
                                   if (direction.sqrMagnitude() < 1e-12f) return p->rotation();
                                   return Quaternion::LookRotation(direction, up);
                               },
                               {},
                               {}};
    return h;
}

// --- scale --------------------------------------------------------------------------------

TweenHandle Tweens::Scale(Transform& t, Vector3 end, float duration) {
    return StartTrack(t, duration, VectorTrack<ReadLocalScale, WriteLocalScale>(t, end));
}

// All three axes end at the same value, so proportions are not kept: an object at (1, 2, 1) scaled
// to 3 ends at (3, 3, 3).
TweenHandle Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3(end, end, end), duration);
}

TweenHandle Tweens::ScaleX(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalScale, WriteLocalScale, 0>(t, end));
}

TweenHandle Tweens::ScaleY(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalScale, WriteLocalScale, 1>(t, end));
}

TweenHandle Tweens::ScaleZ(Transform& t, float end, float duration) {
    return StartTrack(t, duration, AxisTrack<ReadLocalScale, WriteLocalScale, 2>(t, end));
}

// --- punch and shake ----------------------------------------------------------------------

namespace {
// Punch takes this as a plain int, which lets the enum stay local to this file. Any value other
// than rotation or scale is treated as position.
enum PunchTarget { kPunchPosition, kPunchScale, kPunchRotation };
}  // namespace

TweenHandle Tweens::Punch(Transform& t, int what, Vector3 punch, float duration, int vibrato,
                          float elasticity) {
    TweenHandle h;
    Tween& tween = NewTween(t, duration, h);
    Transform* p = &t;
    // Rotation needs a quaternion track while scale and position use vectors. In all three cases
    // the end is left empty, because the motion is described by the punch fields set below.
    if (what == kPunchRotation) {
        tween.track = TweenTrack<Quaternion>{[p] { return p->localRotation(); },
                                             [p](Quaternion q) { p->SetLocalRotation(q); },
                                             nullptr,
                                             {},
                                             {}};
    } else if (what == kPunchScale) {
        tween.track = VectorTrack<ReadLocalScale, WriteLocalScale>(t, {});
    } else {
        tween.track = VectorTrack<ReadLocalPosition, WriteLocalPosition>(t, {});
    }
    tween.shape = TweenShape::Punch;
    tween.ease = Ease::Linear;  // the swing has its own decay
    tween.punch = punch;
    // Zero or negative counts become 1, so there is at least one swing.
    tween.vibrato = std::max(1, vibrato);
    tween.elasticity = Mathf::Clamp01(elasticity);
    return h;
}

TweenHandle Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    return Punch(t, kPunchPosition, punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    return Punch(t, kPunchScale, punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
    return Punch(t, kPunchRotation, punch, duration, vibrato, elasticity);
}

TweenHandle Tweens::Shake(Transform& t, bool rotation, float duration, Vector3 strength,
                          int vibrato, float randomness, bool fadeOut, uint32_t seed) {
    TweenHandle h;
    Tween& tween = NewTween(t, duration, h);
    Transform* p = &t;
    if (rotation) {
        tween.track = TweenTrack<Quaternion>{[p] { return p->localRotation(); },
                                             [p](Quaternion q) { p->SetLocalRotation(q); },
                                             nullptr,
                                             {},
                                             {}};
    } else {
        tween.track = VectorTrack<ReadLocalPosition, WriteLocalPosition>(t, {});
    }
    tween.shape = TweenShape::Shake;
    tween.ease = Ease::Linear;  // the shakes are evenly spaced in time
    // Seed 0 asks for the next one from the manager's counter. Such shakes repeat between runs
    // only if they are created in the same order after TweenManager::Clear, which resets the
    // counter. An explicit seed leaves the counter alone.
    if (seed == 0) seed = TweenManager::Get().NextSeed();
    // Takes the duration from the tween, not from the parameter: NewTween may have replaced an
    // invalid one with 0, and an infinite or NaN value must not reach the segment count.
    BuildShakePath(tween.path, tween.duration, strength, std::max(1, vibrato), randomness, fadeOut,
                   seed);
    return h;
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut, uint32_t seed) {
    return Shake(t, false, duration, {strength, strength, strength}, vibrato, randomness, fadeOut,
                 seed);
}

TweenHandle Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut, uint32_t seed) {
    return Shake(t, false, duration, strength, vibrato, randomness, fadeOut, seed);
}

// With equal arguments and the same non-zero seed this builds the same path as ShakePosition; only
// the property it is applied to differs.
TweenHandle Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut, uint32_t seed) {
    return Shake(t, true, duration, {strength, strength, strength}, vibrato, randomness, fadeOut,
                 seed);
}

TweenHandle Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                                  float randomness, bool fadeOut, uint32_t seed) {
    return Shake(t, true, duration, strength, vibrato, randomness, fadeOut, seed);
}

}  // namespace engine
