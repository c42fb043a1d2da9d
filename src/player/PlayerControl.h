// PlayerControl: the heroine. Taps become web shots, a held web that caught something drags it
// and a release throws it; she walks or jumps from one combat position to the next, fires the
// skill volley and the kill mode's automatic head shots, takes damage and dies.
//
// A level runs: she faces the camera behind a tap-to-start prompt; the first tap turns her to
// the level, plays the level's cut-in when there is one (boss entrance on levels 5, 10, ...;
// the companion's help on level 1) and sends her to the first position. Each position, once
// reached, is triggered; when it is cleared it calls NextCombatPos. At the last one she dances
// and the level is won. Her death loses it. She always has 2 hit points.
//
// Layers, by name from the content's table: the aiming ray ignores "Frozen", "Silk" and
// "Player" (herself); "EnemyMaster" holds the enemies' ragdoll parts; the kill-mode ray ignores
// the layers below the webs' ("Default" to "Frozen").
//
// Animator: triggers "isAttack", "isIterruptAttack", "isJump", "isDamage"; bools "isMove",
// "isDie", "isDance"; states read: "Attack".
//
// The main camera hangs under her from the first frame (at cameraTra's pose, then behind her
// shoulder after the first tap) until the level ends. Pieces authored under the body's
// "Attachments/<bone name>" (the muzzle and wrist point on "hand.R", accessories) are moved
// onto those bones before the first frame, since the bones are built when the body wakes.
//
// Depends on: Entity, SilkBehaviour, CombatPostion, Enemy, GameManager, LevelManager,
// ObjectPoolManager, EventManager, GameingPannel, Bezier, tweens, physics queries, Input,
// EventSystem.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "player/Entity.h"

namespace engine {
class Camera;
class Renderer;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine
class CombatPostion;
class PropBase;
class TankExplosionControl;
class Enemy;
class SilkBehaviour;

class PlayerControl : public Entity {
public:
    /// The visible model (turned, spun, tinted) (authored).
    engine::Ref<engine::SceneObject> body;
    /// The web shot held now, or none; see nowNet().
    engine::Ref<SilkBehaviour> _nowNet;
    engine::Ref<engine::RigidBody> myRigidbody;
    /// Index into CombatList of the current position; -1 before the first.
    int combatListIndex = -1;
    /// Muzzle: where webs start and rays are cast from (authored).
    engine::Ref<engine::SceneObject> attackPos;
    /// The wrist point the strand stays tied to (authored).
    engine::Ref<engine::SceneObject> cobWebStartPos;
    /// The level's positions in the order she visits them (authored in the level).
    std::vector<engine::Ref<CombatPostion>> CombatList;
    bool isMoving = false;
    /// The main camera, put under the heroine before the first frame.
    engine::Ref<engine::Camera> came;
    /// Camera pose of the level intro (authored).
    engine::Ref<engine::SceneObject> cameraTra;
    bool _isInKillMode = false;
    /// Aura shown in kill mode (authored).
    engine::Ref<engine::SceneObject> killModeEffect;
    /// Kill-mode reach in units.
    float killModeRad = 5.0f;
    bool isJumping = false;
    /// The level has not been started by a tap yet.
    bool first = true;
    /// The first tap has let her fire.
    bool canAttack = false;
    /// Level number, read before the first frame.
    int level = 1;
    bool isSkilling = false;

    /// Camera local position after the first tap.
    static constexpr engine::Vector3 kPlayCameraPosition{0.01049995f, 0.8265f, -1.16658f};
    /// Depth of a shot into empty space when no enemy is left.
    static constexpr float kDefaultShotDepth = 8.0f;
    /// Height of the jump between positions.
    static constexpr float kJumpHeight = 6.0f;

    static void Describe(engine::TypeBuilder<PlayerControl>& t);

    SilkBehaviour* nowNet() const;
    void SetNowNet(SilkBehaviour* net);
    bool IsInKillMode() const { return _isInKillMode; }
    /// On: faster, the aura, the current position emptied, the red tint pulsing. Off: normal
    /// speed, no aura.
    void SetIsInKillMode(bool value);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// On to the next position (the first tap, and a cleared position).
    void NextCombatPos();
    /// Fires towards the screen point `downPos` (pixels, bottom-left origin); the other two
    /// arguments are unused.
    void FireNet(engine::Vector2 downPos, int vector = 0, void (*hitAction)() = nullptr);
    /// Spawns and launches one web shot along `dir`, aimed at body part `hitTransform` (or
    /// none); a skill shot is fired by the volley or the kill mode.
    void Fire(engine::Vector3 dir, engine::SceneObject* hitTransform, bool isSkillNet);
    /// Lets go of the held web (unless its power keeps it).
    void DestroyNet();
    /// Automatic head shots at `killEnemy`: 6 for a boss, 2 otherwise, 0.4 s apart.
    void KillMode(Enemy* killEnemy);
    /// Walks to `targetPos`, then triggers the position (or wins at the last one).
    void MoveToTarget(engine::Transform& targetPos);
    /// Screen depth of the nearest living enemy that has not dropped its coins; `head`
    /// receives its head. None left: 8 and no head.
    float FindTheNearestEnemyZ(engine::SceneObject*& head);
    /// The current position's prop while it is untriggered, else none (also past the list).
    PropBase* GetCurrentComProp() const;
    /// The first tank of explosives under the current position, or none.
    TankExplosionControl* GetCurrentComExplosion() const;
    /// The skill volley: a web at every head in reach.
    void SKill();
    /// The PlayerReduceHp listener: loses `reduceNumber` hit points.
    void ReduceHp(int reduceNumber);
    using Entity::ReduceHp;
    void Die() override;
    /// The ChangeLook listener.
    void LookAtEnemy(engine::SceneObject* target);
    /// True when there is no input dispatcher or an interface raycast at `screenPosition`
    /// hits anything.
    bool IsPointerOverUiObject(engine::Vector2 screenPosition) const;

    /// The turn's duration at a position: clamp(|a − b| / 50, 0, 0.7) with both angles snapped
    /// (see SnapAngle); a is her world y angle, b the stand point's local y angle.
    static float PositionTurnSeconds(float a, float b);
    /// |angle| <= 1 -> 0; then |angle| within 1 of 180 -> 180; then within 1 of 360 -> 0.
    static float SnapAngle(float angle);

private:
    engine::Routine KillModeRoutine(engine::Ref<Enemy> enemy, int num);
    engine::Routine SkillVolley(std::vector<engine::Ref<engine::SceneObject>> targets);
    /// Moves the pieces authored under the body's "Attachments/<bone>" onto those bones.
    void DressBones();
    void StartLevelByTap(engine::Vector2 pointer);
    void ArriveAtPosition();
    CombatPostion* CurrentPosition() const;
    /// The position after the current one, or null.
    CombatPostion* NextPosition() const;
    /// Turns to face `point` at her own height over `seconds`, on the physics step; the
    /// handle is inactive when she stands on the point already.
    engine::TweenHandle TurnTowards(const engine::Vector3& point, float seconds);
    /// The jump to a position: run to its take-off point, turn to the landing point, leap.
    void JumpTo(CombatPostion& position);
    void Leap(const engine::Vector3& landing, engine::Transform& standPoint);
    /// Fires the attack trigger: "isIterruptAttack" while attacking already, else "isAttack".
    void TriggerAttack();
    /// The finger is over no interface element (both the raycast and the dispatcher agree).
    bool PointerIsFree(engine::Vector2 pointer) const;
    /// The in-game HUD lets the first tap through (true when there is no HUD).
    static bool HudLetsTapThrough();
    /// Hides the hint panel when it is there and showing.
    static void HideHintPanel();
    /// The renderer of the body's material (the character's own instance), or null.
    engine::Renderer* BodyRenderer() const;

    bool listenersAdded_ = false;
    engine::TweenHandle moveTween_;
    engine::TweenHandle turnTween_;
};
