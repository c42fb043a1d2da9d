// FanBehaviour: one fan of a wind machine. Attack() shows its wind and spins its rotor five
// turns about the rotor's own z axis over 2 s.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class FanBehaviour : public engine::Component {
public:
    /// The rotor (authored).
    engine::Ref<engine::SceneObject> fan;
    /// The wind it blows, shown from Attack() on (authored).
    engine::Ref<engine::SceneObject> effect;

    static constexpr float kSpinDegrees = 1800.0f;
    static constexpr float kSpinSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<FanBehaviour>& t);

    void Attack();
};
