// TweenEventHandler: counts a number field of another component up to a target, one fixed step
// per frame, naming the field as text ("speed", "_fill") so level scripts can tween any
// registered field.
//
// The field is found through the component type registry. The step is sized from the smoothed
// frame time when the tween starts, so the duration is only approximate. The handler only counts
// up: a target below the start value completes on the first frame without touching the field,
// and the last step may pass the target by less than one step.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class TypeInfo;
struct FieldInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

class TweenEventHandler : public engine::Component {
public:
    engine::Ref<engine::Component> monoBehaviour;  ///< The component whose field is tweened.
    float tweenValue = 0.0f;                       ///< The value written last.
    float target = 0.0f;
    std::string field;
    float rate = 0.0f;   ///< Added per frame.
    bool start = false;  ///< Running.
    /// Runs once when the value has passed the target; owned by this handler.
    std::function<void()> onComplete;
    const engine::TypeInfo* t = nullptr;  ///< The type the field is looked up through.
    float time = 0.0f;  ///< Scaled seconds run (kept across tweens of this handler).

    static void Describe(engine::TypeBuilder<TweenEventHandler>& b);

    /// Tweens `field` of `behaviour`, looked up through the registered type T, from its current
    /// value towards `target` over about `duration` seconds. An unknown or non-number field is
    /// logged and nothing starts. `behaviour` is held by handle: if it is destroyed the tween
    /// stops without completing.
    template <class T>
    void tween(T& behaviour, std::string_view fieldName, float targetValue, float duration,
               std::function<void()> complete) {
        static_assert(std::is_base_of_v<engine::Component, T>, "T must be a component type");
        Begin(typeid(T), behaviour, fieldName, targetValue, duration, std::move(complete));
    }

    void Update() override;

private:
    void Begin(const std::type_info& type, engine::Component& behaviour, std::string_view fieldName,
               float targetValue, float duration, std::function<void()> complete);

    const engine::FieldInfo* fieldInfo_ = nullptr;
};
