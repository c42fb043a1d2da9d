// TweenEventHandler; see TweenEventHandler.h.
#include "scripting/TweenEventHandler.h"

#include <sstream>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

SILK_COMPONENT(TweenEventHandler);

namespace {

constexpr const char* kTag = "TweenEventHandler";

// Only plain numbers tween: a bool or an enumeration has no meaningful in-between values.
bool IsNumber(engine::FieldKind kind) {
    return kind == engine::FieldKind::Int || kind == engine::FieldKind::Float ||
           kind == engine::FieldKind::Double;
}

}  // namespace

void TweenEventHandler::Describe(engine::TypeBuilder<TweenEventHandler>& b) {
    b.Field("tweenValue", &TweenEventHandler::tweenValue);
    b.Field("target", &TweenEventHandler::target);
    b.Field("field", &TweenEventHandler::field);
    b.Field("rate", &TweenEventHandler::rate);
    b.Field("start", &TweenEventHandler::start);
    b.Field("time", &TweenEventHandler::time);
}

void TweenEventHandler::Begin(const std::type_info& cppType, engine::Component& behaviour,
                              std::string_view fieldName, float targetValue, float duration,
                              std::function<void()> complete) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(std::type_index(cppType));
    const std::string where = "'" + std::string(fieldName) + "' of " + behaviour.typeName() +
                              " on '" + behaviour.name() + "'";
    if (!type) {
        engine::Log::Error(
            kTag, "cannot tween " + where + ": the type it is looked up through is not registered");
        return;
    }
    const engine::FieldInfo* info = type->FindField(fieldName);
    if (!info) {
        engine::Log::Error(
            kTag, "cannot tween " + where + ": " + type->name() + " has no field of that name");
        return;
    }
    if (!IsNumber(info->type->kind)) {
        engine::Log::Error(
            kTag, "cannot tween " + where + ": it is a " + info->type->name + ", not a number");
        return;
    }

    monoBehaviour = &behaviour;
    field = std::string(fieldName);
    target = targetValue;
    onComplete = std::move(complete);
    t = type;
    fieldInfo_ = info;
    tweenValue = static_cast<float>(info->ReadNumber(behaviour).value_or(0.0));
    // The number of frames is estimated once, from the smoothed frame time; a non-positive
    // duration takes the whole way in one step.
    const float frames = duration > 0.0f ? duration / engine::Time::smoothDeltaTime() : 1.0f;
    rate = (target - tweenValue) / frames;
    start = true;
}

void TweenEventHandler::Update() {
    if (!start) return;
    engine::Component* behaviour = monoBehaviour.Get();
    if (!behaviour) {
        // The tweened component is gone: the tween dies with its target, without completing.
        start = false;
        return;
    }
    // A zero step (target equal to the start value) would never pass the target; it completes
    // like a target below the start.
    if (tweenValue <= target && rate > 0.0f) {
        tweenValue += rate;
        fieldInfo_->WriteNumber(*behaviour, tweenValue);
    } else {
        // Cleared before the callback runs, so a callback that starts the next tween keeps it.
        start = false;
        if (std::function<void()> callback = onComplete) callback();
        std::ostringstream message;
        message << "time " << time;
        engine::Log::Info(kTag, message.str());
    }
    time += engine::Time::deltaTime();
}
