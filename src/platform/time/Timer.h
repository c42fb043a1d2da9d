// Timer: a countdown owned by a component, with a completion callback, an optional per-frame
// callback (seconds elapsed so far), looping and a real-time mode that ignores the time scale.
//
// A timer is a routine of its owner: it counts from the frame after it is registered, once per
// frame after Update, and it ends (callbacks dropped, unfired) when the owner is disabled or
// destroyed. The callbacks live in the routine, not in the handle, so a callback may hold the
// handle without keeping anything alive.
#pragma once

#include <functional>
#include <memory>

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace engine {

class Component;

class Timer {
public:
    /// Counts `duration` seconds (scaled, or real with `useRealTime`) and then calls
    /// `onComplete`; with `isLooped` it starts over and repeats until cancelled. `onUpdate`
    /// gets the seconds elapsed (at most `duration`) every frame before the completion check.
    /// An owner that is not active and enabled runs nothing (logged); the handle reads done.
    static std::shared_ptr<Timer> Register(Component& owner, float duration,
                                           std::function<void()> onComplete,
                                           std::function<void(float)> onUpdate = {},
                                           bool isLooped = false, bool useRealTime = false);

    /// Stops the timer without calling anything more; no effect once it is done.
    void Cancel();

    /// True once the timer will call nothing more: completed (not looped), cancelled, or
    /// ended with its owner.
    bool isDone() const { return done_; }
    bool isCancelled() const { return cancelled_; }
    bool isLooped() const { return looped_; }
    float duration() const { return duration_; }
    /// Seconds counted in the current round, at most duration().
    float GetTimeElapsed() const;
    float GetTimeRemaining() const { return duration_ - GetTimeElapsed(); }

private:
    Timer(float duration, bool isLooped, bool useRealTime)
        : duration_(duration), looped_(isLooped), realTime_(useRealTime) {}
    static Routine Run(std::shared_ptr<Timer> timer, std::function<void()> onComplete,
                       std::function<void(float)> onUpdate);

    Ref<Component> owner_;
    RoutineHandle routine_;
    float duration_;
    float elapsed_ = 0.0f;
    bool looped_;
    bool realTime_;
    bool cancelled_ = false;
    bool done_ = false;
};

}  // namespace engine
