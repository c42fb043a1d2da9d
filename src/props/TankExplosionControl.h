// TankExplosionControl: a tank of explosives. A web touching it (or a gunman's spin) triggers
// it: its CanBeDetonateObject breaks, and with isSerialBombing the bombs of SerialBombings go
// off one after another. Once triggered it is no longer a head-shot homing target.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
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

    static void Describe(engine::TypeBuilder<TankExplosionControl>& t);

    /// Triggers the tank.
    void SerialBombing();
};
