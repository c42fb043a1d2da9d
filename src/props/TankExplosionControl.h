// TankExplosionControl: a tank of explosives. A web touching it (or a gunman's spin) triggers
// it: its CanBeDetonateObject breaks, and with isSerialBombing the bombs of SerialBombings go
// off one after another, 0.05 s apart, in list order. Triggering it again starts the chain
// again from the first bomb (the break itself happens once). Once triggered it is no longer a
// head-shot homing target.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class Collision;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class TankExplosionControl : public engine::Component {
public:
    /// Touching the ground sets it off.
    bool CollisionGroudIsNeedBoom = false;
    /// A trigger also sets off the chain of bombs.
    bool isSerialBombing = false;
    /// It has been triggered.
    bool hadTrigger = false;
    /// The chain, in order; each carries an ExplosionBehaviour (authored).
    std::vector<engine::Ref<engine::SceneObject>> SerialBombings;

    /// Seconds between two bombs of the chain (and before the first).
    static constexpr float kChainStep = 0.05f;

    static void Describe(engine::TypeBuilder<TankExplosionControl>& t);

    /// Triggers the tank.
    void SerialBombing();
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Chain();
    engine::RoutineHandle chain_;
};
