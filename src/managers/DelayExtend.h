// DelayExtend: two ways to run an action later.
//
// NewDelay runs the action after scaled seconds in a routine owned by the component: any number
// may wait at once, and disabling or destroying the component drops them. Delay keeps a single
// pending action per scene object in its DelayEventHandler; a new call replaces it.
#pragma once

#include <cassert>
#include <functional>
#include <type_traits>

#include "managers/DelayEventHandler.h"
#include "platform/scene/Component.h"

class DelayExtend {
public:
    /// Runs `delayEvent` once after `seconds` of scaled time (stalls while the time scale is 0),
    /// in a routine owned by `selfBehaviour`. Nothing happens when the component is not active
    /// and enabled; the action is dropped if it is disabled or destroyed before then.
    template <class T>
    static void NewDelay(T* selfBehaviour, float seconds, std::function<void()> delayEvent) {
        static_assert(std::is_base_of_v<engine::Component, T>, "T must be a component type");
        assert(selfBehaviour && "NewDelay needs a component");
        NewDelayOn(*selfBehaviour, seconds, std::move(delayEvent));
    }

    /// Replaces the pending handler-based delay of `behaviour`'s object (see
    /// DelayEventHandler::Delay). Returns `behaviour`, for chaining.
    static engine::Component* Delay(engine::Component* behaviour, float timer,
                                    OnTimeOverEventHandler onTimerOverHandler);

    /// The DelayEventHandler of `behaviour`'s object, added when it has none.
    static DelayEventHandler* GetDelayEventHandler(engine::Component* behaviour);

private:
    static void NewDelayOn(engine::Component& selfBehaviour, float seconds,
                           std::function<void()> delayEvent);
};
