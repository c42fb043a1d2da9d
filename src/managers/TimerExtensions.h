// TimerExtensions: attaching an engine Timer to a component, the owner it dies with.
#pragma once

#include <functional>

namespace engine {
class Component;
}

class TimerExtensions {
public:
    /// Calls `onComplete` after `duration` seconds (real seconds with `useRealTime`), and
    /// `onUpdate` with the seconds elapsed every frame; `isLooped` repeats it. The timer ends
    /// when `behaviour` is disabled or destroyed.
    static void AttachTimer(engine::Component* behaviour, float duration,
                            std::function<void()> onComplete,
                            std::function<void(float)> onUpdate = {}, bool isLooped = false,
                            bool useRealTime = false);
};
