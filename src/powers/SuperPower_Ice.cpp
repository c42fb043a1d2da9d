// SuperPower_Ice: the freezing shot; see SuperPower_Ice.h.
#include "powers/SuperPower_Ice.h"

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "persistence/SoundName.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"
#include "props/IceToEnemy.h"

// Freezes an enemy and breaks it apart after a delay. The hit freezes the enemy at once, then puts
// a block of ice around it and starts the timer that kills the enemy and splinters the block. The
// shot stays until the block's onSplintering callback puts it away. Enemy, block and shot are held
// by Ref across the wait, since each can disappear independently.
SILK_COMPONENT(SuperPower_Ice);

void SuperPower_Ice::Describe(engine::TypeBuilder<SuperPower_Ice>& t) {
    t.Base<SuperPowerBase>();
}

void SuperPower_Ice::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The shard flies alone: no ball, no strand, no web-skin decoration.
    SetIsClearNetSKin(true);
    if (!silk) return;
    if (auto* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
    if (auto* ball = silk->silk.Get()) ball->SetActive(false);
}

bool SuperPower_Ice::OnAttackEnemy_Enemy(Enemy* attackedEnemy) {
    SuperPowerBase::OnAttackEnemy_Enemy(attackedEnemy);
    if (!attackedEnemy) return false;
    // The freeze comes before the checks on hips and template, so it does not depend on a block
    // being made.
    attackedEnemy->BeFrozen();
    engine::RigidBody* hips = attackedEnemy->hips.Get();
    auto block = engine::Template::Load("Prop/IceToEnemy");
    if (!hips || !block) return false;
    // The block starts at the hips with no rotation but is a child of the enemy, not of the hips,
    // so it does not tumble with them.
    engine::SceneObject* o = block->Instantiate(
        hips->transform().position(), engine::Quaternion::identity(), &attackedEnemy->transform());
    IceToEnemy* ice = o ? o->GetComponent<IceToEnemy>() : nullptr;
    if (!ice) return false;
    // Set before Show and before the timer, so the callback is in place whenever the block breaks.
    ice->onSplintering = [shot = engine::Ref<SilkBehaviour>(silkBehaviour())] {
        if (SilkBehaviour* s = shot.Get()) s->gameObject().SetActive(false);
    };
    ice->Show();
    // The block owns the shattering: a level torn down before it comes takes it along.
    DelayExtend::NewDelay(
        ice, kShatterSeconds,
        [enemy = engine::Ref<Enemy>(attackedEnemy), ref = engine::Ref<IceToEnemy>(ice)] {
            // Enemy and block are looked up separately: if one is gone the other still gets its
            // ending, and the sound plays either way.
            Enemy* e = enemy.Get();
            IceToEnemy* block = ref.Get();
            if (e) {
                e->Die();
                if (engine::RigidBody* body = e->myRigidbody.Get())
                    body->gameObject().SetActive(false);
            }
            if (block) block->Splintering();
            if (GameManager* game = GameManager::KelInstance())
                game->PlayerAudio(SoundName::IceBroken);
        });
    return false;
}
