// HammerBehaviour: a heavy hammer on a pivot beside the enemies' path. A web on it swings the
// head down once (half a second, deadly), then lifts it back; every living enemy the head
// touches on the way down goes limp and dies. A dust burst plays where it lands.
//
// The head is its own moving body (kinematic, with a PropPartContact that hands its contacts
// here); its collider is on from the trigger until the head is back up.
#pragma once

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class HammerBehaviour : public PropBase {
public:
    /// The hammer (authored): its collider is off until the trigger.
    engine::Ref<engine::SceneObject> hammer;
    /// The particle effect played on impact (authored, optional).
    engine::Ref<engine::SceneObject> effect;

    static constexpr engine::Vector3 kSmashed{-90.0f, 0.0f, -63.0f};
    static constexpr engine::Vector3 kRaised{-90.0f, 0.0f, 0.0f};
    static constexpr float kSwingSeconds = 0.5f;
    static constexpr float kEffectDelay = 0.3f;

    static void Describe(engine::TypeBuilder<HammerBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
