// EnemyWeapon: a shooting enemy's gun. Before the first frame it tells the holder's animator its
// attack kind ("AttackReadyID") and, for the aimed guns (ids 1 and 2), puts the holder into the
// "ReadyFire" pose at once; every frame after, a standing holder (ragdoll mapping weight exactly
// 0: not knocked about, not getting up) that has left the pose and is not attacking takes it
// again. Id 2 also shows the aiming face while the normal one shows.
//
// Attack() copies `bullet` at `bulletInsPos` under the level root and fires it at the holder's
// stand point (the heroine) 0.3 m up, with the muzzle flash.
//
// Depends on: IEnemyWeapon, Enemy, EnemyFaceControl, CombatPostion, BulletBehaviour,
// LevelBehaviour, Animator, ActiveRagdoll, ParticleSystem, Template.
#pragma once

#include <memory>

#include "enemies/IEnemyWeapon.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class EnemyWeapon : public engine::Component, public IEnemyWeapon {
public:
    /// Height above the heroine's stand point that the bullets aim at, m.
    static constexpr float kAimHeight = 0.3f;
    /// Seconds of the blend into the ready pose.
    static constexpr float kReadyFade = 0.2f;
    /// The aiming face.
    static constexpr int kAimFace = 3;

    /// The muzzle flash (authored, optional).
    engine::Ref<engine::ParticleSystem> muzzleEffects;
    /// The attack kind (authored): 1 and 2 are aimed guns, 2 also shows the aiming face.
    int _attackId = 0;
    /// The enemy holding it (authored; the enemy above it when unset).
    engine::Ref<Enemy> holder;
    /// The projectile (authored, optional).
    std::shared_ptr<const engine::Template> bullet;
    /// Where projectiles appear (authored; the weapon itself when unset).
    engine::Ref<engine::SceneObject> bulletInsPos;

    static void Describe(engine::TypeBuilder<EnemyWeapon>& t);

    int attackID() const override { return attackID_; }
    void SetAttackID(int id) override { attackID_ = id; }
    engine::SceneObject* Attack() override;

    void Start() override;
    void Update() override;

    /// Whether `id` is an aimed gun that holds the ready pose.
    static bool IsAimed(int id) { return id == 1 || id == 2; }

private:
    void ReadyFire(float fade);
    int attackID_ = 0;
};
