// DelayEventHandler: the per-frame countdown; see DelayEventHandler.h.
#include "managers/DelayEventHandler.h"

#include <utility>

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

SILK_COMPONENT(DelayEventHandler);

void DelayEventHandler::Describe(engine::TypeBuilder<DelayEventHandler>& t) {
    t.Field("timer", &DelayEventHandler::timer);
    t.Field("start", &DelayEventHandler::start);
}

void DelayEventHandler::Delay(float timer_, OnTimeOverEventHandler ontimerOverEvent) {
    timer = timer_;
    onTimerOver = std::move(ontimerOverEvent);
    if (timer > 0) start = true;
}

void DelayEventHandler::Update() {
    if (!start || timer <= 0 || !onTimerOver) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0) {
        start = false;
        // Called through a copy: the handler may call Delay again and replace itself.
        OnTimeOverEventHandler handler = onTimerOver;
        handler();
    }
}
