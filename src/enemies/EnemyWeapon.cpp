// EnemyWeapon: the ready pose, the aiming face and the shot; see EnemyWeapon.h.
#include "enemies/EnemyWeapon.h"

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "managers/LevelBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "props/BulletBehaviour.h"

SILK_COMPONENT(EnemyWeapon);

void EnemyWeapon::Describe(engine::TypeBuilder<EnemyWeapon>& t) {
    t.Field("muzzleEffects", &EnemyWeapon::muzzleEffects)
        .Field("_attackId", &EnemyWeapon::_attackId)
        .Field("holder", &EnemyWeapon::holder)
        .Field("bullet", &EnemyWeapon::bullet)
        .Field("bulletInsPos", &EnemyWeapon::bulletInsPos);
}

void EnemyWeapon::Start() {
    if (!holder) holder = GetComponentInParent<Enemy>();
    attackID_ = _attackId;
    Enemy* enemy = holder.Get();
    if (!enemy) return;
    if (engine::Animator* animator = enemy->myAnimator.Get())
        animator->SetInteger("AttackReadyID", attackID_);
    if (IsAimed(attackID_) && !enemy->isBoss) ReadyFire(0.0f);
}

void EnemyWeapon::ReadyFire(float fade) {
    if (Enemy* enemy = holder.Get()) {
        if (engine::Animator* animator = enemy->myAnimator.Get())
            animator->CrossFade("ReadyFire", fade);
    }
}

void EnemyWeapon::Update() {
    Enemy* enemy = holder.Get();
    if (!enemy || !IsAimed(attackID_)) return;
    engine::Animator* animator = enemy->myAnimator.Get();
    const engine::ActiveRagdoll* puppet = enemy->ragdoll.Get();
    // Only a holder standing fully on his animation takes the pose again: a knocked-down one
    // gets up first (his mapping weight falls back to exactly 0 when he stands).
    if (animator && puppet && enemy->living && !enemy->isBoss && puppet->mappingWeight == 0.0f &&
        !animator->IsInState("ReadyFire") && !animator->IsInState("Attack")) {
        ReadyFire(kReadyFade);
    }
    if (attackID_ == 2 && enemy->living) {
        if (EnemyFaceControl* face = enemy->enemyFaceControl.Get(); face && face->nowFaceId == 0)
            face->ChangeFace(kAimFace);
    }
}

engine::SceneObject* EnemyWeapon::Attack() {
    if (!bullet) return nullptr;
    Enemy* enemy = holder.Get();
    const engine::SceneObject* from = bulletInsPos ? bulletInsPos.Get() : &gameObject();
    const engine::Vector3 muzzle = from->transform().position();
    engine::Transform* levelRoot = nullptr;
    if (auto* level = GetComponentInParent<LevelBehaviour>()) levelRoot = &level->transform();
    engine::SceneObject* shot =
        bullet->Instantiate(muzzle, engine::Quaternion::identity(), levelRoot);
    if (!shot) return nullptr;
    // Bullet templates wait inactive, as their pool keeps them.
    shot->SetActive(true);

    // The holder's position's stand point is where the heroine is; his target is the same
    // point once he fights.
    const engine::SceneObject* aim = nullptr;
    if (enemy) {
        if (const CombatPostion* position = enemy->combatPostion.Get())
            aim = position->playerPos.Get();
        if (!aim) aim = enemy->target.Get();
    }
    if (auto* flight = shot->GetComponent<BulletBehaviour>(); flight && aim) {
        const engine::Vector3 at = aim->transform().position() + engine::Vector3::up() * kAimHeight;
        flight->SetDir((at - muzzle).normalized());
    }
    if (engine::ParticleSystem* flash = muzzleEffects.Get()) flash->Play();
    return shot;
}
