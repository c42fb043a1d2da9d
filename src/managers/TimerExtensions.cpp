// TimerExtensions: see TimerExtensions.h.
#include "managers/TimerExtensions.h"

#include <cassert>
#include <utility>

#include "platform/time/Timer.h"

void TimerExtensions::AttachTimer(engine::Component* behaviour, float duration,
                                  std::function<void()> onComplete,
                                  std::function<void(float)> onUpdate, bool isLooped,
                                  bool useRealTime) {
    assert(behaviour && "AttachTimer needs a component");
    // The handle is not kept: the owner's routine keeps the timer running.
    engine::Timer::Register(*behaviour, duration, std::move(onComplete), std::move(onUpdate),
                            isLooped, useRealTime);
}
