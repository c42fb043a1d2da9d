// TweenHandle: a safe reference to a tween, and the fluent way to configure one.
//
//   flyTween = Tweens::LocalMoveX(t, 3.743f, 0.5f).SetEase(Ease::OutBack).SetId("FistTween");
//
// A handle is a generational id, like Ref<T>: once its tween has been killed or has finished,
// every query reads as inactive and every call does nothing. Handles are cheap to copy and safe
// to keep in component fields. Setters return a copy of the handle, so calls chain.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/Ease.h"

namespace engine {

/// How a tween with several loops goes around: from the start again, back and forth, or on
/// from where the last loop ended.
enum class LoopType { Restart, Yoyo, Incremental };
/// Normal tweens advance once per frame after routines; Fixed ones once per physics step.
enum class UpdateType { Normal, Fixed };

class TweenHandle {
public:
    TweenHandle() = default;

    // Settings. Delay, loops and relative mode are fixed once the tween has started (a later
    // call is logged and ignored); the others may change at any time.
    /// Default OutQuad (Linear for sequences, punches and shakes). `overshoot` shapes Back.
    TweenHandle SetEase(Ease ease, float overshoot = kBackOvershoot) const;
    /// `count` loops (-1: for ever, 0 counts as 1); a loop lasts the tween's duration.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// The end value becomes start + end (rotations: start * end), taken when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    /// Seconds to wait before starting; start values are captured when the delay is over.
    TweenHandle SetDelay(float seconds) const;
    /// An id for TweenManager::Kill / Complete / IsTweening; several tweens may share one.
    TweenHandle SetId(std::string id) const;
    TweenHandle SetUpdate(UpdateType type) const;
    /// Advance with real time (Normal tweens only; Fixed tweens follow the physics clock).
    TweenHandle SetIgnoreTimeScale(bool ignore = true) const;
    /// With false, a finished tween stays (at its end, not playing) until killed or restarted.
    TweenHandle SetAutoKill(bool autoKill) const;

    // Callbacks. Each is owned by the tween and dropped with it; none runs once the owner is
    // destroyed. A callback may create, kill, complete or restart any tween, this one included.
    /// Once, when the delay is over and the start values have been captured.
    TweenHandle OnStart(std::function<void()> fn) const;
    /// After each finished loop.
    TweenHandle OnStepComplete(std::function<void()> fn) const;
    /// After each update, once the value has been set.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    /// When the last loop ends, or when the tween is completed early.
    TweenHandle OnComplete(std::function<void()> fn) const;
    /// When the tween is killed (also after completing); not when its owner was destroyed.
    TweenHandle OnKill(std::function<void()> fn) const;

    // Queries; a dead handle reads as inactive, zero and empty.
    bool IsActive() const;
    /// Active, not paused and not finished.
    bool IsPlaying() const;
    /// Finished and kept alive by SetAutoKill(false).
    bool IsComplete() const;
    /// Seconds played since the delay ended, all loops (or only the current one).
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of one loop, or of all loops (infinity for endless loops); no delay included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    /// The id given with SetId ("" for none or a dead handle).
    std::string id() const;

    // Control. A tween inside a sequence is driven by it: these calls are refused (logged).
    /// With `complete`, jumps to the end value and runs OnComplete first.
    void Kill(bool complete = false) const;
    /// Jumps to the end value (endless loops: the end of the current loop's direction), runs
    /// OnComplete, then dies unless SetAutoKill(false).
    void Complete() const;
    void Pause() const;
    void Play() const;
    /// Back to the captured start values and plays again, delay included. OnStart does not
    /// run again.
    void Restart() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle&) const = default;
    /// Forgets the tween (the tween itself goes on).
    void Reset() { *this = TweenHandle(); }

private:
    friend class TweenManager;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    /// Applies `change` to the tween while it is alive; returns this handle for chaining.
    template <class F>
    TweenHandle Change(F&& change) const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live generation: a default handle is "none"
};

}  // namespace engine
