// PropPartContact: forwards a moving part's contacts to its prop; see PropPartContact.h.
#include "props/PropPartContact.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "props/PropBase.h"

SILK_COMPONENT(PropPartContact);

void PropPartContact::OnCollisionEnter(const engine::Collision& collision) {
    engine::Transform* parent = transform().parent();
    if (!parent) return;
    if (PropBase* prop = parent->gameObject().GetComponentInParent<PropBase>())
        prop->OnCollisionEnter(collision);
}
