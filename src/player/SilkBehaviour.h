// SilkBehaviour: one web shot. A sticky ball flies from the heroine's muzzle at 16 units/s,
// tied to her wrist by a strand (CreatMesh) while she holds it, and reacts to what it touches:
//   - an enemy's ragdoll part (layer "EnemyMaster"): damage, and with the finger still down the
//     enemy is grabbed and follows the finger; an enemy's outer collider ("Enemy") is passed;
//   - ground ("Groud"), a wall ("Wall") or a box (tag "Box"): it sticks; a draggable box is
//     grabbed and follows the finger;
//   - a prop ("Prop"): the strand is cut and the power, if any, sets the prop off.
// A release throws what it holds away from the camera. A shot lives 5 s of flight and free time
// (a held hit does not age), then shrinks and is deactivated; shots stuck to dead enemies stay.
//
// Shots come from the Silk pool and are not returned during their level, so no instance serves
// two shots in one level; the next level start takes them all back. A shot may carry a super
// power: the attachment "Net/SuperPower/<power>" instantiated under it as `prop`, whose
// ISuperPower hears every event. Its look is the worn web skin: "Net/Skin/<key>" with a
// NetSkinDate, or the built-in material for "normal".
//
// `operation` is a trail for debugging: "|出现蜘蛛丝|" when the strand shows, "|断开蜘蛛丝|"
// when it is cut.
//
// Depends on: PlayerControl, CreatMesh, NetSkinDate, Enemy, RagdollPartBehaviour, ICanDrag,
// ISuperPower, SuperPowerBase, SuperPower_ElasticWeb, GameManager, SaveManager,
// ObjectPoolManager, TimeManager, DelayExtend, tweens, physics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "managers/IPoolObjectBehaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "powers/SuperPower.h"

namespace engine {
class Collider;
class Material;
class RigidBody;
class SceneObject;
class SphereCollider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class CreatMesh;
class Enemy;
class ISuperPower;
class PlayerControl;
enum class NetSkinName : int;

class SilkBehaviour : public engine::Component, public IPoolObjectBehaviour {
public:
    /// Flight speed, units per second.
    static constexpr float kSpeed = 16.0f;
    /// Seconds of flight and free time before the shot melts.
    static constexpr float kLifeSeconds = 5.0f;
    /// Ball scale once grown.
    static constexpr float kBallScale = 8.2f;

    engine::Ref<engine::SceneObject> theObjectHit;
    SuperPower _superPower = SuperPower::Null;
    /// Objects powers attach to the shot; destroyed when it goes back to its pool.
    std::vector<engine::Ref<engine::SceneObject>> OnDeSpawnDestroyObjects;
    /// The power attachment, or none.
    engine::Ref<engine::SceneObject> prop;
    /// Look of the built-in web (authored).
    std::shared_ptr<const engine::Material> normalMaterial;
    engine::Color normalColor{1, 1, 1, 1};
    /// The visible ball (authored child).
    engine::Ref<engine::SceneObject> silk;
    /// Material of ball and strand for the worn skin.
    std::shared_ptr<const engine::Material> nowMaterial;
    /// Tint of the impact particles.
    engine::Color silkEffectColor{1, 1, 1, 1};
    /// The strand (authored child).
    engine::Ref<CreatMesh> silking;
    engine::Vector3 moveDirVector3;
    engine::Ref<engine::RigidBody> myRigidbody;
    /// Flying.
    bool isMove = false;
    /// The strand is tied to the heroine.
    bool isSilking = false;
    /// Has hit something (one hit per shot).
    bool isHit = false;
    /// Damage to an enemy.
    int ATK = 1;
    engine::Ref<Enemy> hitTargetEnemy;
    /// The non-enemy object hit.
    engine::Ref<engine::SceneObject> hitTargetTra;
    /// First contact of the hit.
    engine::ContactPoint hitPoint;
    engine::Ref<engine::SphereCollider> mySphereCollider;
    engine::TweenHandle silkBigger;
    engine::Ref<engine::SceneObject> cobWebStartPos;
    /// The body part (or dragged body) the shot is tied to.
    engine::Ref<engine::SceneObject> hitPos;
    /// Screen depth used while dragging.
    float movePosZ = 0.0f;
    engine::Ref<PlayerControl> playerControl;
    /// The part the player aimed at (layer 10 under the finger), or none.
    engine::Ref<engine::SceneObject> forecastTarget;
    /// Fired by the skill volley or the kill mode.
    bool isSkillNet = false;
    float existingTime = 0.0f;
    bool melting = false;
    /// The worn skin's model, or none.
    engine::Ref<engine::SceneObject> nowIniNetSkin;
    engine::TweenHandle silkingHideTween;
    std::string operation;
    /// The shot has been placed on the surface it hit.
    bool hasUpdatePos = false;

    static void Describe(engine::TypeBuilder<SilkBehaviour>& t);

    SuperPower superPower() const { return _superPower; }
    void SetSuperPower(SuperPower value) { _superPower = value; }

    void OnInstant() override;
    /// `args`: wrist (SceneObject*), shooter (PlayerControl*), aimed part (SceneObject*, may be
    /// null), isSkillNet (bool).
    void OnSpawn(const std::vector<std::any>& args) override;
    void OnDeSpawn() override;

    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// While passing an enemy's shell, the first solid collider entered is the hit.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Launches along the direction `endPos`; `silkingStart` is unused.
    void Spin(engine::Vector3 endPos, engine::Vector3 silkingStart = {});
    /// Ties the strand.
    void Spining(engine::Vector3 silkingStart = {});
    /// Cuts the strand; unless `compel`, an elastic pair that may pull keeps it.
    void NoSpining(bool compel);
    /// Drags what the shot holds to the finger (the argument is unused; the pointer is read).
    void MoveSilk(engine::Vector3 dir = {});
    /// Throws what it holds on release.
    void MouseUpSilkDir();
    /// Ends the shot visually: shrink, no collider, hit effect.
    void Conceal();
    void HitTargetPeople(engine::SceneObject* other);
    void HitTargetOther(const engine::Collision& other);
    /// After 0.001 s, re-parents the shot keeping its world pose; with `isInitPos` it moves to
    /// the parent's origin.
    void ChangeParent(engine::Transform* parent, bool isInitPos);
    void CreatHitEffect();
    /// Head-shot homing, every frame of flight.
    void AutoMoveToEnemy();
    void UpdateSkin(NetSkinName _netSkinName);
    void DealingSuperpowersOnSpawn();

private:
    /// Conceal without the hit effect.
    void ConcealWithoutEffect();
    /// The end of the shot's life: stop, no collider, shrink the ball, then deactivate.
    void Melt();
    /// Writes the strand's two world ends for this frame.
    void UpdateStrandEnds();
    /// Puts nowMaterial on the ball's mesh and on the strand.
    void ApplyMaterial();
    /// The ball's halo takes the web's effect colour; it goes out when the ball shrinks away.
    void ApplyGlowColor();
    void StopGlow();
    /// The attachment's power component, or null.
    ISuperPower* Power() const;

    /// Flies through an enemy's outer collider `shell` as a trigger until it enters a part.
    void PassThrough(engine::Collider* shell);
    void StopPassing();
    /// Moves `point`/`normal` to where the flight line through `point` enters `surface`
    /// (unchanged when the line misses it).
    void SurfaceAlongFlight(engine::Collider* surface, engine::Vector3 flight,
                            engine::Vector3& point, engine::Vector3& normal) const;

    engine::TweenHandle meltTween_;
    /// The enemy shell being flown through, or none.
    engine::Ref<engine::Collider> passing_;
};
