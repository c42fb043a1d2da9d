// SuperPower_Venom: the dissolving venom shot; see SuperPower_Venom.h.
#include "powers/SuperPower_Venom.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(SuperPower_Venom);

namespace {

constexpr engine::Color kVenomGreen{0.0f, 1.0f, 0.0f, 1.0f};

}  // namespace

void SuperPower_Venom::Describe(engine::TypeBuilder<SuperPower_Venom>& t) {
    t.Base<SuperPowerBase>();
}

void SuperPower_Venom::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The drop flies alone: no ball, no strand, no web-skin decoration.
    SetIsClearNetSKin(true);
    if (!silk) return;
    if (auto* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
    if (auto* ball = silk->silk.Get()) ball->SetActive(false);
}

void SuperPower_Venom::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                   engine::SceneObject*& attackPart) {
    SuperPowerBase::OnAttackEnemy_SilkBehaviour(attackedEnemy, attackPart);
    if (!attackedEnemy) return;
    // The body goes numb: its parts no longer glue, splash or join other bodies, and the enemy
    // stops walking and attacking while it dissolves.
    if (engine::ActiveRagdoll* ragdoll = attackedEnemy->ragdoll.Get()) {
        for (engine::RagdollMuscle& muscle : ragdoll->muscles()) {
            engine::SceneObject* part = muscle.gameObject.Get();
            if (!part) continue;
            if (auto* behaviour = part->GetComponent<RagdollPartBehaviour>())
                engine::Scene::Destroy(behaviour);
        }
    }
    attackedEnemy->SetEnabled(false);
    attackedEnemy->Melting(0.0f, 0.5f, kVenomGreen, [enemy = engine::Ref<Enemy>(attackedEnemy)] {
        Enemy* e = enemy.Get();
        if (!e) return;
        if (EnemyFaceControl* face = e->enemyFaceControl.Get()) {
            if (engine::Renderer* look = face->faceRenderer.Get())
                look->gameObject().SetActive(false);
        }
        if (engine::SceneObject* body = e->body.Get()) body->SetActive(false);
        e->Die();
    });
}
