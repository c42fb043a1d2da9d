// PlayerControl: taps, shots, the walk from position to position, the skill, the kill mode,
// damage and death; see PlayerControl.h.
#include "player/PlayerControl.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>
#include <utility>

#include "ads/VideoManager.h"
#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "movement/Bezier.h"
#include "persistence/VibratorManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/rig/BoneAttachments.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/LayerMask.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "player/SilkBehaviour.h"
#include "powers/ISuperPower.h"
#include "powers/SuperPower_ElasticWeb.h"
#include "props/ICanBeDetonate.h"
#include "props/PropBase.h"
#include "props/TankExplosionControl.h"
#include "ui/GameingPannel.h"
#include "ui/HintPannel.h"
#include "ui/SpiderInjuredPanel.h"
#include "ui/UIManager.h"

using engine::Vector2;
using engine::Vector3;

// Turns taps, kill mode and the skill into web shots, and walks the heroine along CombatList until
// arrival at the last position ends the level. Update sends the first accepted tap to
// StartLevelByTap and later ones to FireNet, which picks an aim point for Fire; Fire spawns the
// web and keeps it in _nowNet until DestroyNet or an elastic pairing lets it go. NextCombatPos
// raises combatListIndex and starts a chain of tweens, by way of MoveToTarget or JumpTo and Leap,
// that ends in ArriveAtPosition. Position lookups go through combatListIndex, and attackTime
// spaces both taps and kill-mode shots.
SILK_COMPONENT(PlayerControl);

namespace {

constexpr const char* kHintPannel = "HintPannel";
constexpr const char* kGameingPannel = "GameingPannel";
constexpr const char* kSpiderInjuredPanel = "SpiderInjuredPanel";
constexpr const char* kKillModeTintId = "KillModeMaterialTween";
constexpr const char* kLookEnemyId = "LookEnemy";

// Layers come from the content's layer table by name, so the table is the one place that
// numbers them.

// The aiming ray passes frozen bodies, webs and the heroine herself.
int AimMask() {
    // The names are the layers to ignore: the inversion selects everything else, so a layer added
    // to the table later stops the aiming ray unless it is listed here.
    return static_cast<int>(~engine::LayerMask::GetMask({"Frozen", "Silk", "Player"}));
}
// The enemies' ragdoll parts: a shot aimed at one of them is a shot at that part.
int RagdollLayer() {
    return engine::LayerMask::NameToLayer("EnemyMaster");
}
// The kill-mode sight line stops at webs, ragdoll parts, walls and props; it passes the
// scenery's plain layers, the enemies' outer colliders, the ground, water and frozen bodies.
int KillModeMask() {
    return static_cast<int>(~engine::LayerMask::GetMask(
        {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Enemy", "Groud", "Frozen"}));
}

// World units per second. MoveToTarget and JumpTo divide the distance by the speed to get a
// tween's length, so 8.4 units take 2 s in kill mode and 2.4 s at the normal speed.
constexpr float kKillModeSpeed = 4.2f;
constexpr float kNormalSpeed = 3.5f;
const engine::Color kKillModeTint{0.8207547f, 0.163935f, 0.120016f, 1.0f};
constexpr float kKillModeTintSeconds = 0.3f;
constexpr float kKillModeShotGap = 0.4f;

constexpr float kSkillReach = 100.0f;
constexpr float kSkillSpinSeconds = 0.8f;
constexpr float kSkillHopSeconds = 1.0f;
constexpr float kSkillVolleyDelay = 0.3f;

constexpr float kDetonateProbe = 0.5f;
constexpr float kDetonateForce = 200.0f;

constexpr float kCameraTapSeconds = 0.3f;
// Below this heading error at the take-off point she leaps at once; above it she turns first.
constexpr float kLeapStraightDegrees = 20.0f;
// A heading error of 90 degrees gives a turn of 0.9 s before the leap; the shortest turn made is
// 0.2 s, at the 20 degree threshold.
constexpr float kLeapTurnSecondsPerDegree = 0.01f;

// Prefers the camera that Start took from the game manager and falls back on the engine's main
// camera. Callers still test the result for null.
engine::Camera* MainCamera(const engine::Ref<engine::Camera>& came) {
    if (engine::Camera* c = came.Get()) return c;
    return engine::Camera::main();
}

UIPanel* RegisteredPanel(const char* className) {
    return UIManager::FindPanel(className);
}

// The in-game screen, or null in a scene without one (a level opened on its own).
GameingPannel* Hud() {
    // Looked up on each use instead of being stored, so no pointer to a removed panel is kept
    // here. The cast also gives null if the registered panel is of another type.
    return dynamic_cast<GameingPannel*>(RegisteredPanel(kGameingPannel));
}

// Drops the height, so that angles and distances are compared on the ground plane only.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

void PlayerControl::Describe(engine::TypeBuilder<PlayerControl>& t) {
    t.Base<Entity>()
        .Field("body", &PlayerControl::body)
        .Field("attackPos", &PlayerControl::attackPos)
        .Field("cobWebStartPos", &PlayerControl::cobWebStartPos)
        .Field("CombatList", &PlayerControl::CombatList)
        .Field("cameraTra", &PlayerControl::cameraTra)
        .Field("killModeEffect", &PlayerControl::killModeEffect)
        .Field("killModeRad", &PlayerControl::killModeRad);
}

SilkBehaviour* PlayerControl::nowNet() const {
    return _nowNet.Get();
}

// Only swaps the reference; the web held before is not told. Code that wants it released calls
// NoSpining on it first, as DestroyNet does.
void PlayerControl::SetNowNet(SilkBehaviour* net) {
    _nowNet = net;
}

// --- life cycle -------------------------------------------------------------------------------

void PlayerControl::DressBones() {
    // The holder's groups carry bone names, so it must leave the body before anything binds
    // bones by name; BoneAttachments moves the pieces, removes it and rebinds the animator.
    if (engine::SceneObject* model = body.Get()) engine::BoneAttachments::Dress(model->transform());
}

void PlayerControl::Start() {
    // Until her first tap the player is on a menu, as far as the idle interstitial goes.
    VideoManager::KelInstance()->isInGaming = false;
    DressBones();
    // With damage of 1 a hit, the first leaves 1 and plays isDamage, and the second brings 0 and
    // calls Die.
    hp = 2;
    myRigidbody = GetComponent<engine::RigidBody>();

    GameManager* game = GameManager::KelInstance();
    came = game->camera;
    if (engine::Camera* cam = came.Get()) {
        // As her child the camera travels with her, and StartLevelByTap can later move it to
        // kPlayCameraPosition in her local space.
        cam->transform().SetParent(&transform(), true);
        if (engine::SceneObject* pose = cameraTra.Get()) {
            cam->transform().SetPositionAndRotation(pose->transform().position(),
                                                    pose->transform().rotation());
        }
    }
    if (engine::SceneObject* model = body.Get()) {
        // The model is turned half round against its root while she waits; StartLevelByTap sets it
        // back to zero, so that it lines up with the direction she walks in.
        model->transform().SetLocalEulerAngles({0, 180, 0});
    }

    // -1 means she has not set out yet: CurrentPosition gives null for it, and the first
    // NextCombatPos raises it to 0.
    combatListIndex = -1;
    // OnDestroy builds the same three callbacks again to remove them, so a listener added here
    // needs its counterpart there.
    EventManager::AddListener(EventID::ChangeLook, CallBack(this, &PlayerControl::LookAtEnemy));
    EventManager::AddListener(
        EventID::PlayerReduceHp,
        CallBack(this, static_cast<void (PlayerControl::*)(int)>(&PlayerControl::ReduceHp)));
    EventManager::AddListener(EventID::PlayerSkill, CallBack(this, &PlayerControl::SKill));
    listenersAdded_ = true;
    level = LevelManager::KelInstance()->levelNumber();
}

void PlayerControl::OnDestroy() {
    // The tint tween loops without end, so it has to be killed by its id; it would not finish by
    // itself.
    engine::TweenManager::Get().Kill(kKillModeTintId);
    // The flag covers an object destroyed before its Start ran: nothing was added then, so nothing
    // is removed.
    if (!listenersAdded_) return;
    listenersAdded_ = false;
    EventManager::RemoveListener(EventID::ChangeLook, CallBack(this, &PlayerControl::LookAtEnemy));
    EventManager::RemoveListener(
        EventID::PlayerReduceHp,
        CallBack(this, static_cast<void (PlayerControl::*)(int)>(&PlayerControl::ReduceHp)));
    EventManager::RemoveListener(EventID::PlayerSkill, CallBack(this, &PlayerControl::SKill));
}

// --- every frame ------------------------------------------------------------------------------

void PlayerControl::Update() {
    using engine::Input;

    // Upright: tweens and jumps turn her about y only, but nothing may tip her over.
    const Vector3 euler = transform().localEulerAngles();
    if (euler.x != 0 || euler.z != 0) transform().SetLocalEulerAngles({0, euler.y, 0});

    // Counts only until it has passed attackInterval and then rests just above it, which is enough
    // for the "greater than" tests below. FireNet and Fire set it back to 0.
    if (attackTime <= attackInterval) attackTime += engine::Time::deltaTime();

    const Vector2 pointer = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0);

    // The return uses up the starting tap, so the same press cannot also reach the shooting code
    // below. A press on the interface leaves `first` set, and the next press is tried again.
    if (down && first && PointerIsFree(pointer) && HudLetsTapThrough()) {
        StartLevelByTap(pointer);
        return;
    }

    GameManager* game = GameManager::KelInstance();
    // In kill mode an enemy near enough, with a clear line to its head, gets a volley without a
    // tap. It is then erased from the position's own list, so that it is engaged from here once.
    // The index stays put after an erase, because the next entry has moved into that slot.
    if (IsInKillMode() && CurrentPosition()) {
        std::vector<engine::Ref<Enemy>>& enemies = CurrentPosition()->enemyList;
        for (size_t i = 0; i < enemies.size();) {
            Enemy* e = enemies[i].Get();
            engine::SceneObject* muzzle = attackPos.Get();
            engine::SceneObject* head = e ? e->head.Get() : nullptr;
            const Vector3 at = e && e->myRigidbody ? e->myRigidbody->position()
                                                   : (e ? e->transform().position() : Vector3{});
            // An entry that fails here is passed over but kept, so an enemy outside killModeRad is
            // tried again on later frames as she comes closer.
            if (!e || !head || !muzzle ||
                Vector3::Distance(at, transform().position()) >= killModeRad ||
                attackTime <= attackInterval) {
                ++i;
                continue;
            }
            const Vector3 from = muzzle->transform().position();
            engine::RaycastHit hit;
            // The ray has to end on the head object itself, found through either the collider or
            // the hit's transform. A wall or another body part in between counts as not seen.
            const bool seen = engine::Physics::Raycast(from, head->transform().position() - from,
                                                       hit, INFINITY, KillModeMask()) &&
                              hit.collider &&
                              (&hit.collider->gameObject() == head ||
                               (hit.transform && &hit.transform->gameObject() == head));
            if (!seen) {
                ++i;
                continue;
            }
            if (e->living) KillMode(e);
            enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // On every press the head-shot marker hides, and a press once the hint has been up a while
    // takes the tutorial's spotlight cover away.
    if (down) {
        if (GameingPannel* hud = Hud()) hud->HideHeadshotHint();
        auto* hint = dynamic_cast<HintPannel*>(RegisteredPanel(kHintPannel));
        if (hint && hint->isShowIng && hint->isCanHide) hint->HintMask();
    }

    // Past level 5 the fire gate is opened anew each frame, whatever closed it before.
    if (level > 5) game->playerIsCanAttack = true;

    // canAttack is set by the start step of StartLevelByTap, while playerIsCanAttack is the gate
    // that tutorial hints control. If any of these conditions fails while a web is held, the else
    // branch asks DestroyNet to let it go.
    if (!game->GetGameOver() && !first && canAttack && game->playerIsCanAttack) {
        if (down && attackTime > attackInterval && PointerIsFree(pointer) && !isSkilling) {
            FireNet(pointer);
            // Shots that carry a power are never held.
            if (game->superPower() != SuperPower::Null) DestroyNet();
        }
        SilkBehaviour* net = nowNet();
        if (net && net->isHit && net->isSilking && !isSkilling && Input::GetMouseButton(0)) {
            if (game->i() == 1) game->SetI(2);
            net->MoveSilk(Vector3(pointer.x, pointer.y, 0));
        }
        // Read again, because the drag step above may have changed which web is held.
        net = nowNet();
        // Testing "not pressed" as well as "released" also catches a web that is held with no
        // finger down, for instance when the release fell in a frame where shooting was closed. A
        // web that has not hit anything yet is let go without MouseUpSilkDir.
        if (net && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
            if (net->isHit && net->isSilking) net->MouseUpSilkDir();
            DestroyNet();
        }
    } else if (nowNet()) {
        DestroyNet();
    }

    // Breakable scenery right in front of her goes off at her touch. Enemies can be blown up
    // too, but by blasts, not by walking into her.
    if (engine::SceneObject* muzzle = attackPos.Get()) {
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                 muzzle->transform().position(), transform().forward(), kDetonateProbe)) {
            if (!hit.collider) continue;
            engine::SceneObject& object = hit.collider->gameObject();
            auto* target = object.GetComponent<ICanBeDetonate>();
            // Enemy implements the same interface as the scenery, so its concrete type is what
            // tells the two apart.
            if (!target || dynamic_cast<Enemy*>(target)) continue;
            target->Detonate(kDetonateForce, transform().position());
        }
    }
}

void PlayerControl::StartLevelByTap(Vector2 pointer) {
    // From here on the player is in play: no idle interstitial until the next level starts.
    VideoManager::KelInstance()->isInGaming = true;
    if (engine::SceneObject* model = body.Get()) model->transform().SetLocalEulerAngles({});
    if (engine::Camera* cam = came.Get()) {
        engine::Tweens::LocalMove(cam->transform(), kPlayCameraPosition, kCameraTapSeconds);
    }
    if (GameingPannel* hud = Hud()) hud->TapToStartHide();
    first = false;

    // The rest of the start: she may fire, the skill button shows and she walks to the first
    // position; the head-shot hint shows where `withHint` says.
    auto start = [this](bool withHint) {
        // Kept in a lambda because two of the branches below hand it to an event and let it run
        // later. Until then canAttack stays as it was, and Update fires nothing.
        canAttack = true;
        // Hints and the skill button release the fire gate; without the hint panel nothing
        // would, so she may fire from the start.
        if (!RegisteredPanel(kHintPannel)) GameManager::KelInstance()->playerIsCanAttack = true;
        if (GameingPannel* hud = Hud()) hud->ShowSKinButton();
        // Goes from index -1 to position 0. On levels 1 and 2 this call also sets the fire gate
        // again, so it has the last word over the line above.
        NextCombatPos();
        if (GameingPannel* hud = Hud(); hud && withHint) hud->ShowHeadshotHint();
    };
    // The multiples of five are tested first: levels 5 and 10 take the boss branch and never the
    // shot in the last one, while 4, 6 and 7 do fire on the first tap.
    if (level % 5 == 0) {
        EventManager::Broadcast<CallBack<>>(EventID::BossShow,
                                            CallBack<>(*this, [start] { start(true); }));
    } else if (level == 1) {
        EventManager::Broadcast<CallBack<>>(EventID::SpiderShowHelp,
                                            CallBack<>(*this, [start] { start(false); }));
    } else if (level == 2 || level == 3) {
        start(false);
    } else {
        // From level 4 on the first tap is a shot as well.
        ChangeAnimator(AnimatorType::aTrigger, "isAttack", true);
        // FireNet tests neither canAttack nor the fire gate, so this shot works although `start`
        // has not run yet. It comes before the walk, and NextCombatPos takes care not to release
        // this web.
        FireNet(pointer);
        start(true);
    }
}

// --- shooting ---------------------------------------------------------------------------------

void PlayerControl::TriggerAttack() {
    // A shot fired while the Attack state is still playing uses the interrupting trigger instead
    // of the plain one.
    const engine::Animator* animator = myAnimator.Get();
    const bool attacking = animator && animator->IsInState("Attack");
    ChangeAnimator(AnimatorType::aTrigger, attacking ? "isIterruptAttack" : "isAttack", true);
}

void PlayerControl::FireNet(Vector2 downPos, int /*vector*/, void (* /*hitAction*/)()) {
    // Set before the early returns below, so a press that finds no camera or muzzle still uses up
    // the attack interval.
    attackTime = 0;
    TriggerAttack();
    // The web's power can refuse the release. A web still held after this line is therefore one
    // that its power wants kept, such as the first of an elastic pair waiting for its second.
    if (nowNet()) DestroyNet();

    engine::Camera* cam = MainCamera(came);
    engine::SceneObject* muzzle = attackPos.Get();
    if (!cam || !muzzle) return;

    const engine::Ray ray = cam->ScreenPointToRay(downPos);
    engine::RaycastHit hit;
    Vector3 aim;
    engine::SceneObject* aimedPart = nullptr;
    // Triggers are passed: an enemy's outer capsule is one, and the finger means the body part
    // inside it.
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, INFINITY, AimMask(),
                                 engine::QueryTriggerInteraction::Ignore)) {
        aim = hit.point;
        // Only a ragdoll part is passed on as the target; a wall or prop gives the shot its
        // direction and nothing more.
        if (hit.collider && hit.collider->gameObject().layer() == RagdollLayer()) {
            aimedPart = &hit.collider->gameObject();
        }
    } else {
        SilkBehaviour* held = nowNet();
        if (GameManager::KelInstance()->superPower() == SuperPower::ElasticWeb && held) {
            // A shot of an elastic pair into the sky: the first shot is let go.
            held->NoSpining(true);
            SetNowNet(nullptr);
            return;
        }
        // Nothing was hit, so the finger's point needs a depth. It borrows that of the nearest
        // enemy: one 12 units deep puts the aim 12 units in front of the camera, under the finger.
        engine::SceneObject* head = nullptr;
        const float depth = FindTheNearestEnemyZ(head);
        aim = cam->ScreenToWorldPoint(Vector3(downPos.x, downPos.y, depth));
    }
    // The ray began at the camera but the web leaves from the muzzle, so the direction is taken
    // afresh from there to the aim point.
    Fire(aim - muzzle->transform().position(), aimedPart, false);
}

// The common end of taps, kill mode and the skill. `dir` runs from the muzzle to the aim and is
// not normalised here; `hitTransform` is null when no particular part was aimed at.
void PlayerControl::Fire(Vector3 dir, engine::SceneObject* hitTransform, bool isSkillNet) {
    HideHintPanel();
    GameManager::KelInstance()->PlayerAudio(SoundName::FireNet);
    attackTime = 0;

    engine::SceneObject* muzzle = attackPos.Get();
    if (!muzzle) return;
    const Vector3 start = muzzle->transform().position();
    // std::any is read back by exact type, so the order and pointer types of these four arguments
    // are a contract with the spawned web: `this` travels as PlayerControl*, not as a pointer to a
    // base class.
    engine::SceneObject* spawned =
        ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::Silk, start, -1,
                                                {std::any(cobWebStartPos.Get()), std::any(this),
                                                 std::any(hitTransform), std::any(isSkillNet)});
    SilkBehaviour* net = spawned ? spawned->GetComponent<SilkBehaviour>() : nullptr;
    if (!net) return;

    SilkBehaviour* held = nowNet();
    // A web is already held, so this is the second shot of an elastic pair. Each web's power
    // learns of the other before the new one spins, and then neither is held, so the next shot
    // begins a new pair.
    if (GameManager::KelInstance()->superPower() == SuperPower::ElasticWeb && held) {
        auto pairOf = [](SilkBehaviour* s) -> SuperPower_ElasticWeb* {
            engine::SceneObject* prop = s->prop.Get();
            return prop ? prop->GetComponent<SuperPower_ElasticWeb>() : nullptr;
        };
        if (SuperPower_ElasticWeb* a = pairOf(held)) a->Net2 = net;
        if (SuperPower_ElasticWeb* b = pairOf(net)) b->Net2 = held;
        net->NoSpining(false);
        net->Spin(dir, start);
        SetNowNet(nullptr);
        return;
    }
    // Stored before Spin, so that code reached from Spin already finds this web as the held one.
    SetNowNet(net);
    net->Spin(dir, start);
}

// Releases the held web unless its power returns false from OnDestroyNet_PlayerControl; then it
// stays in _nowNet. Callers must not take nowNet() to be null afterwards, which is why FireNet and
// NextCombatPos look again.
void PlayerControl::DestroyNet() {
    SilkBehaviour* net = nowNet();
    if (!net) return;
    if (engine::SceneObject* prop = net->prop.Get()) {
        if (auto* power = prop->GetComponent<ISuperPower>()) {
            if (!power->OnDestroyNet_PlayerControl()) return;
        }
    }
    net->NoSpining(false);
    SetNowNet(nullptr);
}

// Gives the current position's prop only while its isTrigger is false; before the first position,
// past the last, or where there is no prop, the result is null.
PropBase* PlayerControl::GetCurrentComProp() const {
    if (combatListIndex < 0 || combatListIndex >= static_cast<int>(CombatList.size()))
        return nullptr;
    const CombatPostion* here = CombatList[static_cast<size_t>(combatListIndex)].Get();
    PropBase* prop = here ? here->prop.Get() : nullptr;
    return prop && !prop->isTrigger ? prop : nullptr;
}

TankExplosionControl* PlayerControl::GetCurrentComExplosion() const {
    if (combatListIndex < 0 || combatListIndex >= static_cast<int>(CombatList.size()))
        return nullptr;
    const CombatPostion* here = CombatList[static_cast<size_t>(combatListIndex)].Get();
    return here ? here->gameObject().GetComponentInChildren<TankExplosionControl>() : nullptr;
}

// Searches the enemies of all positions, not just the current one, and counts those that are
// living with isShowGold set. Distance from her picks the enemy, but the result is its depth from
// the camera, since that is what ScreenToWorldPoint takes. With no enemy or no camera it gives
// kDefaultShotDepth and a null head.
float PlayerControl::FindTheNearestEnemyZ(engine::SceneObject*& head) {
    head = nullptr;
    const Vector3 here = transform().position();
    Enemy* nearest = nullptr;
    float best = INFINITY;
    auto bodyOf = [](const Enemy& e) {
        return e.myRigidbody ? e.myRigidbody->position() : e.transform().position();
    };
    for (const engine::Ref<CombatPostion>& ref : CombatList) {
        const CombatPostion* position = ref.Get();
        if (!position) continue;
        for (const engine::Ref<Enemy>& enemyRef : position->enemyList) {
            Enemy* e = enemyRef.Get();
            if (!e || !e->living || !e->isShowGold) continue;
            const float d = Vector3::Distance(bodyOf(*e), here);
            if (d < best) {
                best = d;
                nearest = e;
            }
        }
    }
    engine::Camera* cam = MainCamera(came);
    if (!nearest || !cam) return kDefaultShotDepth;
    head = nearest->head.Get();
    return cam->WorldToScreenPoint(bodyOf(*nearest)).z;
}

// --- walking from position to position --------------------------------------------------------

CombatPostion* PlayerControl::CurrentPosition() const {
    // Null before she sets out, past the end of the list, and for a position that no longer
    // exists, so callers test the pointer and not the index.
    if (combatListIndex < 0 || combatListIndex >= static_cast<int>(CombatList.size()))
        return nullptr;
    return CombatList[static_cast<size_t>(combatListIndex)].Get();
}

// Works before the walk too, as -1 leads to 0. With five positions, index 4 leads to 5, which is
// out of range and gives null.
CombatPostion* PlayerControl::NextPosition() const {
    const int next = combatListIndex + 1;
    if (next < 0 || next >= static_cast<int>(CombatList.size())) return nullptr;
    return CombatList[static_cast<size_t>(next)].Get();
}

void PlayerControl::NextCombatPos() {
    if (!living) return;
    if (GameingPannel* hud = Hud()) hud->HideHand();
    GameManager* game = GameManager::KelInstance();
    // The first two levels hold fire until their tutorial hint lets it go. A scene without the
    // hint panel has no tutorial to do that, so there the gate stays open.
    if ((level == 1 || level == 2) && combatListIndex == -1) {
        game->playerIsCanAttack = !RegisteredPanel(kHintPannel);
    }

    // Leaving in kill mode, she shoots at whoever is still listed here. This must precede the
    // increment below, after which CurrentPosition is already the next one.
    if (IsInKillMode()) {
        if (CombatPostion* here = CurrentPosition()) {
            // A copy, so the loop stays valid even if something reached from KillMode changes the
            // position's own list.
            const std::vector<engine::Ref<Enemy>> left = here->enemyList;
            for (const engine::Ref<Enemy>& e : left) {
                if (Enemy* enemy = e.Get()) KillMode(enemy);
            }
        }
    }

    // Tells the first walk from later ones. The opening tap may just have fired a web, and that
    // web must survive this call; on later walks a held web is let go.
    const bool wasStarted = combatListIndex != -1;
    ++combatListIndex;
    if (wasStarted && nowNet()) {
        DestroyNet();
        // DestroyNet can leave the first web of an elastic pair held. It does not wait for its
        // partner across a walk, so it is let go here directly.
        if (game->superPower() == SuperPower::ElasticWeb) {
            if (SilkBehaviour* held = nowNet()) {
                held->NoSpining(true);
                SetNowNet(nullptr);
            }
        }
    }
    // The cast comes before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number.
    if (combatListIndex == static_cast<int>(CombatList.size()) - 1) {
        if (GameingPannel* hud = Hud()) hud->HideSkinButton();
    }
    CombatPostion* position = CurrentPosition();
    if (!position) return;

    isMoving = true;
    ChangeAnimator(AnimatorType::aBool, "isMove", true);
    engine::SceneObject* stand = position->playerPos.Get();
    if (!stand) {
        // A position without a stand point is fought where she is.
        ArriveAtPosition();
        return;
    }
    // A jump needs the flag and both of its points; if any is missing she walks straight to the
    // stand point.
    if (!position->isNeedJump || !position->playerJumpStartPos || !position->playerJumpEndPos) {
        MoveToTarget(stand->transform());
        return;
    }
    JumpTo(*position);
}

// Turns her about y only, by raising or lowering the point to her own height. The running turn is
// killed first, so that two tweens never write her rotation together. When she already stands on
// the point, the killed handle is returned, and JumpTo checks for that with IsActive.
engine::TweenHandle PlayerControl::TurnTowards(const Vector3& point, float seconds) {
    turnTween_.Kill();
    Vector3 ahead = point;
    ahead.y = transform().position().y;
    // Standing on the point already: there is no direction to turn to.
    if (Vector3::Distance(Flat(ahead), Flat(transform().position())) < 1e-4f) return turnTween_;
    turnTween_ = engine::Tweens::LookAt(transform(), ahead, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(engine::UpdateType::Fixed);
    return turnTween_;
}

void PlayerControl::MoveToTarget(engine::Transform& targetPos) {
    const Vector3 target = targetPos.position();
    const float d = Vector3::Distance(transform().position(), target);
    if (combatListIndex >= static_cast<int>(CombatList.size()) - 1) {
        if (GameingPannel* hud = Hud()) hud->HideSkinButton();
    }
    // Constant speed: 7 units at 3.5 take 2 s, with the turn alongside capped at 1 s; for 1.75
    // units both take 0.5 s. The speed is read once, so a change of moveSpeed acts from the next
    // walk on. A speed of zero gives a tween of no length instead of a division by zero.
    const float seconds = moveSpeed > 0 ? d / moveSpeed : 0.0f;
    TurnTowards(target, engine::Mathf::Clamp(seconds, 0.0f, 1.0f));
    moveTween_.Kill();
    moveTween_ = engine::Tweens::Move(transform(), target, seconds)
                     .SetEase(engine::Ease::Linear)
                     .SetUpdate(engine::UpdateType::Fixed)
                     .OnComplete([this] { ArriveAtPosition(); });
}

// Walks to the take-off point, turns towards the landing if needed, and leaps. The turn on the way
// takes half the walk's time, so she faces the take-off point well before she gets there.
void PlayerControl::JumpTo(CombatPostion& position) {
    engine::Transform& takeOff = position.playerJumpStartPos->transform();
    const Vector3 a = takeOff.position();
    const float d = Vector3::Distance(transform().position(), a);
    const float seconds = moveSpeed > 0 ? d / moveSpeed : 0.0f;
    TurnTowards(a, seconds * 0.5f);
    // The tween finishes much later, so it keeps a Ref that can be tested then, not the reference
    // it was given.
    const engine::Ref<CombatPostion> target(&position);
    moveTween_.Kill();
    moveTween_ =
        engine::Tweens::Move(transform(), a, seconds)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::UpdateType::Fixed)
            .OnComplete([this, target] {
                CombatPostion* pos = target.Get();
                if (!pos || !pos->playerJumpStartPos || !pos->playerJumpEndPos || !pos->playerPos)
                    return;
                const Vector3 from = pos->playerJumpStartPos->transform().position();
                const Vector3 landing = pos->playerJumpEndPos->transform().position();
                // Measured without height, so a landing above or below her adds nothing to the
                // angle: 15 degrees off leaps at once, 90 degrees turns first.
                const float angle =
                    Vector3::Angle(Flat(transform().forward()), Flat(landing - from));
                engine::Transform& stand = pos->playerPos->transform();
                if (angle < kLeapStraightDegrees) {
                    Leap(landing, stand);
                    return;
                }
                const engine::TweenHandle turn =
                    TurnTowards(landing, angle * kLeapTurnSecondsPerDegree);
                // No turn was started, so no completion would come to carry on the chain; she
                // leaps directly.
                if (!turn.IsActive()) {
                    Leap(landing, stand);
                    return;
                }
                const engine::Ref<engine::Transform> standRef(&stand);
                turn.OnComplete([this, landing, standRef] {
                    if (engine::Transform* s = standRef.Get()) Leap(landing, *s);
                });
            });
}

void PlayerControl::Leap(const Vector3& landing, engine::Transform& standPoint) {
    isJumping = true;
    // Not part of the walk's parameters, but the leap reads as one only with the jump pose.
    ChangeAnimator(AnimatorType::aTrigger, "isJump", true);
    // The curve component is added at the first leap if she has none, and reused after that.
    Bezier* curve = GetComponent<Bezier>();
    if (!curve) curve = gameObject().AddComponent<Bezier>();
    const engine::Ref<engine::Transform> stand(&standPoint);
    // After landing she still walks to the stand point, so a jump ends in ArriveAtPosition just as
    // a plain walk does.
    curve->Jump(transform().position(), landing, kJumpHeight, [this, stand] {
        isJumping = false;
        if (engine::Transform* s = stand.Get()) MoveToTarget(*s);
    });
}

// Evens out small errors near 0, 180 and 360, so that equal headings compare as equal: 359.6 and
// 0.4 both give 0, -179.5 gives 180, and 90.3 stays as it is. Without this, 359.6 against 0 would
// look like almost a full turn.
float PlayerControl::SnapAngle(float angle) {
    const float magnitude = std::fabs(angle);
    if (magnitude <= 1.0f) return 0.0f;
    if (std::fabs(magnitude - 180.0f) <= 1.0f) return 180.0f;
    if (std::fabs(magnitude - 360.0f) <= 1.0f) return 0.0f;
    return angle;
}

float PlayerControl::PositionTurnSeconds(float a, float b) {
    // Fifty degrees a second with a cap of 0.7 s, reached at 35 degrees: 20 against 0 takes 0.4 s,
    // 90 against 0 takes 0.7 s, and 359.5 against 0 takes none.
    return engine::Mathf::Clamp(std::fabs(SnapAngle(a) - SnapAngle(b)) / 50.0f, 0.0f, 0.7f);
}

void PlayerControl::ArriveAtPosition() {
    ChangeAnimator(AnimatorType::aBool, "isMove", false);
    // The first-skill tutorial starts on level 3 at the first position.
    if (level == 3 && combatListIndex == 0) {
        if (GameingPannel* hud = Hud()) hud->HintPlayerSkinReady();
    }
    CombatPostion* position = CurrentPosition();
    if (!position) {
        isMoving = false;
        return;
    }
    const bool last = combatListIndex >= static_cast<int>(CombatList.size()) - 1;
    // Before the last position she either triggers the fight at once or first turns to the stand
    // point's facing. At the last one the level ends: kill mode goes off, she dances, and the game
    // is over with true as the second argument, where Die passes false.
    if (!last) {
        // In kill mode the position counts as having no enemies, so the test below goes straight
        // to Trigger without the turn.
        if (IsInKillMode()) position->enemyNumber = 0;
        engine::SceneObject* stand = position->playerPos.Get();
        if (position->enemyNumber < 1 || !stand) {
            position->Trigger();
        } else {
            const Vector3 facing = stand->transform().localEulerAngles();
            const float seconds = PositionTurnSeconds(transform().eulerAngles().y, facing.y);
            const engine::Ref<CombatPostion> target(position);
            // The turn begun for the walk may not have ended yet, and it would pull against this
            // one.
            turnTween_.Kill();
            turnTween_ = engine::Tweens::Rotate(transform(), facing, seconds)
                             .SetEase(engine::Ease::Linear)
                             .OnComplete([target] {
                                 if (CombatPostion* p = target.Get()) p->Trigger();
                             });
        }
    } else {
        position->Trigger();
        SetIsInKillMode(false);
        ChangeAnimator(AnimatorType::aBool, "isDance", true);
        GameManager::KelInstance()->SetGameOver(true, true);
    }
    // Cleared at once, although the turn to her facing may still be running and Trigger may still
    // be to come.
    isMoving = false;
}

// --- kill mode and the skill ------------------------------------------------------------------

engine::Renderer* PlayerControl::BodyRenderer() const {
    // Prefers the renderer that the humanoid names as its body; only without one does it take
    // whichever renderer is found under the model.
    engine::SceneObject* model = body.Get();
    if (!model) return nullptr;
    if (auto* character = model->GetComponentInChildren<engine::HumanoidCharacter>(true)) {
        if (engine::Renderer* r = character->bodyRenderer()) return r;
    }
    return model->GetComponentInChildren<engine::Renderer>(true);
}

void PlayerControl::SetIsInKillMode(bool value) {
    _isInKillMode = value;
    engine::Animator* animator = myAnimator.Get();
    if (!value) {
        moveSpeed = kNormalSpeed;
        if (animator) animator->speed = 1;
        if (engine::SceneObject* aura = killModeEffect.Get()) aura->SetActive(false);
        return;
    }
    moveSpeed = kKillModeSpeed;
    if (animator) animator->speed = 2;
    if (engine::SceneObject* aura = killModeEffect.Get()) aura->SetActive(true);
    // Sets the count for the position she is at now; those she reaches later in this mode are
    // handled in ArriveAtPosition.
    if (CombatPostion* here = CurrentPosition()) here->enemyNumber = 0;

    engine::Renderer* renderer = BodyRenderer();
    if (!renderer) return;
    // Switched on again while pulsing: one pulse, not two fighting over the colour.
    engine::TweenManager::Get().Kill(kKillModeTintId);
    const engine::Ref<engine::Renderer> ref(renderer);
    // Pulses without end: 0.3 s to the tint and 0.3 s back. Both functions hold a Ref, so if the
    // renderer goes before the tween does, white is read and nothing is written.
    engine::Tweens::To(
        *this,
        [ref]() -> engine::Color {
            engine::Renderer* r = ref.Get();
            return r ? r->material()->color() : engine::Color{1, 1, 1, 1};
        },
        [ref](engine::Color c) {
            if (engine::Renderer* r = ref.Get()) r->material()->SetColor(c);
        },
        kKillModeTint, kKillModeTintSeconds)
        .SetId(kKillModeTintId)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void PlayerControl::KillMode(Enemy* killEnemy) {
    if (!killEnemy || !killEnemy->living) return;
    // Six shots for a boss and two for others. With 0.4 s between them, a boss's shots leave at
    // about 0, 0.4 and so on up to 2 s.
    StartRoutine(KillModeRoutine(engine::Ref<Enemy>(killEnemy), killEnemy->isBoss ? 6 : 2));
}

engine::Routine PlayerControl::KillModeRoutine(engine::Ref<Enemy> enemy, int num) {
    for (int shot = 0; shot < num; ++shot) {
        // Fetched again for each shot, since the enemy may have been destroyed during the wait;
        // the volley then stops.
        Enemy* e = enemy.Get();
        engine::SceneObject* head = e ? e->head.Get() : nullptr;
        engine::SceneObject* muzzle = attackPos.Get();
        if (!head || !muzzle) co_return;
        TriggerAttack();
        Fire(head->transform().position() - muzzle->transform().position(), head, true);
        // No finger holds these webs, so each is let go right after it is fired and does not stay
        // in _nowNet.
        DestroyNet();
        co_await engine::WaitForSeconds(kKillModeShotGap);
    }
}

void PlayerControl::SKill() {
    if (isSkilling) return;
    GameManager* game = GameManager::KelInstance();
    if (game->skillProgress() < game->skillNeed) return;
    game->SetSkillProgress(0);

    const int ragdolls = static_cast<int>(engine::LayerMask::GetMask({"EnemyMaster"}));
    // A sphere of 100 units swept over 1 unit, so it is the radius that does the gathering and the
    // direction hardly matters. Only ragdoll parts are looked for.
    const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        transform().position(), kSkillReach, Vector3(1, 1, 1), 1.0f, ragdolls);
    if (hits.empty()) return;

    auto headsOf = [&hits](const CombatPostion* position) {
        std::vector<engine::Ref<engine::SceneObject>> heads;
        if (!position) return heads;
        for (const engine::RaycastHit& hit : hits) {
            if (!hit.collider) continue;
            engine::SceneObject& part = hit.collider->gameObject();
            if (!part.CompareTag("Head")) continue;
            const auto* behaviour = part.GetComponent<RagdollPartBehaviour>();
            const Enemy* e = behaviour ? behaviour->enemy.Get() : nullptr;
            if (!e || !e->living) continue;
            // Either link will do: the kill-mode loop erases enemies from the list while they
            // live, and those are still found through their own combatPostion.
            const bool here =
                e->combatPostion.Get() == position ||
                std::any_of(position->enemyList.begin(), position->enemyList.end(),
                            [e](const engine::Ref<Enemy>& r) { return r.Get() == e; });
            if (here) heads.emplace_back(&part);
        }
        return heads;
    };
    std::vector<engine::Ref<engine::SceneObject>> targets = headsOf(CurrentPosition());
    if (targets.empty()) {
        // Nobody left here: the volley goes to the next position, if there is one.
        if (!NextPosition()) return;
        targets = headsOf(NextPosition());
    }

    ChangeAnimator(AnimatorType::aTrigger, "isJump", true);
    if (engine::SceneObject* model = body.Get()) {
        // Relative, because as a fixed target 360 degrees would be the same heading as 0; added to
        // the present rotation it is one full spin.
        engine::Tweens::LocalRotate(model->transform(), {0, 360, 0}, kSkillSpinSeconds)
            .SetRelative()
            .SetEase(engine::Ease::Linear);
        engine::Tweens::PunchPosition(model->transform(), {0, 0.6f, 0}, kSkillHopSeconds, 0, 0);
    }
    // The volley leaves 0.3 s into the 0.8 s spin. The targets travel as Refs, so a head destroyed
    // in the meantime is skipped by SkillVolley.
    DelayExtend::NewDelay(this, kSkillVolleyDelay, [this, targets = std::move(targets)] {
        StartRoutine(SkillVolley(targets));
    });
}

engine::Routine PlayerControl::SkillVolley(std::vector<engine::Ref<engine::SceneObject>> targets) {
    // Keeps Update from firing or dragging by tap and SKill from starting again. All shots leave
    // in one go, as the loop never waits; the flag stays up for another 0.1 s.
    isSkilling = true;
    for (const engine::Ref<engine::SceneObject>& ref : targets) {
        engine::SceneObject* target = ref.Get();
        engine::SceneObject* muzzle = attackPos.Get();
        if (!target || !muzzle) continue;
        Fire(target->transform().position() - muzzle->transform().position(), target, true);
        DestroyNet();
    }
    co_await engine::WaitForSeconds(0.1f);
    isSkilling = false;
}

// --- damage, death, looks ---------------------------------------------------------------------

void PlayerControl::ReduceHp(int reduceNumber) {
    VibratorManager::Trigger(4);
    if (auto* blood = dynamic_cast<SpiderInjuredPanel*>(RegisteredPanel(kSpiderInjuredPanel))) {
        blood->ShowBlood();
    }
    hp -= reduceNumber;
    // Damage can exceed what is left, for instance 1 - 2 = -1, so the test is not for zero alone.
    if (hp <= 0) {
        Die();
    } else {
        ChangeAnimator(AnimatorType::aTrigger, "isDamage", true);
    }
}

void PlayerControl::Die() {
    // Tested first because ReduceHp calls this again for each hit that comes after hp has run out.
    if (!living) return;
    Entity::Die();
    HideHintPanel();
    ChangeAnimator(AnimatorType::aBool, "isDie", true);
    GameManager::KelInstance()->SetGameOver(true, false);
}

// Starts no turn of its own: the event only stops a tween running under this id.
void PlayerControl::LookAtEnemy(engine::SceneObject* /*target*/) {
    engine::TweenManager::Get().Kill(kLookEnemyId);
}

// --- the interface under the finger -----------------------------------------------------------

bool PlayerControl::IsPointerOverUiObject(Vector2 screenPosition) const {
    // The overlay's dispatcher is the engine's static EventSystem, so there always is one.
    return !engine::EventSystem::RaycastAll(screenPosition).empty();
}

bool PlayerControl::PointerIsFree(Vector2 pointer) const {
    // Both tests must find nothing: the raycast at this very point and the event system's own idea
    // of what is under the pointer.
    return !IsPointerOverUiObject(pointer) && !engine::EventSystem::IsPointerOverGameObject();
}

bool PlayerControl::HudLetsTapThrough() {
    GameingPannel* hud = Hud();
    // Without the in-game screen there is nothing to hold the tap back, so a level opened on its
    // own can still be started.
    return !hud || hud->playerCanMove;
}

void PlayerControl::HideHintPanel() {
    UIPanel* hint = RegisteredPanel(kHintPannel);
    // Called for every shot and at death, so it has to do nothing when the hint is absent or
    // already hidden.
    if (hint && hint->isShowIng) hint->Hide();
}
