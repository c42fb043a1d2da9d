// Timer: the counting routine; see Timer.h.
#include "platform/time/Timer.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

// Marks the timer done however its routine ends: finished, stopped, or freed with its owner.
struct DoneWhenFreed {
    bool* done;
    ~DoneWhenFreed() { *done = true; }
};

}  // namespace

std::shared_ptr<Timer> Timer::Register(Component& owner, float duration,
                                       std::function<void()> onComplete,
                                       std::function<void(float)> onUpdate, bool isLooped,
                                       bool useRealTime) {
    std::shared_ptr<Timer> timer(new Timer(duration, isLooped, useRealTime));
    timer->owner_ = &owner;
    timer->routine_ = owner.StartRoutine(Run(timer, std::move(onComplete), std::move(onUpdate)));
    if (!timer->routine_) timer->done_ = true;  // refused: the routine never started
    return timer;
}

Routine Timer::Run(std::shared_ptr<Timer> timer, std::function<void()> onComplete,
                   std::function<void(float)> onUpdate) {
    DoneWhenFreed guard{&timer->done_};
    while (true) {
        co_await NextFrame();
        if (timer->cancelled_) co_return;
        timer->elapsed_ += timer->realTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (onUpdate) onUpdate(timer->GetTimeElapsed());
        if (timer->cancelled_) co_return;  // cancelled from onUpdate
        if (timer->elapsed_ < timer->duration_) continue;
        if (onComplete) onComplete();
        if (!timer->looped_ || timer->cancelled_) co_return;
        // Keep the overshoot so that a loop keeps its period; a long frame fires once and
        // catches up in the next ones.
        timer->elapsed_ = timer->duration_ > 0 ? timer->elapsed_ - timer->duration_ : 0.0f;
    }
}

void Timer::Cancel() {
    if (done_ || cancelled_) return;
    cancelled_ = true;
    if (Component* owner = owner_.Get()) owner->StopRoutine(routine_);
}

float Timer::GetTimeElapsed() const {
    return std::clamp(elapsed_, 0.0f, std::max(duration_, 0.0f));
}

}  // namespace engine
