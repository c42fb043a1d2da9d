// Enemy: set-up, the fight (turning, walking, striking), the ground test, damage entry, death
// with its coins and countdown, the boss entrance, the tutorial hints, freezing, melting and the
// blast; see Enemy.h. The hit reactions and web bindings are in EnemyHitReactions.cpp.
//
// Depends on: Entity, CombatPostion, RagdollPartBehaviour, EnemyFaceControl, SilkBehaviour,
// GameManager, LevelManager, LevelBehaviour, ObjectPoolManager, EventManager, DelayExtend,
// UIManager (hint panel), SaveKeys, KelRandom, ActiveRagdoll, BipedIK, Animator, physics,
// render, tweens.
#include "enemies/Enemy.h"

#include <cmath>
#include <string>
#include <string_view>

#include "enemies/CombatPostion.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/EnemyWeaponControl.h"
#include "enemies/IEnemyWeapon.h"
#include "enemies/IsWeightlessness.h"
#include "enemies/RagdollPartBehaviour.h"
#include "helpers/KelRandom.h"
#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/TimeManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "platform/anim/Animator.h"
#include "platform/anim/rig/ClothingBatch.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/ik/BipedIK.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "player/SilkEnterDestory.h"
#include "powers/SuperPower.h"
#include "props/BulletBehaviour.h"
#include "props/ExplosionBehaviour.h"
#include "ui/GameingPannel.h"
#include "ui/HintPannel.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

SILK_COMPONENT(Enemy);

using engine::Vector3;

namespace {

constexpr const char* kHintPannel = "HintPannel";
constexpr const char* kVideoTutorialPanel = "VideoTutorialPanel";

/// Walking speed before and from level 16, scaled down to the enemies' pace.
constexpr float kEarlySpeed = 85.0f;
constexpr float kLateSpeed = 100.0f;
constexpr int kLateSpeedLevel = 16;
constexpr float kSpeedScale = 0.3f;
/// How fast the body turns toward the heroine, per second: a fifth of the way left in each
/// 1/60 s (-60 ln 0.8), the turn as it was tuned.
constexpr float kTurnRate = 13.39f;
/// The spin attack turns the body this many degrees per second.
constexpr float kSpinDegreesPerSecond = 800.0f;
constexpr float kSpinBlastForce = 10000.0f;
/// A dead enemy whose stand point is this far above its hips has fallen off the level.
constexpr float kFallenDepth = 5.0f;
/// The ground rays start this far above the body and the hips.
constexpr float kGroundRayLift = 2.0f;
/// Delay between the swing and the blow: melee, ranged.
constexpr float kMeleeBlowDelay = 0.5f;
constexpr float kRemoteBlowDelay = 0.3f;
/// The time scale while a gun's shot flies in a weightless level.
constexpr float kShotSlowMotion = 0.3f;
/// A bomb carrier's throw: the bomb leaves the hand this long after the blow, and the next one
/// shows in the hand this long after it.
constexpr float kThrowDelay = 0.5f;
constexpr float kRearmDelay = 1.5f;
constexpr int kMeleeDamage = 2;
/// Beyond this attack range an enemy fights from afar.
constexpr float kRemoteRange = 2.0f;
/// Beyond this range it throws or stabs from afar (bomb carriers, knife throwers).
constexpr float kLongRange = 5.0f;
constexpr int kBossHp = 6;
constexpr int kHp = 3;
/// The one boss level whose boss takes only ordinary hits.
constexpr std::string_view kWeakBossLevel = "RedInterior_New2_Level5_Boss";
constexpr float kGoldShowSeconds = 2.0f;
constexpr float kDeadRagdollDelay = 2.0f;
constexpr float kBossDeathPush = 10.0f;
constexpr float kDieLayerSeconds = 2.0f;
constexpr float kWeightlessDelay = 0.5f;
constexpr float kMeltSeconds = 1.0f;
/// The boss entrance: camera flight, the taunt, the way back.
constexpr float kShowFlySeconds = 0.5f;
constexpr float kShowTauntSeconds = 2.2f;
constexpr float kShowTurnBackSeconds = 0.4f;
constexpr Vector3 kShowCameraOffset{0, 2, -4};
constexpr Vector3 kHellShowCameraOffset{0, 10, -11};
constexpr Vector3 kShieldGuardPosition{0.07f, -0.276f, -0.093f};
constexpr Vector3 kShieldGuardEuler{-180.522f, 179.886f, -90.052f};

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

// The hint panel when the UI has one registered; a scene without it has no hints.
UIPanel* HintPanel() {
    return UIManager::FindPanel(kHintPannel);
}

// The in-level screen's marker over the enemy to shoot first goes once an enemy is hurt or
// dies: the player has found the target.
void HideHeadshotMarker() {
    if (auto* hud = dynamic_cast<GameingPannel*>(UIManager::FindPanel("GameingPannel")))
        hud->HideHeadshotHint();
}

bool HintShowing() {
    UIPanel* hint = HintPanel();
    return hint && hint->isShowIng;
}

// The drag tutorial's clip holds enemies back as the hint does.
bool VideoTutorialShowing() {
    UIPanel* video = UIManager::FindPanel(kVideoTutorialPanel);
    return video && video->isShowIng;
}

void HintAimPoint() {
    if (auto* hint = dynamic_cast<HintPannel*>(HintPanel())) hint->ShowAimPoint();
}

void HideHint() {
    if (UIPanel* hint = HintPanel(); hint && hint->isShowIng) hint->Hide();
}

void ShowHint(const Vector3& at, const std::string& text, float scale) {
    if (UIPanel* hint = HintPanel()) {
        hint->Show({at, text, std::string("3D"), scale});
    }
}

// The level manager, looked up and never created: an enemy outside a managed level (a level
// opened on its own, a test) has no running level root.
LevelManager* Levels() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
}

// One skill point into the gauge.
void AddSkillPoint() {
    GameManager* game = GameManager::KelInstance();
    game->SetSkillProgress(game->skillProgress() + 1);
}

// The level number; outside a managed level, the saved one.
int LevelNumber() {
    if (LevelManager* levels = Levels()) return levels->levelNumber();
    return SaveKeys::Level.Read();
}

Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void Enemy::Describe(engine::TypeBuilder<Enemy>& t) {
    t.Base<Entity>()
        .Field("isFall", &Enemy::isFall)
        .Field("isGeneratePullEffect", &Enemy::isGeneratePullEffect)
        .Field("isBoss", &Enemy::isBoss)
        .Field("isReduceEnemyNum", &Enemy::isReduceEnemyNum)
        .Field("decoration", &Enemy::decoration)
        .Field("attackRange", &Enemy::attackRange)
        .Field("target", &Enemy::target)
        .Field("myRigidbody", &Enemy::myRigidbody)
        .Field("combatPostion", &Enemy::combatPostion)
        .Field("isCanBeAttacked", &Enemy::isCanBeAttacked)
        .Field("beingControlled", &Enemy::beingControlled)
        .Field("isCanMove", &Enemy::isCanMove)
        .Field("isCollisionOtherDie", &Enemy::isCollisionOtherDie)
        .Field("isToBeHead", &Enemy::isToBeHead)
        .Field("isConfineArm", &Enemy::isConfineArm)
        .Field("isConfineFoot", &Enemy::isConfineFoot)
        .Field("headNet", &Enemy::headNet)
        .Field("armNet", &Enemy::armNet)
        .Field("footNet", &Enemy::footNet)
        .Field("onWallSilk", &Enemy::onWallSilk)
        .Field("confineTime", &Enemy::confineTime)
        .Field("ragdoll", &Enemy::ragdoll)
        .Field("hips", &Enemy::hips)
        .Field("head", &Enemy::head)
        .Field("bipedIk", &Enemy::bipedIk)
        .Field("body", &Enemy::body)
        .Field("normalMaterial", &Enemy::normalMaterial)
        .Field("initialMaterial", &Enemy::initialMaterial)
        .Field("weapon", &Enemy::weapon)
        .Field("groud", &Enemy::groud)
        .Field("hintPos", &Enemy::hintPos)
        .Field("isOnWall", &Enemy::isOnWall)
        .Field("explosion", &Enemy::explosion)
        .Field("isShowGold", &Enemy::isShowGold)
        .Field("silkBehaviour", &Enemy::silkBehaviour)
        .Field("dieMaterials", &Enemy::dieMaterials)
        .Field("enemyFaceControl", &Enemy::enemyFaceControl)
        .Field("beAttackIsCanDown", &Enemy::beAttackIsCanDown)
        .Field("isWeightlessness", &Enemy::isWeightlessness)
        .Field("shield", &Enemy::shield)
        .Field("weaponBehaviour", &Enemy::weaponBehaviour)
        .Field("isRemoteAttack", &Enemy::isRemoteAttack)
        .Field("WeightlessnessVelocity", &Enemy::WeightlessnessVelocity);
}

// --- set-up -----------------------------------------------------------------------------------

namespace {

// The theme of the running level: the manager's level, else the level root this enemy is in.
std::string RunningTheme(const engine::Component& self) {
    LevelBehaviour* level = nullptr;
    if (LevelManager* levels = Levels()) level = levels->currentLevel.Get();
    if (!level) level = self.GetComponentInParent<LevelBehaviour>();
    return level ? LevelBehaviour::ThemeOf(level->gameObject().name()) : std::string();
}

// The running level's template name: the root's name before "(".
std::string RunningLevelTemplate(const engine::Component& self) {
    LevelBehaviour* level = nullptr;
    if (LevelManager* levels = Levels()) level = levels->currentLevel.Get();
    if (!level) level = self.GetComponentInParent<LevelBehaviour>();
    if (!level) return {};
    const std::string& name = level->gameObject().name();
    return name.substr(0, name.find('('));
}

void SetActiveRecursively(engine::SceneObject& object, bool active) {
    object.SetActive(active);
    for (engine::Transform* child : object.transform().children()) {
        SetActiveRecursively(child->gameObject(), active);
    }
}

engine::Renderer* RendererOf(engine::SceneObject* net) {
    return net ? net->GetComponentInChildren<engine::Renderer>(true) : nullptr;
}

}  // namespace

namespace {

engine::SkinnedMeshRenderer* SkinOf(engine::SceneObject* body) {
    return body ? body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
}

}  // namespace

void Enemy::Start() {
    // Only the outfit of this level's theme shows; only the chosen weapon stays in the hand.
    const std::string theme = RunningTheme(*this);
    for (const auto& pieceRef : decoration) {
        if (engine::SceneObject* piece = pieceRef.Get()) piece->SetActive(false);
    }
    for (const auto& pieceRef : decoration) {
        engine::SceneObject* piece = pieceRef.Get();
        if (piece && piece->name().substr(0, piece->name().find('_')) == theme) {
            piece->SetActive(true);
        }
    }
    // The outfit is drawn merged with the rest of the clothes.
    if (engine::SkinnedMeshRenderer* skin = SkinOf(body.Get())) engine::ClothingBatch::Merge(*skin);
    if (engine::SceneObject* held = weapon.Get()) {
        if (engine::Transform* holder = held->transform().parent()) {
            for (engine::Transform* child : holder->children())
                child->gameObject().SetActive(false);
            holder->gameObject().SetActive(true);
        }
        SetActiveRecursively(*held, true);
    }

    if (engine::RigidBody* root = myRigidbody.Get()) {
        root->SetConstraints(root->constraints() | engine::FreezeRotation);
    }
    attackTime = 0;

    // The ragdoll's parts are needed now: every part carries its body-part behaviour, and the
    // hips and head are its muscles 0 and 3 unless the template names others.
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) {
        if (puppet->Build()) {
            puppet->SetAngularLimits(false);
            for (engine::RagdollMuscle& muscle : puppet->muscles()) {
                engine::SceneObject* part = muscle.gameObject.Get();
                if (!part) continue;
                auto* behaviour = part->GetComponent<RagdollPartBehaviour>();
                if (!behaviour) behaviour = part->AddComponent<RagdollPartBehaviour>();
                behaviour->Set(this, puppet);
            }
            if (!hips) {
                if (engine::RagdollMuscle* m = puppet->muscle(0)) hips = m->rigidbody;
            }
            if (!head) {
                if (engine::RagdollMuscle* m = puppet->muscle(3)) head = m->gameObject;
            }
        }
    }
    if (!bipedIk && body) bipedIk = body->GetComponentInChildren<engine::BipedIK>(true);
    if (!bipedIk) bipedIk = GetComponentInChildren<engine::BipedIK>(true);
    if (!enemyFaceControl) enemyFaceControl = GetComponentInChildren<EnemyFaceControl>(true);

    const int level = LevelNumber();
    moveSpeed = (level < kLateSpeedLevel ? kEarlySpeed : kLateSpeed) * kSpeedScale;
    saveSpeed = moveSpeed;

    GameManager::KelInstance()->bossShow = false;
    headNetMeshRenderer = RendererOf(headNet.Get());
    armNetMeshRenderer = RendererOf(armNet.Get());
    footNetMeshRenderer = RendererOf(footNet.Get());
    onWalltMeshRenderer = RendererOf(onWallSilk.Get());

    if (isBoss) {
        // A boss component's own maximum replaces the 6 once bosses have their behaviour.
        hp = RunningLevelTemplate(*this) == kWeakBossLevel ? kHp : kBossHp;
        if (transform().localScale() == Vector3::one()) {
            transform().SetLocalScale(Vector3::one() * 1.5f);
        }
        EventManager::AddListener(EventID::BossShow, CallBack<CallBack<>>(this, &Enemy::BossShow));
    } else {
        hp = kHp;
    }

    beingControlled = false;
    isCanMove = true;
    // The position above it; one set by whoever placed it stays when there is none.
    if (engine::Transform* parent = transform().parent()) {
        if (auto* above = parent->gameObject().GetComponentInParent<CombatPostion>()) {
            combatPostion = above;
        }
    }
    // Until its position's fight begins the ragdoll sleeps in the physics world, so a level's
    // crowd costs only the fight that runs; a web, a push or the trigger wakes it.
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) {
        const CombatPostion* at = combatPostion.Get();
        if (at && !at->playing) puppet->Sleep();
    }
    if (engine::Renderer* skin =
            body ? body->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr) {
        if (!initialMaterial) initialMaterial = skin->sharedMaterial();
    }
    ChangeAnimator(AnimatorType::aBool, "isBoss", isBoss);
    // A flying enemy in a hell level keeps looking at the stand point, once flying enemies
    // exist.
    SetIsRemoteAttack();
}

void Enemy::OnDestroy() {
    if (isBoss) {
        EventManager::RemoveListener(EventID::BossShow,
                                     CallBack<CallBack<>>(this, &Enemy::BossShow));
    }
}

void Enemy::FindPlayer() {
    CombatPostion* position = combatPostion.Get();
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) puppet->WakeUp();
    if (readyAni) {
        engine::Ref<Enemy> self(this);
        readyAni([self] {
            Enemy* enemy = self.Get();
            if (!enemy) return;
            enemy->Hint();
            if (CombatPostion* at = enemy->combatPostion.Get()) enemy->target = at->playerPos;
            enemy->SetEnabled(true);
            if (engine::RigidBody* root = enemy->myRigidbody.Get()) root->SetIsKinematic(false);
        });
        return;
    }
    Hint();
    if (position) target = position->playerPos;
}

void Enemy::SpecialFindPlayer() {
    if (engine::Transform* parent = transform().parent()) {
        combatPostion = parent->gameObject().GetComponentInParent<CombatPostion>();
    }
    FindPlayer();
}

// --- every frame ------------------------------------------------------------------------------

namespace {

// Turns `body` toward `point` in the horizontal plane, a share of the way each frame that
// depends on the frame's length only.
void TurnToward(engine::SceneObject* body, const Vector3& point) {
    if (!body) return;
    engine::Transform& t = body->transform();
    const Vector3 flat = Flat(point - t.position());
    if (flat.sqrMagnitude() < 1e-8f) return;
    const Vector3 forward =
        Vector3::Lerp(t.forward(), flat.normalized(),
                      engine::Mathf::SmoothingFactor(kTurnRate, engine::Time::deltaTime()));
    t.SetForward(forward);
}

bool GroundBelow(const Vector3& from, int groundMask) {
    return engine::Physics::Raycast(from + Vector3::up() * kGroundRayLift, Vector3::down(),
                                    INFINITY, groundMask);
}

}  // namespace

void Enemy::FixedUpdate() {
    // Without gravity every part of the body drifts up.
    engine::RigidBody* pelvis = hips.Get();
    if (!isWeightlessness || !pelvis) return;
    engine::Transform* parts = pelvis->transform().parent();
    for (engine::RigidBody* part :
         parts ? parts->gameObject().GetComponentsInChildren<engine::RigidBody>()
               : std::vector<engine::RigidBody*>{pelvis}) {
        IsWeightlessness::Drift(*part, WeightlessnessVelocity);
    }
}

void Enemy::Update() {
    const float dt = engine::Time::deltaTime();
    engine::RigidBody* pelvis = hips.Get();
    engine::ActiveRagdoll* puppet = ragdoll.Get();

    if (!living) {
        if (!target) {
            if (CombatPostion* position = combatPostion.Get()) target = position->playerPos;
        }
        engine::SceneObject* stand = target.Get();
        if (stand && pelvis &&
            stand->transform().position().y - pelvis->transform().position().y > kFallenDepth) {
            gameObject().SetActive(false);
        }
        return;
    }

    CombatPostion* position = combatPostion.Get();
    engine::SceneObject* standPoint = position ? position->playerPos.Get() : nullptr;
    engine::BipedIK* ik = bipedIk.Get();
    if (!beingControlled && !isToBeHead && !isShowingBoss && !attackEnemy) {
        if (standPoint) TurnToward(body.Get(), standPoint->transform().position());
        if (ik && !ik->solver.lookAt.target && target) {
            ik->solver.lookAt.target = &target->transform();
        }
    }

    if (attackEnemy) {
        // The spin: every enemy straight ahead of the weapon is blown away.
        engine::SceneObject* spinning = body.Get();
        if (!spinning) return;
        spinning->transform().Rotate(Vector3::up() * (kSpinDegreesPerSecond * dt),
                                     engine::Space::World);
        const Vector3 from = spinning->transform().position() + Vector3::up() * 0.5f;
        const int mask = static_cast<int>(engine::LayerMask::GetMask({"Enemy"}));
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(from, spinning->transform().forward(), INFINITY, mask)) {
            if (!hit.collider) continue;
            Enemy* other = hit.collider->gameObject().GetComponentInParent<Enemy>();
            if (other && other != this) other->Detonate(kSpinBlastForce, transform().position());
        }
        return;
    }

    if (hp <= 0) Die();

    if (beingControlled) {
        StopRoutine(_pinRoutine);
        ClearAllStickNet();
        const SilkBehaviour* web = silkBehaviour.Get();
        std::shared_ptr<const engine::Material> webMaterial = web ? web->nowMaterial : nullptr;
        if (!isConfineArm) ToBeConfineArm(webMaterial);
        if (!isConfineFoot) ToBeConfineFoot(webMaterial);
        if (!isToBeHead) ToBeHead(webMaterial);
        HideHint();
        engine::Animator* animator = myAnimator.Get();
        if (animator && animator->currentStateName() == "Idle") return;
        ChangeAnimator(AnimatorType::aTrigger, "isDrag", true);
        ChangeAnimator(AnimatorType::aBool, "isWalk", false);
    }

    // An enemy that leaves the ground dies.
    const int groundMask = static_cast<int>(engine::LayerMask::GetMask({"Groud"}));
    const bool bodyGrounded = !body || GroundBelow(body->transform().position(), groundMask);
    const bool hipsGrounded = !pelvis || GroundBelow(pelvis->transform().position(), groundMask);
    if (!bodyGrounded || !hipsGrounded) {
        if (engine::Animator* animator = myAnimator.Get()) animator->SetEnabled(false);
        if (puppet) {
            puppet->mappingWeight = 1.0f;
            if (!isConfineArm) puppet->state = engine::RagdollState::Dead;
        }
        if (living) Die();
    }

    if (!target || !living || beingControlled) return;

    if (isOnWall) {
        confineTimeBOdy += dt;
        if (confineTimeBOdy > confineTime) {
            if (ik) ik->solver.spine.weight = 0.0f;
            isOnWall = false;
            isCanMove = false;
            confineTimeBOdy = 0.0f;
        }
    }

    if (!isConfineFoot && !isToBeHead && !isOnWall && body) {
        if (standPoint) TurnToward(body.Get(), standPoint->transform().position());
        attackTime += dt;
        const float distance =
            Vector3::Distance(target->transform().position(), body->transform().position());
        if (distance <= attackRange) {
            if (attackRange > kLongRange && !isConfineArm && explosion) {
                ChangeAnimator(AnimatorType::aBool, "isReadyFire", true);
            }
            if (attackTime >= attackInterval && !isToBeHead) {
                if (isConfineArm) return;
                attackTime = 0;
                AttackPlayer();
                return;
            }
        } else if (isCanMove) {
            MoveToPlayer();
            return;
        }
    }
    ChangeAnimator(AnimatorType::aBool, "isWalk", false);
}

void Enemy::MoveToPlayer() {
    if (beingControlled || HintShowing() || VideoTutorialShowing()) return;
    engine::SceneObject* goal = target.Get();
    engine::SceneObject* walker = body.Get();
    if (!goal || !walker) return;
    ChangeAnimator(AnimatorType::aBool, "isWalk", true);
    const Vector3 flat = Flat(goal->transform().position() - walker->transform().position());
    if (flat.sqrMagnitude() < 1e-8f) return;
    const Vector3 v = flat.normalized();
    TurnToward(walker, goal->transform().position());
    // In the root's own axes: enemies are placed turned round to face the heroine, so −v there
    // is v in the world.
    transform().Translate(-v * (engine::Time::deltaTime() * moveSpeed / 100.0f),
                          engine::Space::Self);
}

void Enemy::AttackPlayer() {
    if (engine::Animator* animator = myAnimator.Get())
        animator->SetInteger("AttackID", WeaponAttackID());

    if (HintShowing() || GameManager::KelInstance()->gameOver || !stickNets.empty()) return;
    if (engine::ActiveRagdoll* puppet = ragdoll.Get(); puppet && puppet->mappingWeight > 0) return;

    ChangeAnimator(AnimatorType::aBool, "isWalk", false);
    ChangeAnimator(AnimatorType::aTrigger, "isAttack", true);

    if (onAttackEvent) {
        onAttackEvent();
        return;
    }
    if (isRemoteAttack) {
        DelayExtend::NewDelay(this, kRemoteBlowDelay, [this] {
            if (!living || beingControlled || isConfineArm || isToBeHead) return;
            if (explosion) {
                ThrowExplosion();
            } else {
                FireAtPlayer();
            }
        });
        return;
    }
    DelayExtend::NewDelay(this, kMeleeBlowDelay, [this] {
        // A hit between the swing and the blow loosens the pin: the blow is lost.
        const engine::ActiveRagdoll* puppet = ragdoll.Get();
        const bool standing =
            puppet && puppet->pinWeight >= 1.0f && puppet->state == engine::RagdollState::Alive;
        if (living && !beingControlled && standing && moveSpeed > 0) {
            EventManager::Broadcast<int>(EventID::PlayerReduceHp, kMeleeDamage);
        }
    });
}

namespace {

// A copy of a carried bomb keeps no warning mark: a mark inside the copy hides; one outside it
// (the carrier's) is only let go of.
void DropMark(engine::SceneObject& copy, ExplosionBehaviour& bomb) {
    engine::SceneObject* mark = bomb.exclamationPoint.Get();
    if (mark && mark->transform().IsChildOf(copy.transform())) mark->SetActive(false);
    bomb.exclamationPoint = nullptr;
}

}  // namespace

void Enemy::ThrowExplosion() {
    // The arm swings for 0.5 s before the bomb leaves the hand; a fresh one is in it 1.5 s on.
    DelayExtend::NewDelay(this, kThrowDelay, [this] {
        if (!living || beingControlled || isConfineArm || isToBeHead) return;
        engine::SceneObject* carried = explosion.Get();
        engine::Scene* scene = gameObject().scene();
        engine::SceneObject* from = body.Get();
        engine::SceneObject* at = target.Get();
        if (!carried || !scene || !from || !at) return;
        const Vector3 start =
            (head ? head->transform().position() : from->transform().position() + Vector3::up()) +
            from->transform().forward();
        CombatPostion* position = combatPostion.Get();
        engine::Transform* under = position ? &position->transform() : transform().parent();
        engine::SceneObject* thrown =
            scene->Instantiate(*carried, start, carried->transform().rotation(), under);
        auto* bomb = thrown ? thrown->GetComponent<ExplosionBehaviour>() : nullptr;
        if (!bomb) return;
        // The thrown copy has no warning mark: a mark copied with it hides, the carrier's own
        // (over its head) stays.
        DropMark(*thrown, *bomb);
        carried->SetActive(false);
        const Vector3 worldScale = carried->transform().lossyScale();
        const Vector3 parentScale = under ? under->lossyScale() : Vector3::one();
        thrown->transform().SetLocalScale({worldScale.x / parentScale.x,
                                           worldScale.y / parentScale.y,
                                           worldScale.z / parentScale.z});
        thrown->SetLayer(engine::LayerMask::NameToLayer("Bullet"));
        if (auto* sphere = thrown->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(true);
        bomb->isCanMove = true;
        bomb->dir =
            at->transform().position() - (from->transform().position() + Vector3::up() * 2.0f);
    });
    DelayExtend::NewDelay(this, kRearmDelay, [this] {
        if (engine::SceneObject* carried = explosion.Get()) carried->SetActive(true);
    });
}

IEnemyWeapon* Enemy::Weapon() const {
    engine::SceneObject* carrier = weaponBehaviour.Get();
    return carrier ? carrier->GetComponent<IEnemyWeapon>() : nullptr;
}

int Enemy::WeaponAttackID() const {
    const IEnemyWeapon* gun = Weapon();
    return gun ? gun->attackID() : 0;
}

void Enemy::FireAtPlayer() {
    if (IEnemyWeapon* gun = Weapon()) {
        if (engine::Animator* animator = myAnimator.Get())
            animator->SetInteger("AttackID", gun->attackID());
        engine::SceneObject* fired = gun->Attack();
        // In weightless levels the game slows while the shot flies, so she has time to meet it;
        // the bullet brings normal speed back when it lands or is knocked back.
        if (RunningTheme(*this) == "Spacecraft") {
            if (auto* flight = fired ? fired->GetComponent<BulletBehaviour>() : nullptr) {
                flight->isSlowMotion = true;
                if (TimeManager* time = TimeManager::KelInstance())
                    time->SetTimeImmediate(kShotSlowMotion);
            }
        }
        return;
    }
    // Without a gun: a pooled bullet from the hands, 1 m up, at her stand point.
    const engine::SceneObject* aim = target.Get();
    const engine::SceneObject* hands = armNet ? armNet.Get() : &gameObject();
    ObjectPoolManager* pools = ObjectPoolManager::KelInstance();
    if (!aim || !pools) return;
    const Vector3 from = hands->transform().position() + Vector3::up();
    engine::SceneObject* shot = pools->Spawn(ObjectPoolName::Bullet, from, -1.0f, {});
    if (auto* flight = shot ? shot->GetComponent<BulletBehaviour>() : nullptr)
        flight->SetDir(aim->transform().position() - from);
}

// --- damage and death -------------------------------------------------------------------------

void Enemy::ReduceHp(engine::SceneObject* silk, engine::SceneObject* injuredPart, int _hp) {
    if (!isCanBeAttacked) return;
    if (engine::BipedIK* ik = bipedIk.Get()) ik->solver.lookAt.weight = 0.0f;
    if (onReduceHp && onReduceHp()) return;
    // A web from afar reaches an enemy whose fight has not begun: its whole body takes the
    // blow awake, as if it had been fighting.
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) puppet->WakeUp();

    GameManager::KelInstance()->PlayerAudio(SoundName::EnemyTakesDamage);
    HideHeadshotMarker();
    // On level 1 the first hurts take the tutorial's spotlight cover away.
    if (LevelNumber() == 1 && GameManager::KelInstance()->i() <= 1) {
        if (auto* hint = dynamic_cast<HintPannel*>(HintPanel())) hint->HintMask();
    }

    ChangeAnimator(AnimatorType::aBool, "isReadyFire", false);
    ChangeAnimator(AnimatorType::aBool, "isWalk", false);
    // Remembered before the damage, so a death it causes knows the web that killed.
    SilkBehaviour* web = silk ? silk->GetComponent<SilkBehaviour>() : nullptr;
    if (web) silkBehaviour = web;
    Entity::ReduceHp(silk, injuredPart, _hp);

    if (engine::Animator* animator = myAnimator.Get()) animator->applyRootMotion = false;
    StandUpTween.Kill();
    if (explosion && explosion->activeSelf()) ExplosionDropOut();

    if (!web) {
        if (engine::Animator* animator = myAnimator.Get()) animator->CrossFade("Hit", 0.0f);
        return;
    }
    if (beAttackIsCanDown) {
        NewPatternBeAttacked(injuredPart);
        if (GameManager::KelInstance()->isWeightlessness) {
            DelayExtend::NewDelay(this, kWeightlessDelay, [this] { isWeightlessness = true; });
        }
        return;
    }
    auto* part = injuredPart ? injuredPart->GetComponent<RagdollPartBehaviour>() : nullptr;
    if (engine::SceneObject* net = part ? part->partNet.Get() : nullptr) {
        if (engine::Renderer* r = net->GetComponentInChildren<engine::Renderer>(true);
            r && web->nowMaterial) {
            r->SetSharedMaterial(web->nowMaterial);
        }
        net->SetActive(true);
    }
}

void Enemy::Die() {
    // A held enemy dies once it is let go (the per-frame test finds its hit points at 0).
    if (beingControlled) return;

    if (living) {
        Entity::Die();
        ReduceEnemyNum();
        AddSkillPoint();
        if (engine::RigidBody* root = myRigidbody.Get()) {
            root->SetIsKinematic(true);
            // The outer capsule sits on the body or, on templates whose root walks, the root.
            auto* capsule = root->gameObject().GetComponent<engine::CapsuleCollider>();
            if (!capsule) capsule = GetComponent<engine::CapsuleCollider>();
            if (capsule) capsule->SetEnabled(false);
        }
    }

    StopRoutine(_pinRoutine);
    HideHeadshotMarker();
    Limp();
    if (isActiveAndEnabled()) {
        DelayExtend::NewDelay(this, kDeadRagdollDelay, [this] {
            if (engine::ActiveRagdoll* puppet = ragdoll.Get()) {
                puppet->state = engine::RagdollState::Dead;
            }
        });
    }
    if (EnemyFaceControl* face = enemyFaceControl.Get()) face->ChangeFace(2);

    engine::RigidBody* pelvis = hips.Get();
    if (isBoss && pelvis && target) {
        if (engine::ActiveRagdoll* puppet = ragdoll.Get()) {
            puppet->mappingWeight = 1.0f;
            puppet->pinWeight = 0.0f;
        }
        const Vector3 away =
            (pelvis->transform().position() - target->transform().position()).normalized();
        pelvis->AddForce((away + Vector3::up()) * kBossDeathPush,
                         engine::ForceMode::VelocityChange);
    }

    StopRoutine(conRoutine_);
    ChangeDieMat();
    if (isShowGold) {
        ShowGold();
        GameManager::KelInstance()->PlayerAudio(SoundName::EnemyTakesDamage);
    }
    if (explosion && explosion->activeSelf()) ExplosionDropOut();

    // The dead are on "Enemy", which webs pass; an elastic web's catch stays apart for a moment
    // so the pull can join it to another body.
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) {
        const SilkBehaviour* web = silkBehaviour.Get();
        if (web && web->_superPower == SuperPower::ElasticWeb) {
            puppet->SetLayer(Layer("DieEnemyMaster"));
            if (isActiveAndEnabled()) {
                DelayExtend::NewDelay(this, kDieLayerSeconds, [this] {
                    if (engine::ActiveRagdoll* r = ragdoll.Get()) r->SetLayer(Layer("Enemy"));
                });
            }
        } else {
            puppet->SetLayer(Layer("Enemy"));
        }
    }

    // A held weapon without a body of its own falls from the hands.
    if (engine::SceneObject* held = weapon.Get();
        held && !held->GetComponent<engine::RigidBody>()) {
        if (auto* control = held->GetComponentInParent<EnemyWeaponControl>())
            control->DropOut(held);
    }

    // Paradise halos fly off as loose pieces a web can burst.
    engine::Transform* parent = transform().parent();
    bool shed = false;
    for (const auto& pieceRef : decoration) {
        engine::SceneObject* piece = pieceRef.Get();
        if (!piece || !piece->activeInHierarchy() || piece->name() != "Paradise_Head") continue;
        if (piece->GetComponent<engine::RigidBody>()) continue;
        piece->transform().SetParent(parent, true);
        piece->AddComponent<engine::RigidBody>();
        piece->AddComponent<engine::BoxCollider>();
        piece->AddComponent<SilkEnterDestory>();
        shed = true;
    }
    // A shed piece draws by itself again, no longer with the clothes it left.
    if (engine::SkinnedMeshRenderer* skin = shed ? SkinOf(body.Get()) : nullptr) {
        if (auto* batch = skin->GetComponent<engine::ClothingBatch>()) batch->Rebuild();
    }
    // A flying enemy stops flying and sheds its wing here, once flying enemies exist.
}

void Enemy::ShowGold() {
    GameManager* game = GameManager::KelInstance();
    game->SetI(game->i() + 1);
    isShowGold = false;
    const Vector3 at =
        (body ? body->transform().position() : transform().position()) + Vector3::up();
    ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::GoldShow, at, kGoldShowSeconds);
    game->currentLevelAward += kGoldAward;
}

void Enemy::ReduceEnemyNum() {
    if (isReduceEnemyNum) return;
    isReduceEnemyNum = true;
    if (CombatPostion* position = combatPostion.Get()) position->ReduceEnemyNumber();
    LevelBehaviour* level = nullptr;
    if (LevelManager* levels = Levels()) level = levels->currentLevel.Get();
    if (!level) level = GetComponentInParent<LevelBehaviour>();
    if (level) level->SetResidueEnemyNum(level->residueEnemyNum() - 1);
}

void Enemy::Detonate(float force, const engine::Vector3& explosionPos) {
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) puppet->state = engine::RagdollState::Dead;
    Die();
    const Vector3 centre = explosionPos - Vector3::up();
    if (engine::RigidBody* pelvis = hips.Get()) pelvis->AddExplosionForce(force, centre, 20.0f);
    // A marker of where the blast came from, for whatever looks at the wreck afterwards.
    if (engine::Scene* scene = gameObject().scene()) {
        scene->CreateObject("explosionPos", &transform())->transform().SetPosition(centre);
    }
}

// --- the boss entrance ------------------------------------------------------------------------

void Enemy::BossShow(CallBack<> action) {
    GameManager* game = GameManager::KelInstance();
    if (game->bossShow) return;  // one boss shows per level
    game->bossShow = true;
    isShowingBoss = true;

    engine::Camera* camera = game->camera.Get();
    engine::SceneObject* boss = myRigidbody ? &myRigidbody->gameObject() : body.Get();
    if (!camera || !boss) {
        // Nothing to film: the show is over at once.
        game->bossShow = false;
        isShowingBoss = false;
        action();
        return;
    }
    engine::Transform& cam = camera->transform();
    const Vector3 homePosition = cam.position();
    const engine::Quaternion homeRotation = cam.rotation();

    engine::Transform& bossT = boss->transform();
    bossT.SetForward(Flat(homePosition - bossT.position()));

    const bool hell = RunningTheme(*this) == "Hell";
    const Vector3 shot = bossT.position() + (hell ? kHellShowCameraOffset : kShowCameraOffset);
    engine::Ref<engine::Transform> camRef(&cam);
    engine::Ref<engine::SceneObject> bossRef(boss);
    engine::Ref<Enemy> self(this);
    auto lookPoint = [self, bossRef, hell]() -> Vector3 {
        Enemy* enemy = self.Get();
        if (hell && enemy && enemy->head)
            return enemy->head->transform().position() + Vector3::up();
        engine::SceneObject* b = bossRef.Get();
        return (b ? b->transform().position() : Vector3::zero()) + Vector3::up();
    };

    auto finish = [self, action] {
        GameManager* g = GameManager::KelInstance();
        g->bossShow = false;
        if (Enemy* enemy = self.Get()) {
            enemy->isShowingBoss = false;
            if (engine::SceneObject* guard = enemy->shield.Get()) {
                enemy->ChangeAnimator(AnimatorType::aBool, "isDefense", true);
                guard->transform().SetLocalPosition(kShieldGuardPosition);
                guard->transform().SetLocalEulerAngles(kShieldGuardEuler);
            }
        }
        action();
    };

    auto comeBack = [camRef, homePosition, homeRotation, finish] {
        engine::Transform* c = camRef.Get();
        if (!c) {
            finish();
            return;
        }
        engine::Tweens::RotateQuaternion(*c, homeRotation, kShowTurnBackSeconds)
            .SetEase(engine::Ease::Linear);
        engine::Tweens::Move(*c, homePosition, kShowFlySeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete(finish);
    };

    engine::Tweens::Move(cam, shot, kShowFlySeconds)
        .OnUpdate([camRef, lookPoint] {
            if (engine::Transform* c = camRef.Get()) c->LookAt(lookPoint());
        })
        .OnComplete([self, comeBack] {
            Enemy* enemy = self.Get();
            if (!enemy) {
                comeBack();
                return;
            }
            if (engine::Animator* animator = enemy->myAnimator.Get()) {
                animator->CrossFade(KelRandom::Range(0, 2) == 0 ? "Taunt1" : "Taunt2", 0.0f);
            }
            DelayExtend::NewDelay(enemy, kShowTauntSeconds, comeBack);
        });
}

// --- tutorial hints ---------------------------------------------------------------------------

void Enemy::Hint() {
    GameManager* game = GameManager::KelInstance();
    // The captions go to the panel in both languages; it shows the player's one.
    const LanguageManager* texts = LanguageManager::KelInstance();
    const int level = LevelNumber();
    const Vector3 hintAt = hintPos ? hintPos->transform().position() : transform().position();
    if (level == 1 && game->i() == 0) {
        const Vector3 at = head ? head->transform().position() : hintAt;
        ShowHint(at, texts->tap, 0.96f);
        HintAimPoint();
    } else if (level == 2 && game->i() == 0 && !HintShowing()) {
        ShowHint(hintAt, texts->hold, 0.93f);
    }
    if (explosion) {
        if (!SaveKeys::FirstExplosion.Read()) {
            SaveKeys::FirstExplosion.Write(true);
            ShowHint(hintAt, texts->explosionHint, 0.94f);
        }
    } else if (attackRange > kLongRange && !SaveKeys::FirstKnife.Read()) {
        SaveKeys::FirstKnife.Write(true);
        ShowHint(hintAt, " ", 0.94f);
    }
    engine::SceneObject* held = weapon.Get();
    if (held && held->name() == "CanAttackEnemy" && !SaveKeys::FirstAttackEnemy.Read() &&
        game->enemyWeaponIsCanAttackEnemy && isBoss) {
        SaveKeys::FirstAttackEnemy.Write(true);
        engine::Transform* up = &held->transform();
        for (int i = 0; i < 4 && up->parent(); ++i) up = up->parent();
        ShowHint(up->position(), " ", 0.94f);
        HintAimPoint();
    }
}

// --- special deaths and looks -----------------------------------------------------------------

void Enemy::BeFrozen() {
    if (EnemyFaceControl* face = enemyFaceControl.Get()) face->ChangeFace(2);
    if (engine::Animator* animator = myAnimator.Get()) animator->speed = 0.0f;
    moveSpeed = 0.0f;
    ChangeDieMat();
    if (isShowGold) ShowGold();
    AddSkillPoint();
    StopRoutine(conRoutine_);
    if (isActiveAndEnabled()) DelayExtend::NewDelay(this, 2.0f, [this] { ReduceEnemyNum(); });
    // Webs and the heroine's aim pass frozen bodies.
    if (engine::ActiveRagdoll* puppet = ragdoll.Get()) puppet->SetLayer(Layer("Frozen"));
}

void Enemy::ChangeDieMat() {
    if (melting) return;
    engine::SkinnedMeshRenderer* skin = SkinOf(body.Get());
    if (!skin || !dieMaterials) return;
    // The dead look wears this enemy's own texture, on a copy so other enemies keep theirs.
    auto dead = std::make_shared<engine::Material>(*dieMaterials);
    dead->SetTexture("_MainTex", skin->material()->mainTexture());
    dieMaterials = dead;
    skin->SetSharedMaterial(dead);
}

void Enemy::Melting(float startValue, float endValue, engine::Color _DissolveGradientTexture,
                    std::function<void()> onComplete) {
    engine::SkinnedMeshRenderer* skin = SkinOf(body.Get());
    if (!skin) {
        if (onComplete) onComplete();
        return;
    }
    melting = true;
    skin->material()->SetColor("_DissolveGradientTexture", _DissolveGradientTexture);
    engine::Ref<engine::SkinnedMeshRenderer> skinRef(skin);
    engine::Tweens::Float(*skin, startValue, endValue, kMeltSeconds, [skinRef](float value) {
        if (auto* s = skinRef.Get()) s->material()->SetFloat("_DissolveValue", value);
    }).OnComplete([self = engine::Ref<Enemy>(this), onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        if (Enemy* enemy = self.Get()) enemy->melting = false;
    });
}

void Enemy::EffectOfMelting() {
    engine::SkinnedMeshRenderer* skin = SkinOf(body.Get());
    engine::Scene* scene = gameObject().scene();
    if (skin && scene) {
        auto baked = std::make_shared<engine::Mesh>();
        skin->BakeMesh(*baked);
        engine::SceneObject* copy = scene->CreateObject("EnemyV", transform().parent());
        const engine::Transform& from = skin->transform();
        copy->transform().SetPositionAndRotation(from.position(), from.rotation());
        copy->transform().SetLocalScale(from.lossyScale());
        copy->AddComponent<engine::MeshFilter>()->mesh = baked;
        auto* look = copy->AddComponent<engine::MeshRenderer>();
        look->SetSharedMaterial(initialMaterial ? initialMaterial : skin->sharedMaterial());
        look->material()->SetColor("_DissolveGradientTexture", engine::Color::green());
        engine::Ref<engine::MeshRenderer> lookRef(look);
        engine::Ref<engine::SceneObject> copyRef(copy);
        engine::Tweens::Float(*copy, 0.0f, 1.0f, kMeltSeconds, [lookRef](float value) {
            if (auto* r = lookRef.Get()) r->material()->SetFloat("_DissolveValue", value);
        }).OnComplete([copyRef] { engine::Scene::Destroy(copyRef.Get()); });
    }
    Die();
    gameObject().SetActive(false);
}

void Enemy::ExplosionDropOut() {
    engine::SceneObject* carried = explosion.Get();
    engine::Scene* scene = gameObject().scene();
    if (!carried || !scene) return;
    // The dropped bomb is a loose copy beside the enemy; the carried one hides.
    engine::SceneObject* dropped =
        scene->Instantiate(*carried, carried->transform().position(),
                           carried->transform().rotation(), transform().parent());
    carried->SetActive(false);
    explosion = nullptr;
    attackRange = 1.0f;
    if (engine::RigidBody* fall = dropped ? dropped->GetComponent<engine::RigidBody>() : nullptr) {
        fall->SetUseGravity(true);
        fall->SetIsKinematic(false);
        fall->AddForce(Vector3::up() * 100.0f);
    }
    // The dropped bomb carries no warning: both marks hide, and its fuse starts now.
    if (auto* mine = carried->GetComponent<ExplosionBehaviour>()) {
        if (engine::SceneObject* mark = mine->exclamationPoint.Get()) mark->SetActive(false);
    }
    if (auto* bomb = dropped ? dropped->GetComponent<ExplosionBehaviour>() : nullptr) {
        DropMark(*dropped, *bomb);
        bomb->Boom();
    }
    HideHint();
}

// --- small settings ---------------------------------------------------------------------------

void Enemy::SetAttackRange(int range) {
    if (static_cast<float>(range) == attackRange) return;
    attackRange = static_cast<float>(range);
    attackTime = attackInterval - 2.0f;
    SetIsRemoteAttack();
}

void Enemy::SetIsRemoteAttack() {
    // The hell and paradise bosses strike up close whatever their range, once bosses exist.
    isRemoteAttack = attackRange > kRemoteRange;
}

void Enemy::AttackA() {
    attackTime = attackInterval;
}

void Enemy::Defense() {
    StopRoutine(conRoutine_);
    if (isActiveAndEnabled()) conRoutine_ = StartRoutine(Con());
}

void Enemy::LostShield() {
    ChangeAnimator(AnimatorType::aBool, "isDefense", false);
    shield = nullptr;
}
