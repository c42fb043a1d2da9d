// SpineBehaviour: two spiked walls on either side of the enemies' path. A web on the switch
// closes them once (0.2 s): every living enemy between them is impaled on the spikes (a
// SpineSingle on each wall), hangs there while the walls meet, and drops when they let go; half
// a second later the walls slide back open.
//
// Each wall is its own moving body (kinematic) carrying its box collider and a SpineSingle; the
// colliders are on only while the walls close.
#pragma once

#include "platform/scene/Ref.h"
#include "props/PropBase.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class SpineBehaviour : public PropBase {
public:
    /// The two spiked walls (authored).
    engine::Ref<engine::SceneObject> leftSpine;
    engine::Ref<engine::SceneObject> rightSpine;

    static constexpr float kCloseSeconds = 0.2f;
    static constexpr float kHoldSeconds = 0.5f;

    static void Describe(engine::TypeBuilder<SpineBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;

private:
    void EnableWallColliders(bool enabled);

    float leftOpenX_ = 0.0f;
    float rightOpenX_ = 0.0f;
};
