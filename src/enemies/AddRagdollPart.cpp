// AddRagdollPart: installs the body-part component on every ragdoll part; see AddRagdollPart.h.
//
// The active ragdoll builds its parts under a "Ragdoll" object beside the character, which may
// lie outside this object, so the ragdoll's own part tree is covered as well.
#include "enemies/AddRagdollPart.h"

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(AddRagdollPart);

void AddRagdollPart::Describe(engine::TypeBuilder<AddRagdollPart>& t) {
    t.Field("enemy", &AddRagdollPart::enemy).Field("ragdoll", &AddRagdollPart::ragdoll);
}

namespace {

// Every body under `root` except the enemy's animated body root, which is no ragdoll part.
void AddUnder(engine::SceneObject& root, Enemy* enemy, engine::ActiveRagdoll* ragdoll) {
    const engine::RigidBody* animated = enemy ? enemy->myRigidbody.Get() : nullptr;
    for (engine::RigidBody* body : root.GetComponentsInChildren<engine::RigidBody>(true)) {
        if (body == animated) continue;
        engine::SceneObject& part = body->gameObject();
        auto* behaviour = part.GetComponent<RagdollPartBehaviour>();
        if (!behaviour) behaviour = part.AddComponent<RagdollPartBehaviour>();
        behaviour->Set(enemy, ragdoll);
    }
}

}  // namespace

void AddRagdollPart::Add() {
    Enemy* owner = enemy.Get();
    engine::ActiveRagdoll* body = ragdoll.Get();
    AddUnder(gameObject(), owner, body);
    if (engine::SceneObject* parts = body ? body->root() : nullptr;
        parts && !parts->transform().IsChildOf(transform()))
        AddUnder(*parts, owner, body);
}
