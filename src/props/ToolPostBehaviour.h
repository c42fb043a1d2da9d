// ToolPostBehaviour: a circular saw blade running on a long rail across the enemies' path.
// A web on the blade sets it going: from then on it runs back and forth along the rail for the
// rest of the level, spinning, and cuts down every living enemy it touches; it also knocks back
// thrown things (bombs, bullets: layer 14 "Parried") that meet it. While a web that hit the blade
// is still held, the finger steers the blade along the rail instead. Every later web is taken
// too (it sticks into the blade), so the heroine can take the steering back at any time.
//
// The prop's first child is the rail, whose local z runs along its length; the blade is a child
// of the rail. The blade is its own moving body (kinematic, with a PropPartContact that hands
// its contacts here) and stays on layer "Default" so that a web striking it stays held.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "props/PropBase.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class ToolPostBehaviour : public PropBase {
public:
    /// The spinning blade (authored).
    engine::Ref<engine::SceneObject> knife;
    /// The automatic back-and-forth run is going.
    bool autoMoveing = false;

    /// The ends of the automatic run, local z along the rail.
    static constexpr float kRunEnd = 3.0f;
    /// How far the finger may take the blade, local z along the rail.
    static constexpr float kSteerEnd = 3.8f;
    /// Seconds per unit of rail on the run.
    static constexpr float kSecondsPerUnit = 0.25f;
    /// Spin about the blade's own y axis, degrees per second.
    static constexpr float kSpin = -1200.0f;
    static constexpr float kThrowUp = 10000.0f;

    static void Describe(engine::TypeBuilder<ToolPostBehaviour>& t);

    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Puts the blade on the rail under the finger, spinning.
    void Steer(engine::SceneObject& blade);
    /// Starts the run towards the near end, then back and forth for ever.
    void AutoMove();
    /// One leg of the run to local z `end` over `seconds`.
    void RunLeg(float end, float seconds);
    void Spin(float seconds);

    engine::TweenHandle autoMove_;
};
