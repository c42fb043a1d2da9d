// JectorBehaviour: a fire or ice sprayer. A web sets it off: it hisses, sprays and makes one
// full turn on its stand (after a 0.1 s wind-up, over 1 s), and every living enemy caught in
// its damage area while it turns is hit once — the fire chars the body, lays it down and melts
// it away; the ice closes the enemy in an ice block that shatters 2 s later. An enemy carries
// the spray's damage effect as a child named like the effect's template: that child is how a
// second pass knows the enemy has been hit already.
//
// The spray finds what it covers by a box query of `damageArea`'s box collider each physics
// step while it sprays, so the area turns with the sprayer and an enemy walking into it is
// caught as it enters.
//
// Depends on: PropBase, Enemy, EnemyFaceControl, IceToEnemy, GameManager (sounds), DelayExtend,
// VibratorManager, engine physics queries, tweens, particles.
#pragma once

#include <cstdint>
#include <memory>

#include "props/PropBase.h"

namespace engine {
class Template;
}  // namespace engine

/// What a sprayer sprays.
enum class JectorType : int32_t { Fire = 0, Ice = 1 };

class JectorBehaviour : public PropBase {
public:
    JectorType jectorType = JectorType::Fire;
    /// The spray's particles (authored; played on the trigger).
    engine::Ref<engine::SceneObject> effect;
    /// Holds the box collider that bounds the spray; active only while spraying (authored).
    engine::Ref<engine::SceneObject> damageArea;
    /// Put on each enemy the spray hits (authored).
    std::shared_ptr<const engine::Template> damageEffect;

    /// Seconds before the turn starts, and the turn itself.
    static constexpr float kWindUp = 0.1f;
    static constexpr float kTurnSeconds = 1.0f;
    /// A burning enemy stops and goes limp after this long, and melts kMeltDelay later.
    static constexpr float kBurnSeconds = 1.5f;
    static constexpr float kMeltDelay = 0.5f;
    /// A frozen enemy shatters after this long.
    static constexpr float kShatterSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<JectorBehaviour>& t);

    void Awake() override;
    void FixedUpdate() override;
    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;

    /// The spray's hit on whatever stands in the damage area now, for level events: every
    /// enemy there not held by a web takes the effect (fire: it stops and dies at the next
    /// touch of the ground; ice: it freezes).
    void Attack();

    /// Whether `enemy` has been hit by this sprayer's kind of spray already.
    bool HasHit(const Enemy& enemy) const;

private:
    /// Sprays over whatever living enemies the damage area holds now.
    void SprayArea();
    /// The spray's blow on one living enemy not hit before.
    void Hit(Enemy& enemy);
    /// The damage effect put on `enemy`, named like its template; null without a template.
    engine::SceneObject* PutEffectOn(Enemy& enemy);
    /// Ends the spray: not deadly, particles stopped, area off.
    void StopSpray();
};
