// CanBeDetonateObject: the break and what sets it off; see CanBeDetonateObject.h.
#include "props/CanBeDetonateObject.h"

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower_ElasticWeb.h"
#include "props/ICanDrag.h"

// Swaps a whole object for its pieces, once. OnCollisionEnter sorts contacts by tag and layer and
// passes those that count to Detonate, which blasts call directly. Detonate hides the intact look,
// frees the webs, pushes the pieces, and runs `triggerAction` last; ShrinkPieces follows later
// from a delay when `isDestroyBroken` is set. `hasDetonated` is the state they share, and it is
// never reset here.
SILK_COMPONENT(CanBeDetonateObject);

void CanBeDetonateObject::Describe(engine::TypeBuilder<CanBeDetonateObject>& t) {
    t.Field("intactObject", &CanBeDetonateObject::intactObject)
        .Field("fragmentObject", &CanBeDetonateObject::fragmentObject)
        .Field("hasDetonated", &CanBeDetonateObject::hasDetonated)
        .Field("isCanBeEnemyDetonate", &CanBeDetonateObject::isCanBeEnemyDetonate)
        .Field("isCanBePlayerDetonate", &CanBeDetonateObject::isCanBePlayerDetonate)
        .Field("forceMultiple", &CanBeDetonateObject::forceMultiple)
        .Field("triggerAction", &CanBeDetonateObject::triggerAction)
        .Field("isDestroyBroken", &CanBeDetonateObject::isDestroyBroken);
}

void CanBeDetonateObject::OnCollisionEnter(const engine::Collision& collision) {
    if (hasDetonated) return;
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;
    // The striker's own position serves as the blast centre, so the pieces are pushed away from
    // whatever touched the object.
    const engine::Vector3 from = other->transform().position();
    if (other->CompareTag("Box")) {
        // A box that is no longer harmful does not end the method: it falls through to the checks
        // below and can still count by its layer.
        if (const ICanDrag* box = other->GetComponent<ICanDrag>(); box && box->isCanAttack()) {
            Detonate(kContactForce, from);
            return;
        }
    }
    if (isCanBePlayerDetonate && other->CompareTag("Player")) {
        Detonate(kContactForce, from);
        return;
    }
    if (!isCanBeEnemyDetonate) return;
    const int layer = other->layer();
    if (layer == engine::LayerMask::NameToLayer("Enemy")) {
        Detonate(kContactForce, from);
        if (Enemy* enemy = other->GetComponentInParent<Enemy>()) enemy->Die();
    } else if (layer == engine::LayerMask::NameToLayer("EnemyMaster")) {
        Detonate(kContactForce, from);
        if (auto* part = other->GetComponent<RagdollPartBehaviour>()) {
            if (Enemy* enemy = part->enemy.Get()) enemy->Die();
        }
    } else if (layer == engine::LayerMask::NameToLayer("DieEnemyMaster")) {
        // Contact on this layer breaks the object but kills no one, unlike the two layers above.
        Detonate(kContactForce, from);
    }
}

void CanBeDetonateObject::Detonate(float force, const engine::Vector3& explosionPos) {
    if (hasDetonated) return;
    // Set before anything else happens, so a call that comes back here while the break is running,
    // for instance from `triggerAction`, stops at the check above.
    hasDetonated = true;
    if (engine::SceneObject* intact = intactObject.Get()) {
        intact->SetActive(false);
        // The webs may be hidden by now along with the intact look; ReleaseWebs still finds them
        // because its search includes inactive objects.
        ReleaseWebs();
    }
    if (engine::SceneObject* pieces = fragmentObject.Get()) {
        pieces->SetActive(true);
        for (engine::RigidBody* body : pieces->GetComponentsInChildren<engine::RigidBody>(true))
            body->AddExplosionForce(forceMultiple * force, explosionPos, kPieceRadius);
        // Shrinking starts 3 s after the break and takes 1 s, so the pieces reach zero size after
        // about 4 s.
        if (isDestroyBroken)
            DelayExtend::NewDelay(this, kBrokenSeconds, [this] { ShrinkPieces(); });
    }
    for (SilkBehaviour* shot : gameObject().GetComponentsInChildren<SilkBehaviour>(true))
        shot->gameObject().SetActive(false);
    triggerAction.Invoke();
}

void CanBeDetonateObject::ReleaseWebs() {
    for (SilkBehaviour* shot : gameObject().GetComponentsInChildren<SilkBehaviour>(true)) {
        shot->NoSpining(true);
        // An elastic pair lets go at both ends.
        engine::SceneObject* power = shot->prop.Get();
        auto* elastic = power ? power->GetComponent<SuperPower_ElasticWeb>() : nullptr;
        // `Net2` is followed because the partner web may be stuck to some other object, where the
        // search through this object's children would not reach it.
        if (SilkBehaviour* partner = elastic ? elastic->Net2.Get() : nullptr)
            partner->NoSpining(true);
    }
}

void CanBeDetonateObject::ShrinkPieces() {
    // Looked up again because the holder may have gone during the delay.
    engine::SceneObject* pieces = fragmentObject.Get();
    if (!pieces) return;
    // Each piece is a body of its own below the pieces' holder.
    for (engine::RigidBody* body : pieces->GetComponentsInChildren<engine::RigidBody>(true)) {
        engine::SceneObject& piece = body->gameObject();
        for (engine::Collider* collider : piece.GetComponents<engine::Collider>())
            engine::Scene::Destroy(collider);
        // ICanDrag is an interface, while Destroy needs a component, hence the cast; it gives null
        // for a piece that cannot be dragged. The drag component goes before the body it may work
        // on.
        if (auto* drag = dynamic_cast<engine::Component*>(piece.GetComponent<ICanDrag>()))
            engine::Scene::Destroy(drag);
        engine::Scene::Destroy(body);
        engine::Tweens::Scale(piece.transform(), 0.0f, kShrinkSeconds)
            .SetEase(engine::Ease::Linear);
    }
}
