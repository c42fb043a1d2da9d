/*
 * Connects a component to the scene that runs it: changes of state and routine calls are forwarded
 * to the owning scene, while its registered type and hook mask are looked up on first use and then
 * cached.
 */
#include "platform/scene/Component.h"

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && object_->scene_) object_->scene_->ComponentEnabledChanged(*this);
}

const TypeInfo* Component::type() const {
    // Since typeid sees the most derived class, the lookup cannot run in a constructor. A failed
    // lookup leaves type_ null and is tried again on the next call.
    if (!type_) type_ = TypeRegistry::Get().Find(typeid(*this));
    return type_;
}

std::string Component::typeName() const {
    const TypeInfo* t = type();
    return t ? t->name() : std::string("Component");
}

unsigned Component::frameHooks() const {
    // The unset marker 0xff cannot collide with a real mask, whose highest value is 0b111.
    if (frameHooks_ == kFrameHooksUnknown) {
        const TypeInfo* t = type();
        frameHooks_ = static_cast<unsigned char>(t ? t->frameHooks() : kAllFrameHooks);
    }
    return frameHooks_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* scene = object_ ? object_->scene_ : nullptr;
    // The scene test must stay first: it short-circuits when object_ is null, which the later
    // tests dereference.
    if (!scene || !isActiveAndEnabled() || isPendingDestroy() || object_->isPendingDestroy()) {
        Log::Warning("Routine", "a routine of " + typeName() + " on '" +
                                    (object_ ? object_->name() : std::string("?")) +
                                    "' was not started: the component is not active and enabled");
        return {};
    }
    return scene->routines_.Start(id(), std::move(routine), typeName() + " on '" + name() + "'");
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_ && object_->scene_) object_->scene_->routines_.Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_ && object_->scene_) object_->scene_->routines_.StopOwnedBy(id());
}

}  // namespace engine
