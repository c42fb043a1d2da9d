// MeleeStrike: the shared kill of the striking props; see MeleeStrike.h.
#include "props/MeleeStrike.h"

#include "enemies/Enemy.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "props/PropBase.h"

namespace {
constexpr float kBloodSeconds = 1.0f;
}  // namespace

// Rejects a contact without an object or on another layer before looking for an enemy. The layer
// is that of the touched part itself, not of the enemy's root.
Enemy* MeleeStrike::LivingEnemyStruck(const engine::Collision& collision, int layer) {
    engine::SceneObject* part = collision.gameObject;
    if (!part || part->layer() != layer) return nullptr;
    return PropBase::LivingEnemyOf(part);
}

// The ragdoll goes limp before Die runs, and the shove comes last. A missing ragdoll or hips only
// skips its own step, so the enemy still dies. A zero force means no shove, which SpineSingle uses
// because it pins the hips itself.
void MeleeStrike::Kill(Enemy& enemy, engine::Vector3 hipsForce, bool mapped) {
    if (engine::ActiveRagdoll* ragdoll = enemy.ragdoll.Get()) {
        ragdoll->state = engine::RagdollState::Dead;
        if (mapped) ragdoll->mappingWeight = 1.0f;
    }
    enemy.Die();
    if (engine::RigidBody* hips = enemy.hips.Get(); hips && hipsForce != engine::Vector3::zero())
        hips->AddForce(hipsForce);
}

void MeleeStrike::Bleed(engine::Vector3 at) {
    if (ObjectPoolManager* pools = ObjectPoolManager::KelInstance())
        pools->Spawn(ObjectPoolName::BloodEffect, at, kBloodSeconds);
}
