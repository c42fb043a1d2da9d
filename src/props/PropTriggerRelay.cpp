// PropTriggerRelay: forwards a prop part's trigger contacts; see PropTriggerRelay.h.
#include "props/PropTriggerRelay.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "props/PropBase.h"

// Passes trigger contacts from a part to its prop, using the assigned prop first and a search up
// the parents otherwise.
SILK_COMPONENT(PropTriggerRelay);

void PropTriggerRelay::Describe(engine::TypeBuilder<PropTriggerRelay>& t) {
    t.Field("prop", &PropTriggerRelay::prop);
}

void PropTriggerRelay::OnTriggerEnter(engine::Collider& other) {
    PropBase* target = prop.Get();
    if (!target) {
        // The prop found is stored, so later contacts skip the search. If none is found, the
        // contact is dropped and the next one searches again.
        target = gameObject().GetComponentInParent<PropBase>();
        prop = target;
    }
    if (target) target->OnTriggerEnter(other);
}
