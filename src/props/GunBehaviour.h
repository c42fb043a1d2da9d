// GunBehaviour: a gunman behind a turret gun. Until a web sets him off he counts as one enemy
// of his combat position; then he slumps, and his gun spins once round on its mount, firing:
// every living enemy its sweep (a trigger volume along the barrel, `reach` long) crosses is
// shot away, and a tank of explosives it crosses goes off. The gun ends tipped up, smoking.
//
// The sweep is a child of the gun with a PropTriggerRelay that hands its trigger contacts to
// this prop; it is switched on only while the gun spins, so enemies already standing in it at
// the shot count as entering it.
//
// Depends on: PropBase, CombatPostion, Enemy, GameManager, TankExplosionControl, engine
// ActiveRagdoll, tweens.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "props/PropBase.h"

namespace engine {
class ActiveRagdoll;
class Collider;
class Material;
}  // namespace engine
class CombatPostion;

class GunBehaviour : public PropBase {
public:
    /// The gunman's active ragdoll (authored).
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    /// The gun, spun about its local z on the trigger (authored).
    engine::Ref<engine::SceneObject> gun;
    /// Muzzle fire, shown while the gun spins (authored).
    engine::Ref<engine::SceneObject> effect;
    /// The gunman's dead look; his own texture is kept (authored).
    std::shared_ptr<const engine::Material> peopleDieMaterial;
    /// The trigger volume along the barrel that shoots what it crosses (authored).
    engine::Ref<engine::Collider> sweep;

    /// Seconds of the spin, and of the tip-up after it.
    static constexpr float kSpinSeconds = 1.5f;
    static constexpr float kTipSeconds = 0.5f;
    /// Force on a shot enemy's hips, N, away from the gun and up.
    static constexpr float kShotForce = 20000.0f;
    /// The hint marker's pulse: scale and half period, s.
    static constexpr float kHintPulseScale = 0.8f;
    static constexpr float kHintPulseSeconds = 0.2f;
    static constexpr const char* kHintTweenId = "hintGOTween";

    static void Describe(engine::TypeBuilder<GunBehaviour>& t);

    void Start() override;
    void OnDestroy() override;
    void Init() override;
    void TriggerProp(SilkBehaviour* shot) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The combat position above the prop, found before its first frame.
    CombatPostion* combatPostion() const;

private:
    /// Where the gun is: the first-use hint points here and shot enemies fly away from it.
    engine::Vector3 AimPointOfGun() const;

    engine::Ref<CombatPostion> combatPostion_;
    /// The hint marker's pulse.
    engine::TweenHandle hintTween_;
};
