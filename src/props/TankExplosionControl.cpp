// TankExplosionControl: the tank's trigger and its chain of bombs; see TankExplosionControl.h.
#include "props/TankExplosionControl.h"

#include "platform/content/LayerMask.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "props/CanBeDetonateObject.h"
#include "props/ExplosionBehaviour.h"

// Sets off the tank from a contact or from a direct call to SerialBombing. A web takes the full
// path: the tank is marked, its breakable part detonates and the optional chain starts as a
// routine. The chain's handle is kept so that a later trigger can stop a run still in progress
// instead of letting two overlap.
SILK_COMPONENT(TankExplosionControl);

void TankExplosionControl::Describe(engine::TypeBuilder<TankExplosionControl>& t) {
    t.Field("CollisionGroudIsNeedBoom", &TankExplosionControl::CollisionGroudIsNeedBoom)
        .Field("isSerialBombing", &TankExplosionControl::isSerialBombing)
        .Field("hadTrigger", &TankExplosionControl::hadTrigger)
        .Field("SerialBombings", &TankExplosionControl::SerialBombings);
}

void TankExplosionControl::OnCollisionEnter(const engine::Collision& collision) {
    const engine::SceneObject* other = collision.gameObject;
    if (!other) return;
    if (other->layer() == engine::LayerMask::NameToLayer("Silk")) {
        SerialBombing();
    } else if (CollisionGroudIsNeedBoom &&
               other->layer() == engine::LayerMask::NameToLayer("Groud")) {
        // Ground contact breaks the tank directly, without going through SerialBombing, so it
        // neither sets hadTrigger nor starts the chain.
        if (auto* breakable = gameObject().GetComponent<CanBeDetonateObject>())
            breakable->Detonate(0.0f, engine::Vector3::zero());
    }
}

void TankExplosionControl::SerialBombing() {
    hadTrigger = true;
    if (auto* breakable = gameObject().GetComponent<CanBeDetonateObject>()) {
        breakable->Detonate(0.0f, engine::Vector3::zero());
    } else {
        // A tank without the breakable part only logs a warning; its chain can still run.
        engine::Log::Warning("Props",
                             gameObject().name() + ": a tank without a CanBeDetonateObject");
    }
    if (!isSerialBombing) return;
    // A new trigger runs the chain from its first bomb again.
    StopRoutine(chain_);
    chain_ = StartRoutine(Chain());
}

// The wait comes before each bomb, so three bombs go off about 0.05, 0.10 and 0.15 s after the
// trigger.
engine::Routine TankExplosionControl::Chain() {
    for (size_t i = 0; i < SerialBombings.size(); ++i) {
        co_await engine::WaitForSeconds(kChainStep);
        engine::SceneObject* o = SerialBombings[i].Get();
        // An empty entry, or one without an ExplosionBehaviour, is skipped but still takes up its
        // 0.05 s step.
        if (auto* bomb = o ? o->GetComponent<ExplosionBehaviour>() : nullptr) bomb->Hit();
    }
}
