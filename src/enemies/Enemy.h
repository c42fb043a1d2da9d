// Enemy: every hostile character — an animated body driven by an active ragdoll (the physical
// parts follow the animation, or go limp), limb IK, a face. It waits until its combat position
// is triggered, then walks up to the heroine's stand point and strikes; webs knock it down by
// body part, wrap its head, arms and feet, grab it, glue it to the ground or pin it to a wall.
// Ordinary enemies have 3 hit points and each web deals 1; a face hit kills at once. A dead
// enemy drops 20 coins into the level award, counts its position down once and feeds the skill
// gauge.
//
// The hit reactions and web bindings live in EnemyHitReactions.cpp; the rest in Enemy.cpp.
//
// Ragdoll words: limp = mapping weight 1, pin weight 0, muscle weight 0.4 (the visible body
// follows the physical parts); standing = mapping 0, pin 1, muscle 1.
//
// Animator: bools "isBoss", "isWalk", "isReadyFire", "isDefense"; triggers "isAttack",
// "isDrag", "isHit", "isNoFace"; int "AttackID"; states "Idle", "Hit", "FlyOut", "Walking",
// "Walk", "Boxing", "Getting Up", "Stand Up", "Taunt1"/"Taunt2".
//
// Saved flags (1 once shown): "FirstExplosion", "FirstKnife", "FirstAttackEnemy".
//
// Depends on: Entity, ICanBeDetonate, CombatPostion, RagdollPartBehaviour, EnemyFaceControl,
// SilkBehaviour, GameManager, LevelManager, LevelBehaviour, ObjectPoolManager, TimeManager,
// EventManager, UIManager (hint panel), ActiveRagdoll, BipedIK, tweens, physics.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "managers/CallBack.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "player/Entity.h"
#include "props/ICanBeDetonate.h"

namespace engine {
class ActiveRagdoll;
class BipedIK;
class Collision;
class Material;
class Renderer;
class RigidBody;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class CombatPostion;
class EnemyFaceControl;
class IEnemyWeapon;
class SilkBehaviour;

class Enemy : public Entity, public ICanBeDetonate {
public:
    /// Coins an enemy adds to the level award when it drops them.
    static constexpr int kGoldAward = 20;

    // --- state ------------------------------------------------------------------------------
    /// Knocked down (set by hits, cleared by standing up).
    bool isFall = false;
    /// Pulled by an elastic web: touching another enemy's dying part joins the two bodies.
    bool isGeneratePullEffect = false;
    bool isBoss = false;
    /// The boss entrance is running.
    bool isShowingBoss = false;
    /// Counted down at its position already.
    bool isReduceEnemyNum = false;
    /// Theme outfit pieces; those named "<Theme>_..." show in that theme (authored).
    std::vector<engine::Ref<engine::SceneObject>> decoration;
    /// Distance at which it attacks (authored).
    float attackRange = 1.5f;
    /// Where it goes: its position's stand point.
    engine::Ref<engine::SceneObject> target;
    /// The animated body root.
    engine::Ref<engine::RigidBody> myRigidbody;
    engine::Ref<CombatPostion> combatPostion;
    bool isCanBeAttacked = true;
    /// Grabbed and held by a web.
    bool beingControlled = false;
    bool isCanMove = false;
    /// It has been flung: it dies when a body part touches the ground.
    bool isCollisionOtherDie = false;
    /// Head wrapped.
    bool isToBeHead = false;
    float toBeHeadTime = 0.0f;
    bool isConfineArm = false;
    bool isConfineFoot = false;
    /// Web wrappings of head, arms, feet, and the splat on a wall (authored).
    engine::Ref<engine::SceneObject> headNet;
    engine::Ref<engine::SceneObject> armNet;
    engine::Ref<engine::SceneObject> footNet;
    engine::Ref<engine::SceneObject> onWallSilk;
    /// Their renderers, found before the first frame.
    engine::Ref<engine::Renderer> headNetMeshRenderer;
    engine::Ref<engine::Renderer> armNetMeshRenderer;
    engine::Ref<engine::Renderer> footNetMeshRenderer;
    engine::Ref<engine::Renderer> onWalltMeshRenderer;
    /// Seconds it stays pinned to a wall.
    float confineTime = 3.0f;
    float confineTimeArm = 0.0f;
    float confineTimeFoot = 0.0f;
    float confineTimeBOdy = 0.0f;
    /// Boss hooks: replaces the normal attack; runs before damage (true cancels it); plays a
    /// ready animation before the fight and then calls the continuation.
    std::function<bool()> onAttackEvent;
    std::function<bool()> onReduceHp;
    std::function<void(std::function<void()>)> readyAni;
    /// The ragdoll controller (authored).
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    /// Ragdoll hips and head.
    engine::Ref<engine::RigidBody> hips;
    engine::Ref<engine::SceneObject> head;
    /// Limb IK, found on the body before the first frame.
    engine::Ref<engine::BipedIK> bipedIk;
    /// The skinned model (authored).
    engine::Ref<engine::SceneObject> body;
    std::shared_ptr<const engine::Material> normalMaterial;
    /// The held weapon model, if any (authored).
    engine::Ref<engine::SceneObject> weapon;
    engine::Ref<engine::SceneObject> groud;
    /// Where tutorial hints point (authored).
    engine::Ref<engine::SceneObject> hintPos;
    /// Pinned to a wall.
    bool isOnWall = false;
    /// A carried explosive, if any (authored).
    engine::Ref<engine::SceneObject> explosion;
    /// Coins not dropped yet.
    bool isShowGold = true;
    /// The last web that hit it.
    engine::Ref<SilkBehaviour> silkBehaviour;
    /// The splash of a fall into water has been shown.
    bool hasShowFallIntoWaterEffect = false;
    /// The dead look (authored).
    std::shared_ptr<const engine::Material> dieMaterials;
    /// Walking speed to restore after a fall.
    float saveSpeed = 0.0f;
    /// Web pieces sticking it to a surface now.
    std::vector<engine::Ref<engine::SceneObject>> stickNets;
    engine::Ref<EnemyFaceControl> enemyFaceControl;
    /// Hits knock it down.
    bool beAttackIsCanDown = true;
    /// No gravity: its bodies drift up.
    bool isWeightlessness = false;
    engine::Ref<engine::SceneObject> shield;
    /// Carrier of an enemy weapon behaviour, if any.
    engine::Ref<engine::SceneObject> weaponBehaviour;
    bool isRemoteAttack = false;
    /// The living look.
    std::shared_ptr<const engine::Material> initialMaterial;
    /// A dissolve runs.
    bool melting = false;
    /// Spin-attacking other enemies with its weapon.
    bool attackEnemy = false;
    /// Upward speed its bodies gain per second without gravity, m/s² (a little more than
    /// gravity takes, so a weightless body rises slowly).
    float WeightlessnessVelocity = 12.0f;
    engine::Vector3 dir;
    /// The running pin routine.
    engine::RoutineHandle _pinRoutine;
    /// The stand-up blend.
    engine::TweenHandle StandUpTween;

    static void Describe(engine::TypeBuilder<Enemy>& t);

    // --- Enemy.cpp --------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    /// The weightless drift of its bodies, once a physics step.
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Starts fighting: walks up to its position's stand point and strikes.
    void FindPlayer();
    /// Re-reads its position, then FindPlayer.
    void SpecialFindPlayer();
    /// A hit by web `silk` on body part `injuredPart` (both objects; `silk` may be null).
    void ReduceHp(engine::SceneObject* silk, engine::SceneObject* injuredPart, int _hp) override;
    /// Dies (never while grabbed): coins, countdown, skill point, limp, dead look.
    void Die() override;
    /// Ragdoll dead, Die(), then an explosion of `force` on the hips from `explosionPos` − up,
    /// radius 20.
    void Detonate(float force, const engine::Vector3& explosionPos) override;
    void AttackPlayer();
    void MoveToPlayer();
    /// Drops 20 coins into the level award, with the coin burst.
    void ShowGold();
    /// Counts its position (and the level) down, once.
    void ReduceEnemyNum();
    /// The BossShow listener: plays the entrance, then runs `action`.
    void BossShow(CallBack<> action);
    /// The first-use tutorial hints.
    void Hint();
    void BeFrozen();
    /// Tweens the body's "_DissolveValue" from `startValue` to `endValue` over 1 s with the
    /// edge colour `_DissolveGradientTexture`, then runs `onComplete`.
    void Melting(float startValue, float endValue, engine::Color _DissolveGradientTexture,
                 std::function<void()> onComplete);
    /// A dissolving copy of the current pose replaces the enemy, which dies.
    void EffectOfMelting();
    void ChangeDieMat();
    void ExplosionDropOut();
    /// Hit points to 0 (no death by itself).
    void HeZero() { hp = 0; }
    int GetHp() const { return hp; }
    void SetAttackRange(int range);
    void SetIsRemoteAttack();
    /// Ready to strike at once.
    void AttackA();
    void Defense();
    void LostShield();

    // --- EnemyHitReactions.cpp ----------------------------------------------------------------
    /// The reaction to a web on `injuredPart`: face, arm, leg or body.
    void NewPatternBeAttacked(engine::SceneObject* injuredPart);
    void ToBeHead(std::shared_ptr<const engine::Material> netMaterial);
    void ToBeConfineArm(std::shared_ptr<const engine::Material> netMaterial);
    void ToBeConfineFoot(std::shared_ptr<const engine::Material> netMaterial);
    void ShowNet(engine::SceneObject* net);
    void HideNet(engine::SceneObject* net);
    void ClearAllStickNet();
    /// A flung enemy hit wall object `wall` (contact `other`).
    void OnWall(const engine::Collision& other, engine::SceneObject* wall);
    /// A sticky part `puppet` has landed (glued by net `ga`) or its 3 s passed (`ga` null).
    void FixedPositionEvent(engine::SceneObject* puppet, engine::SceneObject* ga);
    void StandUp();
    /// Steps the pin weight by 0.1 towards `target` every `waitInterval` seconds while alive,
    /// waits once more, then runs `action`.
    engine::Routine SetPin(float target, float waitInterval, std::function<void()> action);
    /// The same on the mapping weight, alive or not.
    engine::Routine SetMapping(float target, float waitInterval, std::function<void()> action);
    /// The guard gesture of the right hand.
    engine::Routine Con();

    /// Makes the ragdoll limp: mapping 1, pin 0, muscle 0.4.
    void Limp();
    /// The body-part kind of a part object's name up to the first ".": "face", arms
    /// ("upper_arm", "forearm", "hand"), legs ("thigh", "shin", "toe"), else body.
    enum class PartKind { Face, Arm, Leg, Body };
    static PartKind KindOf(const std::string& partName);

private:
    /// The ranged blow of a bomb carrier: the carried bomb is thrown at her.
    void ThrowExplosion();
    /// The ranged blow of a shooter: through its weapon behaviour, or a pooled bullet.
    void FireAtPlayer();
    /// The weapon behaviour on `weaponBehaviour`, if any, and its attack id (0 without one).
    IEnemyWeapon* Weapon() const;
    int WeaponAttackID() const;

    engine::RoutineHandle conRoutine_;
};
