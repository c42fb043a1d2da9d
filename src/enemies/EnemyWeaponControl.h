// EnemyWeaponControl: a melee weapon in an enemy's hand as a physical thing. While held its body
// is kinematic and its colliders are off. When the holder dies (DropOut) it falls: colliders on,
// body dynamic, a hop of 4 m/s, moved under the level root, and in a weightless level it floats
// up faster and faster. A pre-broken version (`brokenWeapons`) may fall apart instead.
//
// While `isCanAttackEnemy` its contacts are deadly: a living enemy's body part dies and is
// thrown, the heroine loses 2 hit points (unless `isCanAttackPlayer` is off), and the first web
// that touches it bats it back at its holder's hips on the webs' layer (it passes the heroine and
// other webs then); later webs meet it like any object.
//
// Depends on: Enemy, SilkBehaviour, PropBase (ShotOf, LivingEnemyOf), CombatPostion,
// IsWeightlessness (Drift), GameManager, LevelBehaviour, EventManager, Vector3Extend, physics.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Collision;
class RigidBody;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class EnemyWeaponControl : public engine::Component {
public:
    /// The upward speed given on the drop, m/s.
    static constexpr float kDropHop = 4.0f;
    /// Hit points a deadly weapon costs the heroine.
    static constexpr int kPlayerDamage = 2;
    /// The push along a killed enemy's facing, as a speed change of its hips, m/s.
    static constexpr float kKillPush = 20.0f;
    /// The swing: reach (m) and detonation force.
    static constexpr float kSwingReach = 5.0f;
    static constexpr float kSwingForce = 10000.0f;

    /// The holder (the enemy above it; found before the first frame when unset).
    engine::Ref<Enemy> _enemy;
    /// The weapon's body, kinematic while held (its own when unset).
    engine::Ref<engine::RigidBody> myRigidbody;
    /// Floats up after being dropped in a weightless level.
    bool isWeightlessness = false;
    /// Its contacts hurt enemies and the heroine (authored).
    bool isCanAttackEnemy = false;
    /// While deadly, it hurts the heroine too (authored): a boss's thrown weapon does; a bat
    /// that merely tumbles from a dead carrier's hand must not end her level.
    bool isCanAttackPlayer = true;
    /// A web has batted it already.
    bool hadBeSilkAttack = false;
    /// A pre-broken version shown instead when it is dropped (authored, optional).
    engine::Ref<engine::SceneObject> brokenWeapons;

    static void Describe(engine::TypeBuilder<EnemyWeaponControl>& t);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Falls from the holder's hands, once: only while the body is still kinematic.
    void DropOut(engine::SceneObject* weapon);
    /// Makes its contacts deadly (a boss's thrown weapon).
    void WaterParkBossWeapon() { isCanAttackEnemy = true; }
    /// The swing: every other enemy of the holder's position within reach in front of the
    /// holder is blown away.
    void Attack();

private:
    engine::RigidBody* Body();
    Enemy* Holder();
};
