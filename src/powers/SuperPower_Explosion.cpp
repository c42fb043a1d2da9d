// SuperPower_Explosion: arming the carried bomb and setting it off; see SuperPower_Explosion.h.
#include "powers/SuperPower_Explosion.h"

#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/SilkBehaviour.h"
#include "props/ExplosionBehaviour.h"

// Gives a web shot a bomb as its payload. Spawning hides the strand and the ball, then hangs a
// shrunken bomb with its colliders off under this object. The hits on an enemy, on ground or a
// wall and on a prop all end in Explode, which sets that bomb off. explosionBehaviour links the
// two halves and is filled only once the bomb is fully prepared, so after a failed spawn a hit
// finds nothing to set off.
SILK_COMPONENT(SuperPower_Explosion);

namespace {
constexpr const char* kTag = "SuperPower";
}

void SuperPower_Explosion::Describe(engine::TypeBuilder<SuperPower_Explosion>& t) {
    t.Base<SuperPowerBase>().Field("explosionTemplate", &SuperPower_Explosion::explosionTemplate);
}

void SuperPower_Explosion::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The shot flies as the bomb alone.
    SetIsClearNetSKin(true);
    if (silk) {
        if (CreatMesh* strand = silk->silking.Get()) strand->gameObject().SetActive(false);
        if (engine::SceneObject* ball = silk->silk.Get()) ball->SetActive(false);
    }

    // Cleared before the early returns below, so a spawn that fails cannot leave the shot holding
    // a bomb from before.
    explosionBehaviour = nullptr;
    engine::SceneObject* bomb =
        explosionTemplate ? explosionTemplate->Instantiate(&transform()) : nullptr;
    if (!bomb) {
        engine::Log::Error(kTag, gameObject().name() + ": no bomb to carry (explosionTemplate)");
        return;
    }
    bomb->transform().SetLocalPositionAndRotation(engine::Vector3::zero(),
                                                  engine::Quaternion::identity());
    // This replaces the scale the bomb came with, and it multiplies with the shot's own: under a
    // shot scaled to 2 the bomb's scale comes to 0.6.
    bomb->transform().SetLocalScale(engine::Vector3::one() * kBombScale);
    auto* behaviour = bomb->GetComponent<ExplosionBehaviour>();
    if (!behaviour) {
        engine::Log::Error(kTag,
                           gameObject().name() + ": the carried bomb has no ExplosionBehaviour");
        return;
    }
    behaviour->magnitudeOfForce = kBombForce;
    for (auto* collider : bomb->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    explosionBehaviour = behaviour;
}

void SuperPower_Explosion::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                       engine::SceneObject*& attackPart) {
    SuperPowerBase::OnAttackEnemy_SilkBehaviour(attackedEnemy, attackPart);
    Explode();
}

void SuperPower_Explosion::OnAttackGroundOrWall(engine::SceneObject* /*other*/) {
    Explode();
}

void SuperPower_Explosion::OnAttackProp(engine::SceneObject* /*other*/) {
    Explode();
}

void SuperPower_Explosion::Explode() {
    // The reference is empty when the spawn failed or the bomb is already gone; the hit then
    // passes without a blast.
    if (ExplosionBehaviour* bomb = explosionBehaviour.Get()) bomb->Hit();
}
