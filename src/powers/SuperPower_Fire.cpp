// SuperPower_Fire: the burning shot; see SuperPower_Fire.h.
#include "powers/SuperPower_Fire.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "managers/DelayExtend.h"
#include "platform/anim/Animator.h"
#include "platform/content/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"

// Sets an enemy alight and burns it away in stages. The hit itself attaches the flame, darkens the
// skin, stops the enemy and makes its ragdoll limp. After kBurnSeconds a timer starts Melting, and
// Melting's callback hides what is left and calls Die. The later stages reach the enemy only
// through a Ref that they check again, because it may vanish between them.
SILK_COMPONENT(SuperPower_Fire);

namespace {

/// The charred body, and the orange of its burning edge.
constexpr engine::Color kCharred{0.337f, 0.337f, 0.337f, 1.0f};
constexpr engine::Color kBurnEdge{1.0f, 0.2f, 0.0f, 1.0f};

}  // namespace

void SuperPower_Fire::Describe(engine::TypeBuilder<SuperPower_Fire>& t) {
    t.Base<SuperPowerBase>();
}

void SuperPower_Fire::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The fireball flies alone: no ball, no strand, no web-skin decoration.
    SetIsClearNetSKin(true);
    if (!silk) return;
    if (auto* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
    if (auto* ball = silk->silk.Get()) ball->SetActive(false);
}

bool SuperPower_Fire::OnAttackEnemy_Enemy(Enemy* attackedEnemy) {
    SuperPowerBase::OnAttackEnemy_Enemy(attackedEnemy);
    if (!attackedEnemy) return true;
    Enemy& e = *attackedEnemy;
    // The flame becomes a child of the hips, so it travels with the body as it is thrown. Without
    // hips or template only the flame is skipped; the burning goes on.
    if (engine::RigidBody* hips = e.hips.Get()) {
        if (auto fire = engine::Template::Load("Prop/Fire")) {
            fire->Instantiate(hips->transform().position(), engine::Quaternion::identity(),
                              &hips->transform());
        }
    }
    // Raised at the hit, half a second before Melting is called, so the enemy already counts as
    // melting while it merely burns.
    e.melting = true;
    if (engine::Animator* animator = e.myAnimator.Get()) animator->SetTrigger("isNoFace");
    if (EnemyFaceControl* face = e.enemyFaceControl.Get()) face->ChangeFace(1);
    if (engine::SceneObject* body = e.body.Get()) {
        if (auto* skin = body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            skin->material()->SetColor("_Color", kCharred);
    }
    e.isCanMove = false;
    if (engine::ActiveRagdoll* ragdoll = e.ragdoll.Get()) {
        // Only the ragdoll is dead at this point. The enemy's own Die waits until the dissolve has
        // finished.
        ragdoll->state = engine::RagdollState::Dead;
        ragdoll->mappingWeight = 1.0f;
    }
    // The timer is started on this component, hence the check that it is active and enabled.
    if (isActiveAndEnabled()) {
        DelayExtend::NewDelay(this, kBurnSeconds, [enemy = engine::Ref<Enemy>(attackedEnemy)] {
            Enemy* burning = enemy.Get();
            if (!burning) return;
            burning->Melting(0.0f, 0.5f, kBurnEdge, [enemy] {
                Enemy* ash = enemy.Get();
                if (!ash) return;
                // Body and face are separate objects and both must be hidden. This happens before
                // Die, so nothing of the enemy shows when its death runs.
                if (engine::SceneObject* body = ash->body.Get()) body->SetActive(false);
                if (EnemyFaceControl* face = ash->enemyFaceControl.Get()) {
                    if (engine::Renderer* look = face->faceRenderer.Get())
                        look->gameObject().SetActive(false);
                }
                ash->Die();
            });
        });
    }
    // True lets the ordinary hit reaction follow, which throws the body; the ice shot returns
    // false to suppress it.
    return true;
}
