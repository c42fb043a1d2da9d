// FistBehaviour: a boxing glove on a zigzag spring, at the side of the enemies' path. A web on
// it shoots the glove out along the prop's right (half a second, overshooting), deadly on the
// way; every living enemy it touches dies and is knocked flying sideways. Then the spring
// pulls the glove back.
//
// The glove is its own moving body (kinematic, with a PropPartContact that hands its contacts
// here); its box collider is on only while it punches.
#pragma once

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class FistBehaviour : public PropBase {
public:
    /// The spring, stretched along its x scale (authored).
    engine::Ref<engine::SceneObject> spring;
    /// The glove (authored): its box collider is off until the trigger.
    engine::Ref<engine::SceneObject> fist;

    /// The spring's folded scale, its stretched x scale, and the glove's rest and punched x.
    static constexpr engine::Vector3 kSpringFolded{0.0f, -2.528649f, -2.528649f};
    static constexpr float kSpringStretched = -4.45801f;
    static constexpr float kFistRestX = 1.69f;
    static constexpr float kFistPunchX = 3.743f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kBackSeconds = 0.2f;
    static constexpr float kKnockAway = 55000.0f;

    static void Describe(engine::TypeBuilder<FistBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
