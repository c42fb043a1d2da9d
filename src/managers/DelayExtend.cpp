// DelayExtend: the routine behind NewDelay and the handler lookup behind Delay.
#include "managers/DelayExtend.h"

#include <utility>

#include "platform/time/Routine.h"

namespace {

// A free coroutine with value parameters: the frame owns the seconds and the action, and is
// freed with the routine when its component stops it.
engine::Routine DelayRoutine(float seconds, std::function<void()> delayEvent) {
    co_await engine::WaitForSeconds(seconds);
    if (delayEvent) delayEvent();
}

}  // namespace

void DelayExtend::NewDelayOn(engine::Component& selfBehaviour, float seconds,
                             std::function<void()> delayEvent) {
    // An owner that cannot run routines drops the action silently (StartRoutine would log).
    if (!selfBehaviour.isActiveAndEnabled() || selfBehaviour.isPendingDestroy() ||
        selfBehaviour.gameObject().isPendingDestroy()) {
        return;
    }
    selfBehaviour.StartRoutine(DelayRoutine(seconds, std::move(delayEvent)));
}

engine::Component* DelayExtend::Delay(engine::Component* behaviour, float timer,
                                      OnTimeOverEventHandler onTimerOverHandler) {
    GetDelayEventHandler(behaviour)->Delay(timer, std::move(onTimerOverHandler));
    return behaviour;
}

DelayEventHandler* DelayExtend::GetDelayEventHandler(engine::Component* behaviour) {
    assert(behaviour && "GetDelayEventHandler needs a component");
    if (auto* handler = behaviour->GetComponent<DelayEventHandler>()) return handler;
    return behaviour->gameObject().AddComponent<DelayEventHandler>();
}
