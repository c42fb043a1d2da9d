// IsWeightlessness: lifts a loose body (a web-hit floating object, a piece of an enemy) in a
// level without gravity: its body gains kRiseAcceleration of upward speed every second, far
// more than gravity takes, so it drifts up faster and faster.
// Whether the level is weightless is read from GameManager before the first frame.
//
// Drift is the one weightless drift of the game: enemies lift their ragdoll parts with it too.
// It pushes over the coming physics step, so it runs from FixedUpdate and gives the same speed
// after a second at any frame rate.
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

class IsWeightlessness : public engine::Component {
public:
    /// The level has no gravity (taken from GameManager before the first frame).
    bool isWeightlessness = false;
    /// The body it lifts (its own, taken before the first frame).
    engine::Ref<engine::RigidBody> myRigidbody;

    /// Upward speed a loose body gains per second while weightless, m/s².
    static constexpr float kRiseAcceleration = 60.0f;

    /// Speeds `body` up by `acceleration` m/s² upwards over the coming physics step: call it
    /// from FixedUpdate, once a step. A kinematic body is left alone.
    static void Drift(engine::RigidBody& body, float acceleration);

    static void Describe(engine::TypeBuilder<IsWeightlessness>& t);

    void Start() override;
    void FixedUpdate() override;
};
