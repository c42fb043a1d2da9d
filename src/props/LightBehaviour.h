// LightBehaviour: a big lamp hanging over the floor. A web snaps its chain: the lamp falls, and
// when it reaches the ground it bursts — every enemy within 5 m is blown away (force 50000,
// dead bodies too), other breakable things nearby get a lighter push (200), the lamp's intact
// body gives way to its debris, which flies apart, and the bang comes with a fireball and two
// short slow motions.
//
// The lamp's own box collider catches the web while it hangs; once it falls that collider is a
// trigger, so the lamp drops through what it meets and bursts on the first ground it enters.
//
// Depends on: PropBase, Enemy, ICanBeDetonate, GameManager (sound), ObjectPoolManager,
// DelayExtend, engine physics.
#pragma once

#include <vector>

#include "props/PropBase.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

class LightBehaviour : public PropBase {
public:
    /// The lamp's body, kinematic while it hangs (authored).
    engine::Ref<engine::RigidBody> myRigidbody;
    /// The intact lamp and the broken one (authored).
    engine::Ref<engine::SceneObject> lightGa;
    engine::Ref<engine::SceneObject> debrisGa;
    /// The debris pieces' bodies (authored).
    std::vector<engine::Ref<engine::RigidBody>> debrisList;

    /// Blast radius, m; push on enemies, on other breakable things, and on the debris.
    static constexpr float kBlastRadius = 5.0f;
    static constexpr float kEnemyForce = 50000.0f;
    static constexpr float kOtherForce = 200.0f;
    static constexpr float kDebrisForce = 300.0f;

    static void Describe(engine::TypeBuilder<LightBehaviour>& t);

    void Awake() override;
    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The lamp has landed and burst.
    bool isBroken() const { return broken_; }

private:
    /// The burst where the lamp stands now.
    void Burst();

    bool broken_ = false;
};
