// KelTweenExtend: starts by-name field tweens on a component, through the TweenEventHandler
// kept on its object.
#pragma once

#include <functional>
#include <string_view>

#include "scripting/TweenEventHandler.h"

class KelTweenExtend {
public:
    /// The handler on the behaviour's object, added when missing. Owned by that object.
    static TweenEventHandler& GetTweenEventHandler(engine::Component& behaviour);

    /// Tweens `field` of `behaviour` (looked up through T) towards `target` over about
    /// `duration` seconds; see TweenEventHandler::tween. Returns `behaviour` for chaining.
    template <class T>
    static T& Tween(T& behaviour, std::string_view field, float target, float duration,
                    std::function<void()> onComplete = {}) {
        GetTweenEventHandler(behaviour).template tween<T>(behaviour, field, target, duration,
                                                          std::move(onComplete));
        return behaviour;
    }
};
