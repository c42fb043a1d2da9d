// Tweens: the starters. Each creates a tween that plays from the next tween update and returns
// its handle for configuration:
//
//   Tweens::LocalMoveX(transform(), 3.743f, 0.5f).SetEase(Ease::OutBack).SetId("FistTween");
//
// Every tween has an owner, an Object (component, scene object or transform): the tween dies
// silently with it, so getters and setters may capture the owner, or what it owns, by
// reference. Transform starters are owned by the transform. Durations are seconds (a negative
// one is logged and counts as 0); start values are read when the tween starts, after its delay.
//
// Render and UI layers build their own tweens on To, with their component as owner:
//
//   TweenHandle FadeTo(CanvasGroup& g, float alpha, float seconds) {
//       return Tweens::To(g, [&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); },
//                         alpha, seconds);
//   }
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;
class Tween;

class Tweens {
public:
    Tweens() = delete;

    // Any value, through a getter (read at start) and a setter (called each update).
    static TweenHandle To(const Object& owner, std::function<float()> getter,
                          std::function<void(float)> setter, float end, float duration);
    static TweenHandle To(const Object& owner, std::function<Vector2()> getter,
                          std::function<void(Vector2)> setter, Vector2 end, float duration);
    static TweenHandle To(const Object& owner, std::function<Vector3()> getter,
                          std::function<void(Vector3)> setter, Vector3 end, float duration);
    /// Rotations slerp, the short way round.
    static TweenHandle To(const Object& owner, std::function<Quaternion()> getter,
                          std::function<void(Quaternion)> setter, Quaternion end, float duration);
    static TweenHandle To(const Object& owner, std::function<Color()> getter,
                          std::function<void(Color)> setter, Color end, float duration);
    /// A number from `from` to `to` handed to `setter`; nothing is read.
    static TweenHandle Float(const Object& owner, float from, float to, float duration,
                             std::function<void(float)> setter);
    /// An empty sequence owned by `owner`; see Sequence.
    static Sequence NewSequence(const Object& owner);

    // Position, world and local; the single-axis forms leave the other axes free.
    static TweenHandle Move(Transform& t, Vector3 end, float duration);
    static TweenHandle MoveX(Transform& t, float end, float duration);
    static TweenHandle MoveY(Transform& t, float end, float duration);
    static TweenHandle MoveZ(Transform& t, float end, float duration);
    static TweenHandle LocalMove(Transform& t, Vector3 end, float duration);
    static TweenHandle LocalMoveX(Transform& t, float end, float duration);
    static TweenHandle LocalMoveY(Transform& t, float end, float duration);
    static TweenHandle LocalMoveZ(Transform& t, float end, float duration);

    /// To world Euler angles (degrees), each axis the short way round; relative angles (and
    /// Incremental loops) turn by the full amount, so {0, 360, 0} spins once.
    static TweenHandle Rotate(Transform& t, Vector3 endEuler, float duration);
    static TweenHandle LocalRotate(Transform& t, Vector3 endEuler, float duration);
    static TweenHandle RotateQuaternion(Transform& t, Quaternion end, float duration);
    static TweenHandle LocalRotateQuaternion(Transform& t, Quaternion end, float duration);
    /// Turns the forward axis towards `worldPoint`, aimed from where the object is at start.
    static TweenHandle LookAt(Transform& t, Vector3 worldPoint, float duration,
                              Vector3 up = Vector3::up());

    // Local scale.
    static TweenHandle Scale(Transform& t, Vector3 end, float duration);
    static TweenHandle Scale(Transform& t, float end, float duration);
    static TweenHandle ScaleX(Transform& t, float end, float duration);
    static TweenHandle ScaleY(Transform& t, float end, float duration);
    static TweenHandle ScaleZ(Transform& t, float end, float duration);

    // Punches swing the local value along `punch` and back, `vibrato` times, decaying to the
    // start. `elasticity` (0..1) scales the swing past the start on the other side. Rotation
    // punches are Euler degrees in the object's own frame. Linear ease by default.
    static TweenHandle PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);
    static TweenHandle PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                  float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                                     float elasticity = 1.0f);

    // Shakes jitter the local value by up to `strength` (per axis), `vibrato` shakes a second,
    // each turning away from the last by 180 degrees give or take `randomness`; `fadeOut`
    // shrinks them to nothing. They end at the start value. The same `seed` gives the same
    // shake; 0 draws the next seed of a sequence that TweenManager::Clear starts over.
    static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1.0f,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true, uint32_t seed = 0);
    static TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true, uint32_t seed = 0);
    /// Strength in Euler degrees.
    static TweenHandle ShakeRotation(Transform& t, float duration, float strength = 90.0f,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true, uint32_t seed = 0);
    static TweenHandle ShakeRotation(Transform& t, float duration, Vector3 strength,
                                     int vibrato = 10, float randomness = 90.0f,
                                     bool fadeOut = true, uint32_t seed = 0);

private:
    static Tween& NewTween(const Object& owner, float duration, TweenHandle& handle);
    template <class Track>
    static TweenHandle StartTrack(const Object& owner, float duration, Track track);
    template <class V>
    static TweenHandle ToValue(const Object& owner, std::function<V()> getter,
                               std::function<void(V)> setter, V end, float duration);
    static TweenHandle Shake(Transform& t, bool rotation, float duration, Vector3 strength,
                             int vibrato, float randomness, bool fadeOut, uint32_t seed);
    static TweenHandle Punch(Transform& t, int what, Vector3 punch, float duration, int vibrato,
                             float elasticity);
};

}  // namespace engine
