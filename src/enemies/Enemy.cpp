// Enemy: authored fields and the blast; see Enemy.h.
#include "enemies/Enemy.h"

#include "enemies/CombatPostion.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(Enemy);

namespace {

/// Reach of the blast on the hips, metres.
constexpr float kDetonateRadius = 20.0f;
/// The blast is centred this far below the explosion point, so bodies fly up as well as away.
constexpr float kDetonateDrop = 1.0f;

}  // namespace

void Enemy::Describe(engine::TypeBuilder<Enemy>& t) {
    t.Base<Entity>()
        .Field("isBoss", &Enemy::isBoss)
        .Field("isShowGold", &Enemy::isShowGold)
        .Field("beingControlled", &Enemy::beingControlled)
        .Field("isCanMove", &Enemy::isCanMove)
        .Field("isCollisionOtherDie", &Enemy::isCollisionOtherDie)
        .Field("isCanBeAttacked", &Enemy::isCanBeAttacked)
        .Field("myRigidbody", &Enemy::myRigidbody)
        .Field("combatPostion", &Enemy::combatPostion)
        .Field("ragdoll", &Enemy::ragdoll)
        .Field("hips", &Enemy::hips)
        .Field("head", &Enemy::head)
        .Field("silkBehaviour", &Enemy::silkBehaviour);
}

void Enemy::Detonate(float force, const engine::Vector3& explosionPos) {
    if (engine::ActiveRagdoll* body = ragdoll.Get()) body->state = engine::RagdollState::Dead;
    Die();
    if (engine::RigidBody* pelvis = hips.Get()) {
        pelvis->AddExplosionForce(force, explosionPos - engine::Vector3::up() * kDetonateDrop,
                                  kDetonateRadius);
    }
}
