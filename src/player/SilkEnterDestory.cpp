// SilkEnterDestory: scenery that swallows web shots; see SilkEnterDestory.h.
//
// Depends on: SilkBehaviour, LayerMask, physics hooks.
#include "player/SilkEnterDestory.h"

#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(SilkEnterDestory);

namespace {

// The shot the touching collider belongs to, when it lies on the web layer.
SilkBehaviour* ShotOf(engine::SceneObject* o) {
    if (!o || o->layer() != engine::LayerMask::NameToLayer("Silk")) return nullptr;
    return o->GetComponentInParent<SilkBehaviour>();
}

void Swallow(SilkBehaviour* shot) {
    if (!shot) return;
    shot->Conceal();
    shot->NoSpining(true);
    shot->gameObject().SetActive(false);
}

}  // namespace

void SilkEnterDestory::Describe(engine::TypeBuilder<SilkEnterDestory>&) {}

void SilkEnterDestory::OnCollisionEnter(const engine::Collision& collision) {
    Swallow(ShotOf(collision.gameObject));
}

void SilkEnterDestory::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& o = other.gameObject();
    if (o.GetComponentInChildren<IIgnoreSilkEnterDestroy>(true)) return;
    Swallow(ShotOf(&o));
}
