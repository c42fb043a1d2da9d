// KnifeBehaviour: a big blade hanging on a bracket over the enemies' path. A web on it lets the
// blade swing down once (half a second), deadly on the way; every living enemy it touches goes
// limp, dies and is thrown up in a splash of blood, with a short slow motion after the blow.
//
// The blade is its own moving body (kinematic, with a PropPartContact that hands its contacts
// here); its box collider is on only while it swings.
#pragma once

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class KnifeBehaviour : public PropBase {
public:
    /// The blade (authored): its box collider is off until the trigger.
    engine::Ref<engine::SceneObject> knife;

    /// Where the blade ends its swing, local Euler angles.
    static constexpr engine::Vector3 kSwungDown{-90.0f, 0.0f, 180.0f};
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kThrowUp = 15000.0f;

    static void Describe(engine::TypeBuilder<KnifeBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
