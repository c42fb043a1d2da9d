// GoldShowGoToPlayer: one coin piece of an enemy's coin burst. A second after Init it takes the
// heroine as its target, gets an upward push, then spins and closes in on her every frame; a
// touch on the heroine's layer ("Player") collects it (the piece hides).
//
// Depends on: RigidBody, LayerMask, DelayExtend.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class GoldShowGoToPlayer : public engine::Component {
public:
    /// Seconds between Init and the start of the homing.
    static constexpr float kHomingDelay = 1.0f;
    /// Newtons of the upward push at the start of the homing (over one physics step).
    static constexpr float kUpForce = 300.0f;
    /// Share of the way to the target covered per second of game time.
    static constexpr float kHomingRate = 5.0f;
    /// Spin about the piece's forward axis, degrees per second (20 a frame at 60 frames).
    static constexpr float kSpinDegreesPerSecond = 1200.0f;

    /// The heroine's object the piece homes in on; none while the piece is idle.
    engine::Ref<engine::SceneObject> player;

    static void Describe(engine::TypeBuilder<GoldShowGoToPlayer>& t);

    /// Starts the homing on `target` kHomingDelay seconds from now.
    void Init(engine::SceneObject* target);
    /// Forgets the target (the piece goes back to rest).
    void Clear();

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Collect(const engine::SceneObject& other);
    /// Init calls since the last Clear; a delay only starts the homing of its own Init.
    int initCount_ = 0;
};
