// EventList: an authored list of calls ("on contact: Door/_Open, Counter/_AddCount 1") plus
// listeners added by code. Content names a target object (a path in the same template), a
// component type on it and one of that type's "_"-named operations, with an optional argument.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

struct EventCall {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    OperationArg argument;
};

class EventList {
public:
    std::vector<EventCall> calls;

    /// Runs the authored calls in order, then the listeners. A call whose target is gone, whose
    /// component is missing or disabled, or whose operation is unknown is skipped with a log line.
    void Invoke() const;
    /// Adds a code listener owned by `owner`: it is dropped once the owner is destroyed.
    void AddListener(const Object& owner, std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return calls.empty() && listeners_.empty(); }

    /// Copy for Instantiate: authored calls only, targets re-pointed; listeners stay behind.
    void CopyFrom(const EventList& src, const RefRemap& remap);

private:
    struct Listener {
        ObjectId owner;
        std::function<void()> fn;
    };
    mutable std::vector<Listener> listeners_;
};

}  // namespace engine
