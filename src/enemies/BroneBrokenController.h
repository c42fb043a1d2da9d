// BroneBrokenController: lifts a broken-off piece of a body in a level without gravity: every
// frame its body gains 1 m/s of upward speed, so it drifts up faster and faster.
// Whether the level is weightless is read from GameManager before the first frame.
//
// Depends on: GameManager, RigidBody.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

class BroneBrokenController : public engine::Component {
public:
    /// The level has no gravity (taken from GameManager before the first frame).
    bool isWeightlessness = false;
    /// The body it lifts (its own, taken before the first frame).
    engine::Ref<engine::RigidBody> myRigidbody;

    /// Upward speed added per frame while weightless, m/s.
    static constexpr float kRisePerFrame = 1.0f;

    static void Describe(engine::TypeBuilder<BroneBrokenController>& t);

    void Start() override;
    void Update() override;
};
