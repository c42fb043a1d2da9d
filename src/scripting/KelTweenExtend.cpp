// KelTweenExtend; see KelTweenExtend.h.
#include "scripting/KelTweenExtend.h"

TweenEventHandler& KelTweenExtend::GetTweenEventHandler(engine::Component& behaviour) {
    // Reusing a handler already there lets all components of one object share it.
    if (auto* handler = behaviour.GetComponent<TweenEventHandler>()) return *handler;
    return *behaviour.gameObject().AddComponent<TweenEventHandler>();
}
