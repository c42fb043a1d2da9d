// Enemy hit reactions and web bindings: what a web does to the body part it hits (a face hit
// wraps the head and kills an ordinary enemy, an arm hit knocks it back, a leg hit sweeps it off
// its feet, a body hit throws it), the sticky part that glues itself where it lands, the arm
// and foot wrappings, the pin to a wall, getting back up, the right-arm counterattack of an
// enemy whose weapon may hurt other enemies, and the guard gesture.
//
// The limb IK targets the reactions move are the BipedIK solver's hand and foot targets; an
// enemy authored without them gets one child object per limb under its IK object, made the
// first time a reaction needs it.
//
// Depends on: Enemy, RagdollPartBehaviour, EnemyFaceControl, CombatPostion, SilkBehaviour,
// ISuperPower, GameManager, TimeManager, DelayExtend, ActiveRagdoll, BipedIK, Animator,
// physics queries, tweens.
#include <algorithm>
#include <array>
#include <string_view>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/TagIDs.h"
#include "managers/TimeManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/ik/BipedIK.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "powers/ISuperPower.h"
#include "powers/SuperPower.h"

namespace {

using engine::Vector3;

// Limp: the visible body shows the physical parts, which hang loose.
constexpr float kLimpMapping = 1.0f;
constexpr float kLimpPin = 0.0f;
constexpr float kLimpMuscle = 0.4f;

// Pushes of the hit reactions (forces over one physics step, newtons).
constexpr float kFaceHipsPush = 13000.0f;
constexpr float kFacePartPush = 5000.0f;
constexpr float kArmPartPush = 1500.0f;
constexpr float kLegHipsPush = 10000.0f;
constexpr float kLegPartPush = 5000.0f;
constexpr float kBodyPartPush = 15000.0f;
/// A leg becomes sticky this long after the sweep, once it is on its way down.
constexpr float kLegStickyDelay = 0.5f;

// The head-hit slow motion: a tenth of the speed, recovering over 0.2 s after 0.2 s.
constexpr float kHeadSlowRate = 0.1f;
constexpr float kHeadSlowTime = 0.2f;
constexpr float kHeadSlowDelay = 0.2f;

/// Wrappings grow in over this long (OutBack).
constexpr float kWrapGrowSeconds = 0.5f;
/// The splat on a wall grows in over this long.
constexpr float kWallSplatSeconds = 0.2f;

// The counterattack: the right hand swings out for 0.5 s, blasting what is in front.
constexpr std::string_view kCounterWeaponName = "CanAttackEnemy";
constexpr std::string_view kAttackEnemyTween = "AttackEnemy";
constexpr Vector3 kCounterHandPosition{0.733f, 1.017f, 0.04f};
constexpr Vector3 kCounterHandEuler{-1.645f, 56.38f, -99.161f};
constexpr float kCounterRaiseSeconds = 0.1f;
constexpr float kCounterHoldSeconds = 0.5f;
constexpr float kCounterLowerSeconds = 0.2f;

/// Where the right hand is tied when the arms are wrapped (the left mirrors it).
constexpr Vector3 kConfinedHandPosition{0.181f, 0.7500001f, 0.0f};
/// Where wrapped feet are pulled to, side by side (the left mirrors it).
constexpr Vector3 kConfinedFootPosition{0.06f, 0.08f, 0.0f};

// Getting up: the pin rises to 0.4 in steps of 0.1 every 0.2 s; the net burns over 1 s after
// 1 s (a boss) or 3 s; the stand-up blend runs 0.5 s; the pin reaches 1 in 2 s steps.
constexpr float kGetUpPin = 0.4f;
constexpr float kGetUpStep = 0.2f;
constexpr float kBossGetUpWait = 1.0f;
constexpr float kGetUpWait = 3.0f;
constexpr float kNetBurnSeconds = 1.0f;
constexpr float kNetBurnAmount = 0.6f;
constexpr float kStandUpBlendSeconds = 0.5f;
constexpr float kStandUpStep = 2.0f;
constexpr float kStandUpFade = 0.2f;
/// A glued head of an ordinary enemy goes fully limp after this long.
constexpr float kHeadGlueDeathDelay = 1.0f;
/// Weight steps of the pin and mapping routines.
constexpr float kWeightStep = 0.1f;
/// Float slack for "reached the target" in the weight routines (0.1 steps do not add up exactly).
constexpr float kWeightSlack = 1e-4f;

/// The guard gesture raises and lowers the right-hand weight at this rate, per second.
constexpr float kGuardRate = 10.0f;
constexpr float kGuardTick = 0.001f;

// Cross-fade times of the flights.
constexpr float kFlyOutFade = 0.2f;

bool IsAnyOf(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

void SetRagdollState(Enemy& e, engine::RagdollState state) {
    if (engine::ActiveRagdoll* r = e.ragdoll.Get()) r->state = state;
}

std::string AnimatorState(const Enemy& e) {
    const engine::Animator* a = e.myAnimator.Get();
    return a ? a->currentStateName() : std::string();
}

void Trigger(Enemy& e, const char* name) {
    if (engine::Animator* a = e.myAnimator.Get()) a->SetTrigger(name);
}

void Face(Enemy& e, int index) {
    if (EnemyFaceControl* face = e.enemyFaceControl.Get()) face->ChangeFace(index);
}

SuperPower PowerOf(const Enemy& e) {
    const SilkBehaviour* silk = e.silkBehaviour.Get();
    return silk ? silk->superPower() : SuperPower::Null;
}

std::shared_ptr<const engine::Material> WebMaterial(const Enemy& e) {
    const SilkBehaviour* silk = e.silkBehaviour.Get();
    return silk ? silk->nowMaterial : nullptr;
}

// The renderer that shows a wrapping: the cached one when there is one, else the first one
// on the wrapping or below it.
engine::Renderer* WrapRenderer(engine::SceneObject* net,
                               const engine::Ref<engine::Renderer>& cached) {
    if (engine::Renderer* r = cached.Get()) return r;
    return net ? net->GetComponentInChildren<engine::Renderer>(true) : nullptr;
}

// Puts the web's look on a wrapping. The wrapping keeps its own net material (see-through
// threads, seen from both sides, burnt away by "_BurnAmount") and takes the web's colour, so a
// red web leaves red threads rather than an opaque shell of the ball's material.
void Dress(engine::Renderer* renderer, const std::shared_ptr<const engine::Material>& material) {
    if (!renderer || !material || !material->HasProperty("_Color")) return;
    if (engine::Material* look = renderer->material())
        look->SetColor("_Color", material->GetColor("_Color"));
}

// The one child of a wrapping that is scaled in (the wrapping itself when it has none).
engine::Transform* WrapChild(engine::SceneObject* net) {
    if (!net) return nullptr;
    engine::Transform& t = net->transform();
    return t.childCount() > 0 ? t.GetChild(0) : &t;
}

void GrowIn(engine::Transform* child, float seconds, engine::Ease ease) {
    if (!child) return;
    child->SetLocalScale(Vector3::zero());
    engine::Tweens::Scale(*child, 1.0f, seconds).SetEase(ease);
}

// The IK target of a hand or foot, made once (a child of the IK object) when none is authored.
engine::Transform* LimbTarget(Enemy& e, engine::IKLimb& limb, const char* name) {
    if (engine::Transform* t = limb.target.Get()) return t;
    engine::BipedIK* ik = e.bipedIk.Get();
    engine::Scene* scene = ik ? ik->gameObject().scene() : nullptr;
    if (!scene) return nullptr;
    engine::SceneObject* o = scene->CreateObject(name, &ik->transform());
    limb.target = &o->transform();
    return &o->transform();
}

// The object of a ragdoll muscle by index, or null.
engine::SceneObject* MusclePart(Enemy& e, int index) {
    engine::ActiveRagdoll* r = e.ragdoll.Get();
    if (!r || !r->isBuilt() || index < 0 || index >= static_cast<int>(r->muscles().size()))
        return nullptr;
    return r->muscles()[static_cast<size_t>(index)].gameObject.Get();
}

constexpr int kFaceMuscle = 3;

engine::SceneObject* HeadObject(Enemy& e) {
    if (engine::SceneObject* h = e.head.Get()) return h;
    return MusclePart(e, kFaceMuscle);
}

// The enemy's own power component on its last web, or null.
ISuperPower* WebPower(const Enemy& e) {
    const SilkBehaviour* silk = e.silkBehaviour.Get();
    engine::SceneObject* attachment = silk ? silk->prop.Get() : nullptr;
    return attachment ? attachment->GetComponent<ISuperPower>() : nullptr;
}

// Wraps the arms when they are free; true when it did.
bool WrapArms(Enemy& e, const std::shared_ptr<const engine::Material>& material) {
    if (e.isConfineArm) return false;
    e.confineTimeArm = 0;
    if (engine::BipedIK* ik = e.bipedIk.Get()) {
        if (engine::Transform* t = LimbTarget(e, ik->solver.rightHand, "HandR IK Target"))
            t->SetLocalPosition(kConfinedHandPosition);
        if (engine::Transform* t = LimbTarget(e, ik->solver.leftHand, "HandL IK Target"))
            t->SetLocalPosition(
                {-kConfinedHandPosition.x, kConfinedHandPosition.y, kConfinedHandPosition.z});
    }
    if (engine::SceneObject* net = e.armNet.Get()) {
        engine::Transform* child = WrapChild(net);
        if (child) child->SetLocalScale(Vector3::zero());
        Dress(WrapRenderer(net, e.armNetMeshRenderer), material);
        e.ShowNet(net);
        GrowIn(child, kWrapGrowSeconds, engine::Ease::OutBack);
    }
    engine::TweenManager::Get().Kill("ShakeOffArm");
    if (engine::BipedIK* ik = e.bipedIk.Get()) {
        ik->solver.rightHand.positionWeight = 1;
        ik->solver.leftHand.positionWeight = 1;
    }
    e.isConfineArm = true;
    return true;
}

// Wraps the feet when they are free; true when it did.
bool WrapFeet(Enemy& e, const std::shared_ptr<const engine::Material>& material) {
    if (e.isConfineFoot) return false;
    e.isConfineFoot = true;
    if (engine::SceneObject* net = e.footNet.Get()) {
        engine::Transform* child = WrapChild(net);
        if (child) child->SetLocalScale(Vector3::zero());
        Dress(WrapRenderer(net, e.footNetMeshRenderer), material);
        e.ShowNet(net);
        GrowIn(child, kWrapGrowSeconds, engine::Ease::OutBack);
    }
    e.confineTimeFoot = 0;
    engine::TweenManager::Get().Kill("ShakeOffFoot");
    if (engine::BipedIK* ik = e.bipedIk.Get()) {
        if (engine::Transform* t = LimbTarget(e, ik->solver.rightFoot, "FootR IK Target"))
            t->SetLocalPosition(kConfinedFootPosition);
        if (engine::Transform* t = LimbTarget(e, ik->solver.leftFoot, "FootL IK Target"))
            t->SetLocalPosition(
                {-kConfinedFootPosition.x, kConfinedFootPosition.y, kConfinedFootPosition.z});
        ik->solver.rightFoot.positionWeight = 1;
        ik->solver.leftFoot.positionWeight = 1;
    }
    return true;
}

// Makes a hit part sticky for its 3 s: landing on the ground or a wall glues it, and either
// way the enemy hears of it (FixedPositionEvent).
void MakeSticky(Enemy& e, RagdollPartBehaviour* part) {
    if (!part) return;
    engine::Ref<Enemy> self = &e;
    part->onFixedPositionEvent = [self](engine::SceneObject* puppet, engine::SceneObject* net) {
        if (Enemy* owner = self.Get()) owner->FixedPositionEvent(puppet, net);
    };
    part->SetIsFixedPosition(true);
}

// Tweens both right-hand IK weights to `to` over `seconds`, under the counterattack's id.
void TweenRightHand(Enemy& e, float to, float seconds) {
    engine::BipedIK* ik = e.bipedIk.Get();
    if (!ik) return;
    engine::Ref<engine::BipedIK> ref = ik;
    engine::Tweens::To(
        *ik, [ref] { return ref ? ref->solver.rightHand.positionWeight : 0.0f; },
        [ref](float w) {
            if (!ref) return;
            ref->solver.rightHand.positionWeight = w;
            ref->solver.rightHand.rotationWeight = w;
        },
        to, seconds)
        .SetId(std::string(kAttackEnemyTween));
}

}  // namespace

Enemy::PartKind Enemy::KindOf(const std::string& partName) {
    const std::string_view base = std::string_view(partName).substr(0, partName.find('.'));
    if (base == "face") return PartKind::Face;
    if (IsAnyOf(base, {"upper_arm", "forearm", "hand"})) return PartKind::Arm;
    // Our rig ends the leg in "foot"; "toe" is the tip below it.
    if (IsAnyOf(base, {"thigh", "shin", "foot", "toe"})) return PartKind::Leg;
    return PartKind::Body;
}

void Enemy::Limp() {
    engine::ActiveRagdoll* r = ragdoll.Get();
    if (!r) return;
    r->mappingWeight = kLimpMapping;
    r->pinWeight = kLimpPin;
    r->muscleWeight = kLimpMuscle;
}

void Enemy::NewPatternBeAttacked(engine::SceneObject* injuredPart) {
    if (!injuredPart) return;
    const std::shared_ptr<const engine::Material> material = WebMaterial(*this);
    RagdollPartBehaviour* part = injuredPart->GetComponent<RagdollPartBehaviour>();
    if (part && part->partNet) {
        engine::SceneObject* net = part->partNet.Get();
        Dress(WrapRenderer(net, {}), material);
        ShowNet(net);
    }
    Face(*this, 1);

    // A power may take the enemy over (it decides what the hit does).
    if (ISuperPower* power = WebPower(*this); power && !power->OnAttackEnemy_Enemy(this)) return;

    attackEnemy = false;
    const std::string& partName = injuredPart->name();

    // The counterattack: a fully standing enemy whose weapon may hurt its own kind, hit on the
    // right arm, swings round and blasts what is in front instead of falling.
    engine::ActiveRagdoll* body = ragdoll.Get();
    engine::SceneObject* held = weapon.Get();
    if (GameManager::KelInstance()->enemyWeaponIsCanAttackEnemy && held &&
        held->name() == kCounterWeaponName && body && body->pinWeight >= 1.0f &&
        IsAnyOf(partName, {"upper_arm.R", "forearm.R", "hand.R"})) {
        engine::TweenManager::Get().Kill(kAttackEnemyTween);
        attackEnemy = true;
        if (engine::BipedIK* ik = bipedIk.Get()) {
            if (engine::Transform* t = LimbTarget(*this, ik->solver.rightHand, "HandR IK Target")) {
                t->SetLocalPosition(kCounterHandPosition);
                t->SetLocalRotation(engine::Quaternion::Euler(kCounterHandEuler));
            }
            ik->solver.rightHand.positionWeight = 0;
            ik->solver.rightHand.rotationWeight = 0;
        }
        TweenRightHand(*this, 1.0f, kCounterRaiseSeconds);
        DelayExtend::NewDelay(this, kCounterHoldSeconds, [this] {
            Face(*this, 0);
            attackEnemy = false;
            TweenRightHand(*this, 0.0f, kCounterLowerSeconds);
        });
        return;
    }

    if (_pinRoutine) StopRoutine(_pinRoutine);
    _pinRoutine = {};
    moveSpeed = 0;
    isFall = true;
    Limp();
    TimeManager::KelInstance()->SetTimeImmediate(1.0f);

    // Away from the heroine's stand point.
    const Vector3 partAt = injuredPart->transform().position();
    engine::SceneObject* from = target.Get();
    if (!from) {
        if (CombatPostion* pos = combatPostion.Get()) from = pos->playerPos.Get();
    }
    Vector3 n =
        from ? (partAt - from->transform().position()).normalized() : -transform().forward();
    engine::RigidBody* pelvis = hips.Get();
    engine::RigidBody* partBody = injuredPart->GetComponent<engine::RigidBody>();

    Vector3 push;
    switch (KindOf(partName)) {
        case PartKind::Face:
            ToBeHead(material);
            TimeManager::KelInstance()->TimePauseAndStart(kHeadSlowRate, kHeadSlowTime,
                                                          kHeadSlowDelay);
            if (pelvis) pelvis->AddForce((n / 10.0f + Vector3::up()) * kFaceHipsPush);
            push = n * kFacePartPush;
            break;
        case PartKind::Arm: {
            const Vector3 d = isBoss ? n + Vector3::down() * 3.0f : n + Vector3::down() / 3.0f;
            push = d * kArmPartPush;
            if (pelvis) pelvis->AddForce(push * 2.0f);
            Trigger(*this, "isHit");
            break;
        }
        case PartKind::Leg: {
            SetRagdollState(*this, engine::RagdollState::Dead);
            if (pelvis) pelvis->AddForce((n / 10.0f + Vector3::up()) * kLegHipsPush);
            Face(*this, 1);
            if (partBody) partBody->AddForce(n * kLegPartPush);
            engine::Ref<RagdollPartBehaviour> sticky = part;
            engine::Ref<Enemy> self = this;
            DelayExtend::NewDelay(this, kLegStickyDelay, [sticky, self] {
                if (Enemy* e = self.Get()) MakeSticky(*e, sticky.Get());
            });
            return;
        }
        case PartKind::Body:
            push = (n + Vector3::up()).normalized() * kBodyPartPush;
            if (engine::Animator* a = myAnimator.Get()) a->CrossFade("FlyOut", kFlyOutFade);
            break;
    }

    MakeSticky(*this, part);
    if (!beingControlled && partBody) partBody->AddForce(push);
}

void Enemy::ToBeHead(std::shared_ptr<const engine::Material> netMaterial) {
    if (isToBeHead) return;
    engine::SceneObject* net = headNet.Get();
    Dress(WrapRenderer(net, headNetMeshRenderer), netMaterial);
    const bool elastic = PowerOf(*this) == SuperPower::ElasticWeb;

    if (isBoss) {
        // A boss is never killed by a head wrap; it only flinches.
        if (elastic) {
            ShowNet(net);
            if (engine::Transform* child = WrapChild(net))
                engine::Tweens::Scale(*child, 1.0f, kWrapGrowSeconds)
                    .SetEase(engine::Ease::OutBack);
            if (!beingControlled) Trigger(*this, "isNoFace");
        } else if (!beingControlled && IsAnyOf(AnimatorState(*this), {"Boxing", "Idle", "Walk"})) {
            Trigger(*this, "isNoFace");
        }
        return;
    }

    if (engine::Transform* child = WrapChild(net)) {
        child->SetLocalScale(Vector3::zero());
        if (elastic) {
            ShowNet(net);
            engine::Tweens::Scale(*child, 1.0f, kWrapGrowSeconds).SetEase(engine::Ease::OutBack);
        }
    }
    isToBeHead = true;
    ChangeDieMat();
    if (isShowGold) ShowGold();
    if (!beingControlled) {
        ReduceEnemyNum();
        Die();
    }
}

void Enemy::ToBeConfineArm(std::shared_ptr<const engine::Material> netMaterial) {
    if (!WrapArms(*this, netMaterial)) WrapFeet(*this, netMaterial);
    if (!beingControlled) Trigger(*this, "isHit");
}

void Enemy::ToBeConfineFoot(std::shared_ptr<const engine::Material> netMaterial) {
    if (!WrapFeet(*this, netMaterial)) WrapArms(*this, netMaterial);
    if (!beingControlled) Trigger(*this, "isHit");
}

void Enemy::ShowNet(engine::SceneObject* net) {
    if (!net) return;
    // A head-shot web leaves no wrapping behind.
    if (PowerOf(*this) == SuperPower::HeadShot) return;
    net->SetActive(true);
}

void Enemy::HideNet(engine::SceneObject* net) {
    if (net) net->SetActive(false);
}

void Enemy::ClearAllStickNet() {
    for (const engine::Ref<engine::SceneObject>& net : stickNets) HideNet(net.Get());
    stickNets.clear();
}

void Enemy::OnWall(const engine::Collision& other, engine::SceneObject* wall) {
    // A wrapped head already settled the enemy.
    if (engine::SceneObject* headPart = MusclePart(*this, kFaceMuscle)) {
        if (auto* p = headPart->GetComponent<RagdollPartBehaviour>();
            p && p->partNet && p->partNet->activeSelf())
            return;
    }
    if (beingControlled) {
        if (SilkBehaviour* silk = silkBehaviour.Get()) silk->NoSpining(false);
    }

    const std::string state = AnimatorState(*this);
    if (!IsAnyOf(state, {"Hit", "FlyOut"}) && (living || !isConfineArm)) {
        // Not flying into it: only a living enemy caught walking drops where it is.
        if (state == "Walking" && living) {
            hp = 0;
            SetRagdollState(*this, engine::RagdollState::Dead);
        }
        return;
    }

    // Flying into the wall: pinned there, arms wrapped, dead.
    GameManager::KelInstance()->PlayerAudio(SoundName::WebStrike);
    const std::shared_ptr<const engine::Material> material = WebMaterial(*this);
    ToBeConfineArm(material);
    if (engine::RigidBody* b = myRigidbody.Get()) b->SetIsKinematic(true);
    hp = 0;
    isOnWall = true;
    isCanMove = false;
    if (engine::ActiveRagdoll* r = ragdoll.Get()) {
        if (engine::SceneObject* root = r->root(); root && wall)
            root->transform().SetParent(&wall->transform());
        r->state = engine::RagdollState::Dead;
        r->mappingWeight = 1.0f;
    }
    if (engine::RigidBody* pelvis = hips.Get()) pelvis->SetIsKinematic(true);

    if (wall && wall->name() == "Balloon") return;
    engine::SceneObject* splat = onWallSilk.Get();
    if (!splat) return;
    Dress(WrapRenderer(splat, onWalltMeshRenderer), material);
    ShowNet(splat);
    engine::Transform& t = splat->transform();
    t.SetLocalScale(Vector3::zero());
    engine::Tweens::Scale(t, 1.0f, kWallSplatSeconds);
    if (other.contactCount() > 0) {
        const engine::ContactPoint& c = other.GetContact(0);
        t.SetForward(c.normal);
        t.SetPosition(c.point);
    }
}

void Enemy::FixedPositionEvent(engine::SceneObject* puppet, engine::SceneObject* ga) {
    if (!living) {
        Limp();
        if (_pinRoutine) StopRoutine(_pinRoutine);
        _pinRoutine = {};
        return;
    }
    if (puppet && !isBoss &&
        (puppet->CompareTag("Head") || KindOf(puppet->name()) == PartKind::Face)) {
        engine::Ref<Enemy> self = this;
        DelayExtend::NewDelay(this, kHeadGlueDeathDelay, [self] {
            if (Enemy* e = self.Get()) SetRagdollState(*e, engine::RagdollState::Dead);
        });
        return;
    }

    // Lying face down (the face looks into the ground below it) gets up through "Getting Up",
    // on its back through "Stand Up".
    if (engine::SceneObject* h = HeadObject(*this)) {
        const engine::Transform& ht = h->transform();
        engine::RaycastHit hit;
        const int ground = static_cast<int>(engine::LayerMask::GetMask({"Groud"}));
        const bool faceDown =
            engine::Physics::Raycast(ht.position(), ht.forward(), hit, INFINITY, ground) &&
            ht.position().y > hit.point.y;
        if (engine::Animator* a = myAnimator.Get())
            a->CrossFade(faceDown ? "Getting Up" : "Stand Up", kStandUpFade);
    }
    // The animated body comes back under the physical one (on its own ground level).
    if (engine::RigidBody* pelvis = hips.Get()) {
        engine::Transform* bodyRoot = myRigidbody ? &myRigidbody->transform() : nullptr;
        if (bodyRoot) {
            const Vector3 at = pelvis->transform().position();
            bodyRoot->SetPosition({at.x, bodyRoot->position().y, at.z});
        }
    }
    SetRagdollState(*this, engine::RagdollState::Alive);
    if (_pinRoutine) StopRoutine(_pinRoutine);
    _pinRoutine = {};
    if (!living || !isActiveAndEnabled()) return;

    engine::Ref<Enemy> self = this;
    engine::Ref<engine::SceneObject> net = ga;
    const bool hadNet = ga != nullptr;
    _pinRoutine = StartRoutine(SetPin(kGetUpPin, kGetUpStep, [self, net, hadNet] {
        Enemy* e = self.Get();
        if (!e) return;
        if (!e->living) {
            e->Limp();
            return;
        }
        DelayExtend::NewDelay(e, e->isBoss ? kBossGetUpWait : kGetUpWait, [self, net, hadNet] {
            Enemy* owner = self.Get();
            if (!owner) return;
            if (!owner->living) {
                owner->Limp();
                if (owner->_pinRoutine) owner->StopRoutine(owner->_pinRoutine);
                owner->_pinRoutine = {};
                return;
            }
            engine::SceneObject* glue = net.Get();
            if (!hadNet || !glue) {
                owner->StandUp();
                return;
            }
            // The glue burns away, then the enemy gets up.
            std::vector<engine::Renderer*> renderers =
                glue->GetComponentsInChildren<engine::Renderer>(true);
            std::vector<engine::Ref<engine::Renderer>> refs(renderers.begin(), renderers.end());
            engine::Tweens::Float(*glue, 0.0f, kNetBurnAmount, kNetBurnSeconds, [refs](float v) {
                for (const auto& r : refs)
                    if (r) r->material()->SetFloat(TagIDs::_BurnAmount, v);
            }).OnComplete([self, net] {
                Enemy* o = self.Get();
                if (!o) return;
                std::erase_if(o->stickNets, [&](const engine::Ref<engine::SceneObject>& s) {
                    return s == net || !s;
                });
                if (engine::SceneObject* g = net.Get()) engine::Scene::Destroy(g);
                o->StandUp();
            });
        });
    }));
}

void Enemy::StandUp() {
    // Destroyed pieces no longer hold it.
    std::erase_if(stickNets, [](const engine::Ref<engine::SceneObject>& s) {
        return !s || s->isPendingDestroy();
    });
    if (!stickNets.empty()) return;

    if (_pinRoutine) StopRoutine(_pinRoutine);
    _pinRoutine = {};
    if (!isActiveAndEnabled()) return;
    engine::Ref<Enemy> self = this;
    _pinRoutine = StartRoutine(SetPin(1.0f, kStandUpStep, [self] {
        Enemy* e = self.Get();
        if (!e) return;
        if (e->living) {
            if (engine::ActiveRagdoll* r = e->ragdoll.Get()) {
                r->mappingWeight = 0;
                r->muscleWeight = 1;
            }
        } else {
            e->Limp();
        }
    }));

    if (!living) return;
    Face(*this, 0);
    StandUpTween.Kill();
    engine::Ref<engine::ActiveRagdoll> body = ragdoll;
    StandUpTween = engine::Tweens::Float(*this, 0.0f, 1.0f, kStandUpBlendSeconds, [body](float x) {
        engine::ActiveRagdoll* r = body.Get();
        if (!r) return;
        r->pinWeight = std::min(1.0f, x + kGetUpPin);
        r->muscleWeight = std::min(1.0f, x + kGetUpPin);
        r->mappingWeight = 1.0f - x;
    });
    isWeightlessness = false;
    isFall = false;
    moveSpeed = saveSpeed;
}

engine::Routine Enemy::SetPin(float target, float waitInterval, std::function<void()> action) {
    const engine::Ref<engine::ActiveRagdoll> body = ragdoll;
    auto pin = [&body]() -> float* { return body ? &body->pinWeight : nullptr; };
    if (float* p = pin(); p && *p <= target) {
        while ((p = pin()) && *p < target - kWeightSlack && living) {
            *p = std::min(1.0f, *p + kWeightStep);
            co_await engine::WaitForSeconds(waitInterval);
        }
    } else {
        while ((p = pin()) && *p > target + kWeightSlack && living) {
            *p = std::max(0.0f, *p - kWeightStep);
            co_await engine::WaitForSeconds(waitInterval);
        }
    }
    co_await engine::WaitForSeconds(waitInterval);
    if (action) action();
}

engine::Routine Enemy::SetMapping(float target, float waitInterval, std::function<void()> action) {
    const engine::Ref<engine::ActiveRagdoll> body = ragdoll;
    auto mapping = [&body]() -> float* { return body ? &body->mappingWeight : nullptr; };
    if (float* m = mapping(); m && *m <= target) {
        while ((m = mapping()) && *m < target - kWeightSlack) {
            *m = std::min(1.0f, *m + kWeightStep);
            co_await engine::WaitForSeconds(waitInterval);
        }
    } else {
        while ((m = mapping()) && *m > target + kWeightSlack) {
            *m = std::max(0.0f, *m - kWeightStep);
            co_await engine::WaitForSeconds(waitInterval);
        }
    }
    co_await engine::WaitForSeconds(waitInterval);
    if (action) action();
}

engine::Routine Enemy::Con() {
    const engine::Ref<engine::BipedIK> ik = bipedIk;
    if (!ik) co_return;
    if (!ik->solver.rightHand.target) LimbTarget(*this, ik->solver.rightHand, "HandR IK Target");
    float w = 0;
    ik->solver.rightHand.positionWeight = w;
    while (ik && w <= 1.0f) {
        co_await engine::WaitForSeconds(kGuardTick);
        w += kGuardRate * engine::Time::deltaTime();
        if (ik) ik->solver.rightHand.positionWeight = std::min(w, 1.0f);
    }
    while (ik && w >= 0.0f) {
        co_await engine::WaitForSeconds(kGuardTick);
        w -= kGuardRate * engine::Time::deltaTime();
        if (ik) ik->solver.rightHand.positionWeight = std::max(w, 0.0f);
    }
}
