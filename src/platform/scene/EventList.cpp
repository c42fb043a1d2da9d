/*
 * Resolves authored calls by name each time they are run, then fires the code listeners whose
 * owners still exist. Nothing found during a run is cached, so a call follows whatever components
 * its target has at that moment.
 */
#include "platform/scene/EventList.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/scene/Component.h"

namespace engine {

void EventList::Invoke() const {
    for (const EventCall& call : calls) {
        SceneObject* target = call.target.Get();
        if (!target) {
            Log::Warning("Events", "call " + call.component + "." + call.operation +
                                       " skipped: its target object is gone");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Get().Find(call.component);
        const OperationInfo* op = type ? type->FindOperation(call.operation) : nullptr;
        Component* component = nullptr;
        // The first component whose type is, or derives from, the named type receives the call;
        // later matches on the same object are not called.
        if (type) {
            for (Component* c : target->components()) {
                const TypeInfo* ct = c->type();
                if (ct && ct->IsA(*type)) {
                    component = c;
                    break;
                }
            }
        }
        if (!op || !component) {
            Log::Warning("Events", "call " + call.component + "." + call.operation + " on '" +
                                       target->name() +
                                       "' skipped: no such component or operation");
            continue;
        }
        op->invoke(*component, call.argument);
    }
    // Listeners may add or remove listeners; run the ones present now, drop dead owners.
    auto current = listeners_;
    // Running over a copy lets a listener change listeners_ without breaking the loop. The owner
    // is looked up just before its call, so an owner freed by an earlier listener is skipped.
    for (const Listener& l : current) {
        if (Object::Find(l.owner)) l.fn();
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return !Object::Find(l.owner); }),
                     listeners_.end());
}

void EventList::AddListener(const Object& owner, std::function<void()> listener) {
    listeners_.push_back({owner.id(), std::move(listener)});
}

void EventList::CopyFrom(const EventList& src, const RefRemap& remap) {
    calls = src.calls;
    for (EventCall& call : calls) {
        // With the remap used by Scene::CopyTree, a target inside the copied tree becomes its
        // copy, and one outside keeps its id. A target that no longer exists becomes an empty Ref.
        call.target =
            Ref<SceneObject>(dynamic_cast<SceneObject*>(Object::Find(remap.Map(call.target.id()))));
        call.argument.objectValue = Ref<SceneObject>(
            dynamic_cast<SceneObject*>(Object::Find(remap.Map(call.argument.objectValue.id()))));
    }
}

}  // namespace engine
