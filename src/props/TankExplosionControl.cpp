// TankExplosionControl: the tank's trigger and its chain of bombs; see TankExplosionControl.h.
#include "props/TankExplosionControl.h"

#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(TankExplosionControl);

void TankExplosionControl::Describe(engine::TypeBuilder<TankExplosionControl>& t) {
    t.Field("CollisionGroudIsNeedBoom", &TankExplosionControl::CollisionGroudIsNeedBoom)
        .Field("isSerialBombing", &TankExplosionControl::isSerialBombing)
        .Field("hadTrigger", &TankExplosionControl::hadTrigger)
        .Field("SerialBombings", &TankExplosionControl::SerialBombings);
}

void TankExplosionControl::SerialBombing() {
    hadTrigger = true;
    // The tank's own break and the chain of bombs come with the explosives.
}
