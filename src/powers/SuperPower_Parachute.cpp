// SuperPower_Parachute: opening, the float and folding away; see SuperPower_Parachute.h.
#include "powers/SuperPower_Parachute.h"

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/Tweens.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"

// Hangs an enemy under a canopy for a short float. Spawning folds the parachute small; the hit
// opens it, ties the shot to the enemy's hips, switches on the lift and kills the enemy. A timer
// on the enemy later folds the canopy and restores the gravity settings. Meanwhile Update keeps
// the canopy level.
SILK_COMPONENT(SuperPower_Parachute);

void SuperPower_Parachute::Describe(engine::TypeBuilder<SuperPower_Parachute>& t) {
    t.Base<SuperPowerBase>();
}

void SuperPower_Parachute::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The shot flies as the folded parachute alone.
    SetIsClearNetSKin(true);
    if (silk) {
        if (CreatMesh* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
        if (engine::SceneObject* ball = silk->silk.Get()) ball->SetActive(false);
    }
    transform().SetLocalScale(engine::Vector3::one() * kFoldedScale);
}

void SuperPower_Parachute::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                       engine::SceneObject*& attackPart) {
    SuperPowerBase::OnAttackEnemy_SilkBehaviour(attackedEnemy, attackPart);
    if (!attackedEnemy) return;
    engine::Tweens::Scale(transform(), 1.0f, kOpenSeconds);
    if (SilkBehaviour* shot = silkBehaviour()) {
        // The shot itself moves under the hips, so it rises with the body instead of staying where
        // it struck.
        if (engine::RigidBody* hips = attackedEnemy->hips.Get())
            shot->ChangeParent(&hips->transform(), true);
    }
    attackedEnemy->isWeightlessness = true;
    // Against a gravity of 9.81, a lift of 11 leaves about 1.2 m/s² upwards, where the enemy's
    // usual 12 would leave about 2.2.
    attackedEnemy->WeightlessnessVelocity = kCanopyLift;

    // The float belongs to the enemy: it ends even when the shot is long gone.
    engine::Ref<engine::SceneObject> canopy(&gameObject());
    engine::Ref<Enemy> floating(attackedEnemy);
    // The canopy starts to fold 1.0 s after the hit and is switched off when the 0.2 s tween ends,
    // at about 1.2 s.
    DelayExtend::NewDelay(attackedEnemy, kFloatSeconds, [canopy, floating] {
        if (engine::SceneObject* c = canopy.Get()) {
            engine::Tweens::Scale(c->transform(), 0.0f, kOpenSeconds).OnComplete([canopy] {
                if (engine::SceneObject* gone = canopy.Get()) gone->SetActive(false);
            });
        }
        if (Enemy* e = floating.Get()) {
            GameManager* game = GameManager::KelInstance();
            // Copied from the level rather than set to false, so in a weightless level the enemy
            // keeps floating. With no GameManager it falls back to normal gravity.
            e->isWeightlessness = game && game->isWeightlessness;
            e->WeightlessnessVelocity = kEnemyLift;
        }
    });
    // Comes last, so the lift and the timer that ends it are already in place when the death runs.
    attackedEnemy->Die();
}

void SuperPower_Parachute::Update() {
    // Written anew each update because the hips the shot hangs from keep turning it. Before a hit
    // the flight rotation is left alone.
    if (attackedEnemy()) transform().SetRotation(engine::Quaternion::identity());
}
