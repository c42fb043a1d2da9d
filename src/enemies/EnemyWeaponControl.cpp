// EnemyWeaponControl: the drop, the weightless float, the deadly contacts and the swing; see
// EnemyWeaponControl.h.
#include "enemies/EnemyWeaponControl.h"

#include <cmath>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/IsWeightlessness.h"
#include "helpers/Vector3Extend.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"
#include "props/PropBase.h"

// Runs a weapon from the holder's hand to a loose, dangerous object. While held, Attack swings at
// the enemies listed by the holder's combat position. DropOut either swaps the weapon for its
// broken pieces or frees the body and moves it under the level root. From then on FixedUpdate can
// drift it and OnCollisionEnter decides what a contact does, according to the `isCanAttack...`
// flags. The holder reference is shared by all of these and has to be found while the weapon still
// hangs below him.
SILK_COMPONENT(EnemyWeaponControl);

void EnemyWeaponControl::Describe(engine::TypeBuilder<EnemyWeaponControl>& t) {
    t.Field("_enemy", &EnemyWeaponControl::_enemy)
        .Field("myRigidbody", &EnemyWeaponControl::myRigidbody)
        .Field("isWeightlessness", &EnemyWeaponControl::isWeightlessness)
        .Field("isCanAttackEnemy", &EnemyWeaponControl::isCanAttackEnemy)
        .Field("isCanAttackPlayer", &EnemyWeaponControl::isCanAttackPlayer)
        .Field("hadBeSilkAttack", &EnemyWeaponControl::hadBeSilkAttack)
        .Field("brokenWeapons", &EnemyWeaponControl::brokenWeapons);
}

engine::RigidBody* EnemyWeaponControl::Body() {
    // Looked up on first need and cached, so callers may run before Start; they still have to
    // handle null when there is no body.
    if (!myRigidbody) myRigidbody = GetComponent<engine::RigidBody>();
    return myRigidbody.Get();
}

Enemy* EnemyWeaponControl::Holder() {
    if (!_enemy) _enemy = GetComponentInParent<Enemy>();
    return _enemy.Get();
}

void EnemyWeaponControl::Start() {
    // Caches the holder early: once DropOut has moved the weapon under the level root, a search
    // through its parents would no longer pass through him.
    Holder();
    Body();
}

void EnemyWeaponControl::FixedUpdate() {
    if (!isWeightlessness) return;
    if (engine::RigidBody* body = Body())
        IsWeightlessness::Drift(*body, IsWeightlessness::kRiseAcceleration);
}

void EnemyWeaponControl::DropOut(engine::SceneObject* weapon) {
    engine::RigidBody* body = Body();
    // Only a weapon still in the hand falls: a second drop finds the body dynamic.
    if (!body || !body->isKinematic()) return;
    // Fetched before any reparenting, while the parent search can still reach him.
    Enemy* holder = Holder();

    if (engine::SceneObject* broken = brokenWeapons.Get()) {
        if (weapon) weapon->SetActive(false);
        broken->SetActive(true);
        // Pieces become siblings of the holder instead of his children, so they no longer follow
        // his transform. Without a holder the parent is null.
        engine::Transform* parent = holder ? holder->transform().parent() : nullptr;
        for (auto* piece : broken->GetComponentsInChildren<engine::RigidBody>(true))
            piece->transform().SetParent(parent, true);
        // The broken pieces replace the drop: this object's own body, layer and parent stay as
        // they were.
        return;
    }

    if (weapon) {
        // `weapon` may lie outside this object's hierarchy, so its colliders are enabled
        // separately from the ones below.
        for (auto* c : weapon->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
    }
    for (auto* c : GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(true);
    // Off the enemy's layer, which webs fly through, so the first web meets it.
    gameObject().SetLayerRecursively(engine::LayerMask::NameToLayer("Default"));
    // The body must leave kinematic mode before the push, because forces do not move a kinematic
    // body.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce(engine::Vector3::up() * kDropHop, engine::ForceMode::VelocityChange);
    engine::Transform* levelRoot = nullptr;
    // Searched from the current parent chain, so it comes before the reparenting. With no level
    // above, the weapon ends up with no parent.
    if (auto* level = GetComponentInParent<LevelBehaviour>()) levelRoot = &level->transform();
    transform().SetParent(levelRoot, true);
    // Sampled once at the moment of the drop; this is what lets FixedUpdate start drifting the
    // weapon.
    isWeightlessness = GameManager::KelInstance()->isWeightlessness;
}

void EnemyWeaponControl::OnCollisionEnter(const engine::Collision& collision) {
    // Gates every contact below, including webs and the player, so `isCanAttackPlayer` has no
    // effect unless this flag is set too.
    if (!isCanAttackEnemy) return;
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;

    if (other->layer() == engine::LayerMask::NameToLayer("EnemyMaster")) {
        Enemy* enemy = PropBase::LivingEnemyOf(other);
        // The weapon never kills its own holder, even after it has left his hand.
        if (!enemy || enemy == _enemy.Get()) return;
        enemy->Die();
        // Full weight hands the visible body to the ragdoll; EnemyWeapon treats exactly 0 as
        // standing on the animation.
        if (engine::ActiveRagdoll* puppet = enemy->ragdoll.Get()) puppet->mappingWeight = 1.0f;
        engine::RigidBody* hips = enemy->hips.Get();
        engine::RigidBody* facing = enemy->myRigidbody.Get();
        if (hips && facing) {
            // VelocityChange ignores mass, so victims of any weight get the same push along their
            // own facing direction.
            hips->AddForce(facing->transform().forward() * kKillPush,
                           engine::ForceMode::VelocityChange);
        }
        return;
    }

    if (SilkBehaviour* shot = PropBase::ShotOf(other)) {
        // Only the first web redirects the weapon; later ones are left untouched. The flag is also
        // a described field, so it can be set before play.
        if (hadBeSilkAttack) return;
        hadBeSilkAttack = true;
        shot->NoSpining(true);
        shot->gameObject().SetActive(false);
        Enemy* holder = Holder();
        const engine::RigidBody* hips = holder ? holder->hips.Get() : nullptr;
        // The offset to the holder's hips doubles as the velocity: 3 m away gives 3 m/s, so
        // farther weapons fly back faster. Without hips it is zero and the weapon is stopped.
        const engine::Vector3 v =
            hips ? hips->transform().position() - transform().position() : engine::Vector3::zero();
        gameObject().SetLayerRecursively(engine::LayerMask::NameToLayer("Silk"));
        // Skips offsets shorter than about 0.0001 m, which give no usable direction to look along.
        if (v.sqrMagnitude() > 1e-8f) {
            for (engine::Transform* child : transform().children()) {
                // Each child looks along `v` from its own position, so the children end up
                // parallel instead of converging on the hips.
                if (child->gameObject().activeSelf()) child->LookAt(child->position() + v);
            }
        }
        if (engine::RigidBody* body = Body()) body->SetVelocity(v);
        return;
    }

    if (isCanAttackPlayer && other->layer() == engine::LayerMask::NameToLayer("Player")) {
        EventManager::Broadcast<int>(EventID::PlayerReduceHp, kPlayerDamage);
    }
}

void EnemyWeaponControl::Attack() {
    Enemy* holder = Holder();
    const engine::RigidBody* own = holder ? holder->myRigidbody.Get() : nullptr;
    const CombatPostion* position = holder ? holder->combatPostion.Get() : nullptr;
    // The swing needs both the holder's body, for origin and facing, and his combat position, for
    // the list of candidates.
    if (!own || !position) return;
    const engine::Vector3 from = own->transform().position();
    const engine::Vector3 forward = own->transform().forward();
    for (const auto& ref : position->enemyList) {
        Enemy* other = ref.Get();
        const engine::RigidBody* body = other ? other->myRigidbody.Get() : nullptr;
        // The holder may be in the list himself, so he is skipped along with empty references.
        if (!body || other == holder) continue;
        const engine::Vector3 offset = body->transform().position() - from;
        // Measured between the two bodies, not from the weapon; a target at exactly `kSwingReach`
        // is still hit.
        if (offset.magnitude() > kSwingReach) continue;
        const float angle = Vector3Extend::GetAngleSigned(forward, offset, engine::Vector3::up());
        // Takes one side of the facing direction only, with exactly 0 and 180 degrees excluded.
        // The blast is centred on the weapon, although reach and angle are taken from the holder.
        if (angle > 0.0f && angle < 180.0f) other->Detonate(kSwingForce, transform().position());
    }
}
