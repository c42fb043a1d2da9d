// GoldOrKeyBehaviour: a key or a coin bag floating in a level. A web that hits it pulls it to
// the heroine (GameManager::collectCoinIsHaulBack; otherwise it is taken on the spot), and it is
// collected once within a unit of her, or as soon as she has walked past it (her z beyond its
// own). Collecting hides it and lets the in-level screen fly it into its counter
// (GameingPannel::GetKeyOrCoin), which stores the key or pays the coins. Once the level is over
// a web no longer takes it.
//
// Its first child is the model: it turns about the vertical and, with bobHeight set, bobs so
// that the eye finds it. A pull runs at twice the frame time (12 units per second).
//
// Depends on: PullBackBase, SilkBehaviour, SuperPower_ElasticWeb, GameManager, GameingPannel,
// SaveManager, VibratorManager, LayerMask, tweens, physics.
#pragma once

#include "platform/physics/Collision.h"
#include "player/PullBackBase.h"
#include "ui/GameingPannel.h"

class GoldOrKeyBehaviour : public PullBackBase {
public:
    /// The model's turn, degrees per second (5° in each 1/60 s frame).
    static constexpr float kSpinDegreesPerSecond = 300.0f;
    /// Pull steps run at this many times the frame time.
    static constexpr float kPullTimeScale = 2.0f;
    /// Seconds the collected object takes to shrink away.
    static constexpr float kShrinkSeconds = 0.1f;

    /// What it gives (authored).
    GameingPannel::keyOrCoin keyOrCoin = GameingPannel::keyOrCoin::Key;
    /// Height of the model's bob, units (0: none).
    float bobHeight = 0.0f;
    /// Phase speed of the bob, radians per second.
    float bobSpeed = 2.5f;

    static void Describe(engine::TypeBuilder<GoldOrKeyBehaviour>& t);

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Collects it at once (as an arrived pull does).
    void Collect();
    /// Collects it: hidden, collider off, shrunk, flown into the counter.
    void OnPullBackComplete() override;
    /// The pull; also takes it out of physics (no gravity, collider off).
    void PullBack(SilkBehaviour* silkBehaviour) override;

    /// Taken by a web or collected already.
    bool isTaken() const { return taken_; }

private:
    /// A web touched it.
    void Touch(engine::SceneObject& other);
    /// Its box collider and rigid body, when it has them, leave physics.
    void LeavePhysics();

    bool taken_ = false;
    bool collected_ = false;
    float bobPhase_ = 0.0f;
    float modelRestY_ = 0.0f;
};
