// WindBehaviour: the wind machine; see WindBehaviour.h.
#include "props/WindBehaviour.h"

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "persistence/VibratorManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "props/FanBehaviour.h"
#include "props/PropArea.h"

// Turns a trigger into a single gust: it finds the enemies in the box, pushes up those not
// beingControlled, queues two delayed calls for each and then starts the fans. The delayed calls
// hold the enemy by Ref and ask again when they run, so an enemy destroyed meanwhile is left
// alone.
SILK_COMPONENT(WindBehaviour);

void WindBehaviour::Describe(engine::TypeBuilder<WindBehaviour>& t) {
    t.Base<PropBase>()
        .Field("fan", &WindBehaviour::fan)
        .Field("colliderT", &WindBehaviour::colliderT);
}

void WindBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    PropBase::TriggerProp(shot);
    HitStopAfter(0.2f);
    engine::SceneObject* area = colliderT.Get();
    auto* box = area ? area->GetComponent<engine::BoxCollider>() : nullptr;
    if (box) {
        box->SetEnabled(false);
        // The full size serves as half-extent: a size of 2 at scale 1 reaches 2 to each side, 4
        // across.
        const engine::Vector3 half =
            engine::Vector3::Scale(box->size, area->transform().lossyScale());
        for (Enemy* enemy : PropArea::EnemiesIn(area->transform().position(), half)) {
            if (enemy->beingControlled) continue;
            DelayExtend::NewDelay(enemy, kFlungAfter, [e = engine::Ref<Enemy>(enemy)] {
                if (Enemy* blown = e.Get()) {
                    blown->isCanMove = false;
                    blown->isCollisionOtherDie = true;
                }
            });
            if (engine::ActiveRagdoll* puppet = enemy->ragdoll.Get()) {
                puppet->state = engine::RagdollState::Dead;
                puppet->mappingWeight = 1.0f;
            }
            if (engine::RigidBody* hips = enemy->hips.Get())
                hips->AddForce(engine::Vector3::up() * kGustForce);
            DelayExtend::NewDelay(this, kDieAfter, [e = engine::Ref<Enemy>(enemy)] {
                // living is read again here because the enemy may have died in the two seconds
                // since the gust.
                if (Enemy* blown = e.Get(); blown && blown->living) blown->Die();
            });
        }
    }
    // Outside the box check, so the fans start even when colliderT has no box.
    for (const engine::Ref<FanBehaviour>& f : fan) {
        if (FanBehaviour* one = f.Get()) one->Attack();
    }
    VibratorManager::Trigger(2);
}
