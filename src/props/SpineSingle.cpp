// SpineSingle: one spiked wall; see SpineSingle.h.
#include "props/SpineSingle.h"

#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "props/MeleeStrike.h"

// Kills living enemies that touch the wall and keeps them on it until told to let go.
// OnCollisionEnter pins each victim and records it in hitEnemyList; TakeBack, called by
// SpineBehaviour once the walls have met, goes through that list to free them.
SILK_COMPONENT(SpineSingle);

namespace {
constexpr int kBodyPartLayer = 10;
}  // namespace

void SpineSingle::Describe(engine::TypeBuilder<SpineSingle>& t) {
    t.Field("hitEnemyList", &SpineSingle::hitEnemyList);
}

void SpineSingle::OnCollisionEnter(const engine::Collision& collision) {
    Enemy* enemy = MeleeStrike::LivingEnemyStruck(collision, kBodyPartLayer);
    if (!enemy) return;
    // No shove is given, because the hips are about to be held in place.
    MeleeStrike::Kill(*enemy, engine::Vector3::zero());
    MeleeStrike::Bleed(collision.gameObject->transform().position());
    hitEnemyList.emplace_back(enemy);
    engine::ActiveRagdoll* ragdoll = enemy->ragdoll.Get();
    if (ragdoll) {
        // Under the wall's transform, the bodies are carried along while it is still closing.
        if (engine::SceneObject* bodies = ragdoll->root())
            bodies->transform().SetParent(&transform(), true);
        ragdoll->mappingWeight = 1.0f;
    }
    // Kinematic hips ignore gravity and forces, so the body hangs from them while its other parts
    // stay limp.
    if (engine::RigidBody* hips = enemy->hips.Get()) hips->SetIsKinematic(true);
}

void SpineSingle::TakeBack() {
    // The boxes go off before any hips are released, so the falling bodies do not catch on the
    // wall again.
    for (auto* box : gameObject().GetComponentsInChildren<engine::BoxCollider>(true))
        box->SetEnabled(false);
    engine::Transform* parent = transform().parent();
    engine::Transform* grandparent = parent ? parent->parent() : nullptr;
    for (auto& ref : hitEnemyList) {
        Enemy* enemy = ref.Get();
        // An enemy that no longer exists leaves an empty reference, which is skipped.
        if (!enemy) continue;
        if (grandparent) enemy->transform().SetParent(grandparent, true);
        if (engine::RigidBody* hips = enemy->hips.Get()) hips->SetIsKinematic(false);
    }
}
