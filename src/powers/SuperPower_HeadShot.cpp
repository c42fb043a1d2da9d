// SuperPower_HeadShot: the dart sticking into the head; see SuperPower_HeadShot.h.
#include "powers/SuperPower_HeadShot.h"

#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/render/fx/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"

SILK_COMPONENT(SuperPower_HeadShot);

void SuperPower_HeadShot::Describe(engine::TypeBuilder<SuperPower_HeadShot>& t) {
    t.Base<SuperPowerBase>();
}

void SuperPower_HeadShot::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The shot flies as the dart alone: no ball, no strand, no web-skin decoration.
    SetIsClearNetSKin(true);
    if (silk) {
        if (CreatMesh* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
        if (engine::SceneObject* ball = silk->silk.Get()) ball->SetActive(false);
    }
}

void SuperPower_HeadShot::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                      engine::SceneObject*& attackPart) {
    SuperPowerBase::OnAttackEnemy_SilkBehaviour(attackedEnemy, attackPart);
    for (auto* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->SetEnabled(false);
    if (auto* collider = gameObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    engine::SceneObject* head = attackedEnemy ? attackedEnemy->head.Get() : nullptr;
    if (!head) return;
    // The shot follows the part it is told: the head, so the hit is a head hit.
    attackPart = head;
    transform().SetParent(&head->transform(), false);
    transform().SetLocalPositionAndRotation(kHeadPosition, engine::Quaternion::Euler(kHeadEuler));
    if (attackedEnemy->isBoss) transform().SetLocalScale(engine::Vector3::one() * kBossScale);
}

void SuperPower_HeadShot::OnAttackProp(engine::SceneObject* /*other*/) {
    gameObject().SetActive(false);
}
