// DelayEventHandler: the one pending handler-based delay of a scene object (added on demand by
// DelayExtend::Delay). Each frame it counts its timer down by the scaled frame time and calls
// its handler once when the timer runs out. A new Delay replaces the pending one; a timer <= 0
// never fires. Once added it stays on its object.
#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// What a delay runs when its time is over.
using OnTimeOverEventHandler = std::function<void()>;

class DelayEventHandler : public engine::Component {
public:
    /// Runs when the timer expires; not authored (code sets it), so copies do not carry it.
    OnTimeOverEventHandler onTimerOver;
    float timer = 0.0f;  ///< Scaled seconds left.
    bool start = false;  ///< The timer runs.

    static void Describe(engine::TypeBuilder<DelayEventHandler>& t);

    /// Replaces the pending delay: `ontimerOverEvent` runs once after `timer_` scaled seconds
    /// (never when `timer_` <= 0).
    void Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent);

    void Update() override;
};
