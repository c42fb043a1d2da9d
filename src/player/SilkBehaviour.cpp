// SilkBehaviour: the web shot's flight, hits, drag and throw, life time and look; see
// SilkBehaviour.h.
//
// Depends on: PlayerControl, CreatMesh, NetSkinDate, Enemy, RagdollPartBehaviour, ICanDrag,
// ISuperPower, SuperPowerBase, SuperPower_ElasticWeb, GameManager, SaveManager,
// ObjectPoolManager, TimeManager, DelayExtend, Resources, tweens, physics, Input, Camera.
#include "player/SilkBehaviour.h"

#include <any>
#include <typeinfo>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/TimeManager.h"
#include "persistence/SaveManager.h"
#include "persistence/VibratorManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/render/fx/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "player/CreatMesh.h"
#include "player/NetSkinDate.h"
#include "player/PlayerControl.h"
#include "powers/ISuperPower.h"
#include "powers/SuperPowerBase.h"
#include "powers/SuperPower_ElasticWeb.h"
#include "props/ICanDrag.h"
#include "props/PropBase.h"
#include "props/TankExplosionControl.h"
#include "skins/NetSkinName.h"

SILK_COMPONENT(SilkBehaviour);

namespace {

constexpr const char* kTag = "SilkBehaviour";
/// Seconds the hit effects stay out before their pool takes them back.
constexpr float kEffectSeconds = 2.0f;
/// Seconds of the ball's growth, of its shrink when the shot ends, and of the strand's shrink.
constexpr float kGrowSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kStrandShrinkSeconds = 0.5f;
/// The strand's scale while tied to the heroine.
constexpr float kStrandScale = 0.5f;
/// A pushed (not held) box gets the flight direction times this, in newtons.
constexpr float kBoxPush = 500.0f;
/// Throw speeds on release: an enemy's hips (m/s), and a dragged object's throw.
constexpr float kEnemyThrowSpeed = 50.0f;
constexpr float kObjectThrow = 100.0f;
/// A shot stuck on a surface sits this far in front of the contact.
constexpr float kSurfaceOffset = 0.1f;
/// Homing turn rate, per second: the flight direction eases a quarter of the way left towards
/// the head in each 1/60 s (-60 ln 0.75), as the homing was tuned.
constexpr float kHomingRate = 17.26f;
/// A dragged body is kept no lower than the wrist minus this.
constexpr float kBelowWrist = 0.5f;
/// Screen depth a dragged object settles towards.
constexpr float kObjectDragDepth = 3.0f;

bool OnLayer(const engine::SceneObject* o, const char* layerName) {
    return o && o->layer() == engine::LayerMask::NameToLayer(layerName);
}

// Arguments come from the pool's spawner as std::any; a wrong type reads as the empty value
// (the heroine may pass no aimed part at all).
template <class T>
T ArgAt(const std::vector<std::any>& args, size_t index, T fallback) {
    if (index >= args.size()) return fallback;
    if (const T* value = std::any_cast<T>(&args[index])) return *value;
    return fallback;
}

engine::Camera* MainCamera() {
    if (engine::Camera* c = engine::Camera::main()) return c;
    GameManager* game = GameManager::KelInstance();
    return game ? game->camera.Get() : nullptr;
}

// The camera the drag projects through: the game's own, else the tagged main camera.
engine::Camera* GameCamera() {
    GameManager* game = GameManager::KelInstance();
    if (game && game->camera) return game->camera.Get();
    return engine::Camera::main();
}

ICanDrag* DraggableOf(engine::SceneObject* o) {
    return o ? o->GetComponentInParent<ICanDrag>() : nullptr;
}

engine::RigidBody* BodyOf(engine::SceneObject* o) {
    return o ? o->GetComponentInParent<engine::RigidBody>() : nullptr;
}

}  // namespace

void SilkBehaviour::Describe(engine::TypeBuilder<SilkBehaviour>& t) {
    t.Field("_superPower", &SilkBehaviour::_superPower)
        .Field("normalMaterial", &SilkBehaviour::normalMaterial)
        .Field("normalColor", &SilkBehaviour::normalColor)
        .Field("silk", &SilkBehaviour::silk)
        .Field("silking", &SilkBehaviour::silking)
        .Field("ATK", &SilkBehaviour::ATK);
}

// ---- Pool hooks ------------------------------------------------------------------------------

void SilkBehaviour::OnInstant() {
    myRigidbody = gameObject().GetComponent<engine::RigidBody>();
    mySphereCollider = gameObject().GetComponent<engine::SphereCollider>();
    if (!myRigidbody || !mySphereCollider) {
        engine::Log::Error(kTag, gameObject().name() +
                                     ": a web shot needs a RigidBody and a "
                                     "SphereCollider on its root");
    }
}

void SilkBehaviour::OnSpawn(const std::vector<std::any>& args) {
    GameManager* game = GameManager::KelInstance();
    _superPower = game ? game->superPower() : SuperPower::Null;
    operation.clear();
    cobWebStartPos = ArgAt<engine::SceneObject*>(args, 0, nullptr);
    playerControl = ArgAt<PlayerControl*>(args, 1, nullptr);
    forecastTarget = ArgAt<engine::SceneObject*>(args, 2, nullptr);
    isSkillNet = ArgAt<bool>(args, 3, false);
    // Skill volleys fire many shots at once; pairing them would tie strangers together.
    if (isSkillNet && _superPower == SuperPower::ElasticWeb) _superPower = SuperPower::Null;

    hasUpdatePos = false;
    StopPassing();
    if (auto* collider = mySphereCollider.Get()) collider->SetEnabled(true);
    melting = false;
    existingTime = 0.0f;

    SaveManager* save = SaveManager::KelInstance();
    UpdateSkin(save ? save->netSkinName : NetSkinName::Normal_normal);

    if (CreatMesh* strand = silking.Get()) {
        strand->SetEnabled(true);
        strand->transform().SetLocalScale(engine::Vector3::one());
        if (auto* wrist = cobWebStartPos.Get()) strand->startPos = wrist->transform().position();
        strand->endPos = silk ? silk->transform().position() : transform().position();
        strand->CreateCobweb();
        // The strand hangs from the heroine, so it trails from her as she moves.
        if (auto* shooter = playerControl.Get())
            strand->transform().SetParent(&shooter->transform());
    }

    transform().SetLocalScale(engine::Vector3::one());
    movePosZ = 0.0f;
    isMove = true;
    if (auto* body = myRigidbody.Get()) body->SetIsKinematic(false);
    if (auto* ball = silk.Get()) {
        // A shrink left over from the shot's last use must not fight the new growth.
        engine::TweenManager::Get().KillTarget(ball->transform());
        ball->transform().SetLocalScale(engine::Vector3::zero());
        silkBigger = engine::Tweens::Scale(ball->transform(), kBallScale, kGrowSeconds);
    }

    ATK = 1;
    DealingSuperpowersOnSpawn();
}

void SilkBehaviour::OnDeSpawn() {
    for (const engine::Ref<engine::SceneObject>& extra : OnDeSpawnDestroyObjects) {
        if (auto* o = extra.Get()) engine::Scene::Destroy(o);
    }
    OnDeSpawnDestroyObjects.clear();
    // Going back to the pool is not a hit: end the shot as Conceal does, but with no burst of
    // sparks where it lay and no shrink still running when it is next handed out.
    ConcealWithoutEffect();
    if (auto* ball = silk.Get()) {
        engine::TweenManager::Get().KillTarget(ball->transform());
        ball->transform().SetLocalScale(engine::Vector3::zero());
    }
    NoSpining(false);
    isSkillNet = false;
    meltTween_.Kill();
    isMove = false;
    isHit = false;
    hitTargetEnemy = nullptr;
    if (auto* ball = silk.Get()) ball->SetActive(true);
    if (CreatMesh* strand = silking.Get()) {
        strand->gameObject().SetActive(true);
        strand->transform().SetParent(&transform(), false);
        strand->transform().SetLocalPositionAndRotation(engine::Vector3::zero(),
                                                        engine::Quaternion::identity());
    }
    if (auto* attachment = prop.Get()) engine::Scene::Destroy(attachment);
    prop = nullptr;
    // Web shots live on "Silk": the pool puts every returned shot back there.
    gameObject().SetLayerRecursively(engine::LayerMask::NameToLayer("Silk"));
}

// ---- Look ------------------------------------------------------------------------------------

void SilkBehaviour::UpdateSkin(NetSkinName _netSkinName) {
    if (auto* old = nowIniNetSkin.Get()) engine::Scene::Destroy(old);
    nowIniNetSkin = nullptr;

    nowMaterial = normalMaterial;
    silkEffectColor = normalColor;
    const std::string key = SkinKeyOf(_netSkinName);
    if (key != "normal") {
        // A missing skin is logged by Resources; the web then keeps the built-in look.
        if (auto skin = engine::Template::Load("Net/Skin/" + key)) {
            engine::SceneObject* model = skin->Instantiate(&transform());
            if (model) {
                model->transform().SetLocalPositionAndRotation(engine::Vector3::zero(),
                                                               engine::Quaternion::identity());
                nowIniNetSkin = model;
                if (auto* data = model->GetComponent<NetSkinDate>()) {
                    nowMaterial = data->skinMaterial;
                    silkEffectColor = data->skinEffectColor;
                } else {
                    engine::Log::Warning(kTag, "Net/Skin/" + key + " has no NetSkinDate");
                }
            }
        }
    }
    ApplyMaterial();
    ApplyGlowColor();
}

void SilkBehaviour::ApplyMaterial() {
    if (!nowMaterial) return;
    // The ball's own mesh is the first renderer under it; anything after it (a halo, sparks)
    // keeps its look.
    if (auto* ball = silk.Get()) {
        if (auto* r = ball->GetComponentInChildren<engine::MeshRenderer>(true)) {
            r->SetSharedMaterial(nowMaterial);
        }
    }
    if (CreatMesh* strand = silking.Get()) {
        if (auto* r = strand->gameObject().GetComponent<engine::MeshRenderer>()) {
            r->SetSharedMaterial(nowMaterial);
        }
    }
}

void SilkBehaviour::ApplyGlowColor() {
    auto* ball = silk.Get();
    if (!ball) return;
    for (auto* glow : ball->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        glow->startColors = {silkEffectColor};
    }
}

void SilkBehaviour::StopGlow() {
    auto* ball = silk.Get();
    if (!ball) return;
    for (auto* glow : ball->GetComponentsInChildren<engine::ParticleSystem>(true))
        glow->Stop(false);
}

void SilkBehaviour::DealingSuperpowersOnSpawn() {
    if (_superPower == SuperPower::Null) return;
    const std::string path = "Net/SuperPower/" + engine::EnumName(_superPower);
    // Not every power has an attachment: look before loading so the absent ones stay quiet.
    if (engine::Resources::FileFor(typeid(engine::Template), path).empty()) return;
    auto attachment = engine::Template::Load(path);
    if (!attachment) return;
    engine::SceneObject* o = attachment->Instantiate(&transform());
    if (!o) return;
    o->transform().SetLocalPositionAndRotation(engine::Vector3::zero(),
                                               engine::Quaternion::identity());
    prop = o;
    if (ISuperPower* power = o->GetComponent<ISuperPower>()) {
        power->OnSpawn(this);
        if (power->isClearNetSKin()) {
            if (auto* skin = nowIniNetSkin.Get()) engine::Scene::Destroy(skin);
            nowIniNetSkin = nullptr;
        }
    }
}

// ---- Flight and life -------------------------------------------------------------------------

void SilkBehaviour::Update() {
    engine::RigidBody* body = myRigidbody.Get();
    if (isHit) {
        isMove = false;
        if (body) body->SetVelocity(engine::Vector3::zero());
    }
    if (isMove) {
        if (body) body->SetVelocity(moveDirVector3.normalized() * kSpeed);
        if (_superPower == SuperPower::HeadShot) AutoMoveToEnemy();
    }

    // A plain web still tied while the heroine has moved on to another shot (or none) lets go.
    if (_superPower == SuperPower::Null && isSilking) {
        PlayerControl* shooter = playerControl.Get();
        if (!shooter || shooter->nowNet() != this) {
            NoSpining(false);
            Conceal();
        }
    }

    Enemy* enemy = hitTargetEnemy.Get();
    const bool onDeadEnemy = enemy && !enemy->living;
    const bool headShotHit = _superPower == SuperPower::HeadShot && isHit;
    if (!onDeadEnemy && !headShotHit) {
        const bool heldOnHit = isHit && isSilking;
        if (existingTime <= kLifeSeconds && !heldOnHit) existingTime += engine::Time::deltaTime();
        if (existingTime >= kLifeSeconds && !melting) Melt();
    }

    UpdateStrandEnds();
}

void SilkBehaviour::Melt() {
    melting = true;
    if (auto* body = myRigidbody.Get()) body->SetIsKinematic(true);
    silkBigger.Kill();
    StopGlow();
    if (auto* ball = silk.Get()) {
        engine::Ref<engine::SceneObject> self(&gameObject());
        meltTween_ = engine::Tweens::Scale(ball->transform(), 0.0f, kShrinkSeconds)
                         .SetId("NetMelt")
                         .OnComplete([self] {
                             if (auto* o = self.Get()) o->SetActive(false);
                         });
    } else {
        gameObject().SetActive(false);
    }
    if (auto* collider = mySphereCollider.Get()) collider->SetEnabled(false);
}

void SilkBehaviour::UpdateStrandEnds() {
    CreatMesh* strand = silking.Get();
    if (!strand) return;
    engine::SceneObject* partner = nullptr;
    if (auto* attachment = prop.Get()) {
        if (auto* elastic = attachment->GetComponent<SuperPower_ElasticWeb>()) {
            if (SilkBehaviour* other = elastic->Net2.Get()) partner = &other->gameObject();
        }
    }
    if (partner) {
        strand->startPos = partner->transform().position();
    } else if (auto* wrist = cobWebStartPos.Get()) {
        strand->startPos = wrist->transform().position();
    }
    engine::SceneObject* tiedPart = hitPos.Get();
    if (isSilking && hitTargetEnemy && tiedPart) {
        strand->endPos = tiedPart->transform().position();
    } else {
        strand->endPos = silk ? silk->transform().position() : transform().position();
    }
}

void SilkBehaviour::Spin(engine::Vector3 endPos, engine::Vector3 /*silkingStart*/) {
    moveDirVector3 = endPos;
    if (endPos.magnitude() > 0.0f) transform().SetForward(endPos);
    Spining();
}

void SilkBehaviour::Spining(engine::Vector3 /*silkingStart*/) {
    operation += "|出现蜘蛛丝|";
    silkingHideTween.Kill();
    isSilking = true;
    CreatMesh* strand = silking.Get();
    if (!strand) return;
    strand->transform().SetLocalScale(engine::Vector3::one() * kStrandScale);
    strand->SetEnabled(true);
    bool show = true;
    if (auto* attachment = prop.Get()) {
        if (auto* power = attachment->GetComponent<SuperPowerBase>()) show = power->isCreatCobweb;
    }
    strand->gameObject().SetActive(show);
}

void SilkBehaviour::NoSpining(bool compel) {
    if (!compel && _superPower == SuperPower::ElasticWeb && !isSkillNet) {
        auto* attachment = prop.Get();
        auto* elastic = attachment ? attachment->GetComponent<SuperPower_ElasticWeb>() : nullptr;
        if (elastic && elastic->isCanTriggerPull) return;
    }
    if (PlayerControl* shooter = playerControl.Get()) {
        if (shooter->nowNet() == this) shooter->SetNowNet(nullptr);
    }
    operation += "|断开蜘蛛丝|";
    isSilking = false;

    if (CreatMesh* strand = silking.Get()) {
        strand->transform().SetParent(&transform());
        silkingHideTween.Kill();
        engine::Ref<CreatMesh> updater(strand);
        silkingHideTween = engine::Tweens::Scale(strand->transform(), 0.0f, kStrandShrinkSeconds)
                               .OnComplete([updater] {
                                   if (CreatMesh* s = updater.Get()) s->SetEnabled(false);
                               });
    }

    if (Enemy* enemy = hitTargetEnemy.Get()) {
        if (auto* body = enemy->myRigidbody.Get()) body->SetUseGravity(true);
        enemy->beingControlled = false;
    }
    engine::SceneObject* target = hitTargetTra.Get();
    if (ICanDrag* drag = DraggableOf(target)) {
        engine::Camera* camera = MainCamera();
        const engine::Vector3 from =
            camera ? camera->transform().position() : transform().position();
        drag->Loosen((target->transform().position() - from).normalized());
    }
}

void SilkBehaviour::AutoMoveToEnemy() {
    engine::SceneObject* aimed = forecastTarget.Get();
    if (aimed && aimed->CompareTag("Head")) return;

    const engine::Vector3 here = transform().position();
    engine::Vector3 d = engine::Vector3::zero();
    auto towardsHead = [&](Enemy* enemy) {
        if (enemy && enemy->head) d = enemy->head->transform().position() - here;
    };
    if (aimed) {
        if (OnLayer(aimed, "EnemyMaster")) {
            if (auto* part = aimed->GetComponent<RagdollPartBehaviour>())
                towardsHead(part->enemy.Get());
        } else if (OnLayer(aimed, "Enemy")) {
            towardsHead(aimed->GetComponentInParent<Enemy>());
        }
        if (d.magnitude() == 0.0f) forecastTarget = nullptr;
    }
    if (!forecastTarget) {
        if (PlayerControl* shooter = playerControl.Get()) {
            engine::SceneObject* head = nullptr;
            shooter->FindTheNearestEnemyZ(head);
            if (head) d = head->transform().position() - here;
            // The current position's untriggered prop takes over from the nearest head.
            if (const PropBase* propHere = shooter->GetCurrentComProp())
                d = propHere->AimPoint() - here;
            // The position's untriggered tank of explosives takes over from both.
            if (const TankExplosionControl* tank = shooter->GetCurrentComExplosion();
                tank && !tank->hadTrigger)
                d = tank->transform().position() - here;
        }
    }
    if (d.magnitude() > 0.0f) {
        moveDirVector3 = engine::Vector3::Lerp(
            moveDirVector3, d.normalized(),
            engine::Mathf::SmoothingFactor(kHomingRate, engine::Time::deltaTime()));
        if (moveDirVector3.magnitude() > 0.0f) transform().SetForward(moveDirVector3);
    }
}

// ---- Hits ------------------------------------------------------------------------------------

void SilkBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    if (Enemy* enemy = hitTargetEnemy.Get(); enemy && !enemy->living) NoSpining(false);
    if (isHit) return;
    engine::SceneObject* other = collision.gameObject;
    if (!other) return;
    // The enemy's animated outer shell: the web flies on to the ragdoll parts inside.
    if (OnLayer(other, "Enemy")) {
        PassThrough(collision.collider);
        return;
    }

    theObjectHit = other;
    GameManager::KelInstance()->PlayerAudio(SoundName::WebStrike);
    silkBigger.Kill();
    if (collision.contactCount() > 0) hitPoint = collision.GetContact(0);
    isHit = true;

    engine::RigidBody* body = myRigidbody.Get();
    if (OnLayer(other, "EnemyMaster")) {
        if (body) body->SetIsKinematic(true);
        engine::SceneObject* part = other;
        if (engine::SceneObject* aimed = forecastTarget.Get()) {
            auto* touchedPart = other->GetComponent<RagdollPartBehaviour>();
            auto* aimedPart = aimed->GetComponent<RagdollPartBehaviour>();
            if (!touchedPart || !aimedPart) return;
            if (touchedPart->enemy == aimedPart->enemy.Get()) {
                part = aimed;
            } else if (isSkillNet) {
                HitTargetPeople(aimed);
            }
        }
        HitTargetPeople(part);
    } else if (OnLayer(other, "Groud") || OnLayer(other, "Wall") || other->CompareTag("Box")) {
        if (body) body->SetIsKinematic(true);
        HitTargetOther(collision);
    } else if (OnLayer(other, "Prop")) {
        NoSpining(false);
        if (_superPower != SuperPower::Null) {
            if (ISuperPower* power = Power()) power->OnAttackProp(other);
        }
        // The prop's own handler fires from its side of the contact.
    }
}

// The layer table lets webs and enemy shells collide (the shell is what the web reports and
// ignores), so the ball would bounce off it. While inside a shell the ball is a trigger: it
// flies on, and the first part it enters counts as a contact there.
void SilkBehaviour::PassThrough(engine::Collider* shell) {
    engine::SphereCollider* collider = mySphereCollider.Get();
    if (!collider || !shell) return;
    passing_ = shell;
    collider->SetIsTrigger(true);
}

void SilkBehaviour::StopPassing() {
    passing_ = nullptr;
    if (auto* collider = mySphereCollider.Get()) collider->SetIsTrigger(false);
}

void SilkBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!passing_ || isHit) return;
    engine::SceneObject& o = other.gameObject();
    if (OnLayer(&o, "Enemy") || other.isTrigger()) return;
    const engine::Vector3 here = transform().position();
    engine::ContactPoint contact;
    contact.point = other.ClosestPoint(here);
    contact.normal = (here - contact.point).normalized();
    if (contact.normal.magnitude() == 0.0f) contact.normal = -moveDirVector3.normalized();
    contact.thisCollider = mySphereCollider.Get();
    contact.otherCollider = &other;
    engine::Collision entered;
    entered.collider = &other;
    entered.rigidbody = other.attachedRigidbody();
    entered.gameObject = &o;
    entered.transform = &o.transform();
    entered.contacts.push_back(contact);
    StopPassing();
    OnCollisionEnter(entered);
}

void SilkBehaviour::OnTriggerExit(engine::Collider& other) {
    if (passing_ == &other) StopPassing();
}

ISuperPower* SilkBehaviour::Power() const {
    auto* attachment = prop.Get();
    return attachment ? attachment->GetComponent<ISuperPower>() : nullptr;
}

void SilkBehaviour::HitTargetPeople(engine::SceneObject* other) {
    if (!other) return;
    hitPos = other;
    auto* part = other->GetComponent<RagdollPartBehaviour>();
    if (!part) {
        NoSpining(true);
        if (PlayerControl* shooter = playerControl.Get()) shooter->DestroyNet();
        gameObject().SetActive(false);
        return;
    }
    Enemy* enemy = part->enemy.Get();
    hitTargetEnemy = enemy;
    engine::SceneObject* hitPart = other;
    if (_superPower != SuperPower::Null && enemy) {
        if (ISuperPower* power = Power()) power->OnAttackEnemy_SilkBehaviour(enemy, hitPart);
    }
    if (!hitPart) hitPart = other;
    ChangeParent(&hitPart->transform(), true);

    if (enemy && isSilking && engine::Input::GetMouseButton(0) &&
        _superPower != SuperPower::ElasticWeb) {
        if (enemy->isBoss) {
            NoSpining(false);
        } else {
            if (TimeManager* time = TimeManager::KelInstance()) time->SetTimeImmediate(1.0f);
            if (auto* ragdoll = enemy->ragdoll.Get()) ragdoll->state = engine::RagdollState::Dead;
            enemy->beingControlled = true;
            enemy->HeZero();
            if (auto* body = enemy->myRigidbody.Get()) body->SetUseGravity(false);
            if (auto* animator = enemy->myAnimator.Get()) animator->applyRootMotion = false;
            enemy->isCanMove = false;
            enemy->isCollisionOtherDie = true;
            if (auto* ragdoll = enemy->ragdoll.Get()) ragdoll->mappingWeight = 1.0f;
        }
    }

    if (enemy) enemy->ReduceHp(&gameObject(), hitPart, ATK);
    if (auto* collider = mySphereCollider.Get()) collider->SetEnabled(false);
    Conceal();
}

void SilkBehaviour::HitTargetOther(const engine::Collision& other) {
    engine::SceneObject* object = other.gameObject;
    if (!object) return;
    if (_superPower != SuperPower::Null) {
        if (ISuperPower* power = Power()) power->OnAttackGroundOrWall(object);
    }
    CreatHitEffect();
    engine::RigidBody* body = myRigidbody.Get();
    if (body) body->SetIsKinematic(true);
    VibratorManager::Trigger(1);
    hitTargetTra = object;
    if (auto* collider = mySphereCollider.Get()) collider->SetEnabled(false);
    // An elastic shot stays tied to the crate, wall or ground it stuck to: the heroine holds
    // it until its partner is fired, and the pair's strand does the pulling.
    const bool keepsHold = _superPower == SuperPower::ElasticWeb;

    if (object->CompareTag("Box")) {
        Conceal();
        if (ICanDrag* drag = DraggableOf(object)) {
            drag->BeAttack(this, nowMaterial);
            if (!hasUpdatePos) {
                hasUpdatePos = true;
                ChangeParent(&object->transform(), false);
            }
            if (isSilking && _superPower != SuperPower::ElasticWeb) {
                if (TimeManager* time = TimeManager::KelInstance()) time->SetTimeImmediate(1.0f);
                if (engine::RigidBody* boxBody = BodyOf(object)) {
                    boxBody->SetUseGravity(false);
                    boxBody->SetIsKinematic(true);
                }
                drag->Drag();
                return;
            }
        }
        if (!keepsHold) NoSpining(true);
        if (engine::RigidBody* boxBody = BodyOf(object)) {
            boxBody->AddForce(moveDirVector3.normalized() * kBoxPush);
        }
    }

    if (!keepsHold) {
        NoSpining(true);
        if (PlayerControl* shooter = playerControl.Get()) shooter->DestroyNet();
    }
    NoSpining(false);

    // On a wall the web rides along with it (walls may move).
    if (OnLayer(object, "Wall")) ChangeParent(&object->transform(), false);

    if (!hasUpdatePos && other.contactCount() > 0) {
        hasUpdatePos = true;
        const engine::Vector3 flight = moveDirVector3.normalized();
        engine::Vector3 point = hitPoint.point;
        engine::Vector3 n = hitPoint.normal;
        SurfaceAlongFlight(other.collider, flight, point, n);
        if (engine::Vector3::Angle(n, -flight) < 90.0f) n = -n;
        if (n.magnitude() > 0.0f) transform().SetForward(n);
        transform().SetPosition(point - transform().forward() * kSurfaceOffset);
    }

    if (_superPower == SuperPower::HeadShot) {
        if (engine::SceneObject* attachment = prop.Get()) {
            for (auto* trail : attachment->GetComponentsInChildren<engine::TrailRenderer>(true)) {
                trail->SetEnabled(false);
            }
            if (auto* collider = attachment->GetComponent<engine::Collider>()) {
                collider->SetEnabled(false);
            }
            // The dart goes in up to its collar along the flight, as it flew: the shot faces
            // into the surface and sits 0.1 in front of it.
            attachment->transform().SetLocalPositionAndRotation({0, 0, 0.1f},
                                                                engine::Quaternion::identity());
            if (OnLayer(object, "Silk")) gameObject().SetActive(false);
        }
    }
}

// A physics step carries the ball 16/60 m, so by the time the contact is reported it may be
// deep in a thin wall and the contact point may lie anywhere in it. The surface the web struck
// is where its flight line enters the collider: cast back along the flight to find it.
void SilkBehaviour::SurfaceAlongFlight(engine::Collider* surface, engine::Vector3 flight,
                                       engine::Vector3& point, engine::Vector3& normal) const {
    if (!surface || flight.magnitude() == 0.0f) return;
    constexpr float kBackOff = 1.0f;  // well past the deepest a step can go
    const engine::Vector3 origin = point - flight * kBackOff;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             origin, flight, kBackOff * 2.0f, -1, engine::QueryTriggerInteraction::Ignore)) {
        if (hit.collider != surface) continue;
        point = hit.point;
        normal = hit.normal;
        return;
    }
}

void SilkBehaviour::ChangeParent(engine::Transform* parent, bool isInitPos) {
    if (!parent || !isActiveAndEnabled()) return;
    engine::Ref<engine::Transform> target(parent);
    DelayExtend::NewDelay(this, 0.001f, [this, target, isInitPos] {
        engine::Transform* p = target.Get();
        if (!p) return;
        transform().SetParent(p, true);
        if (isInitPos) transform().SetLocalPosition(engine::Vector3::zero());
    });
}

void SilkBehaviour::Conceal() {
    ConcealWithoutEffect();
    CreatHitEffect();
}

void SilkBehaviour::ConcealWithoutEffect() {
    isHit = true;
    if (auto* body = myRigidbody.Get()) body->SetIsKinematic(true);
    silkBigger.Kill();
    if (auto* ball = silk.Get()) engine::Tweens::Scale(ball->transform(), 0.0f, kShrinkSeconds);
    StopGlow();
    if (auto* collider = mySphereCollider.Get()) collider->SetEnabled(false);
}

void SilkBehaviour::CreatHitEffect() {
    ObjectPoolManager* pools = ObjectPoolManager::KelInstance();
    if (!pools) return;
    const engine::Vector3 at = transform().position();
    if (_superPower == SuperPower::Venom) {
        if (hitTargetEnemy) pools->Spawn(ObjectPoolName::VenomEffect, at, kEffectSeconds);
        return;
    }
    if (_superPower == SuperPower::HeadShot) {
        pools->Spawn(ObjectPoolName::HeadshotEffect, at, kEffectSeconds);
        return;
    }
    engine::SceneObject* effect = pools->Spawn(ObjectPoolName::SilkEffect, at, kEffectSeconds);
    if (!effect) return;
    // The burst takes the web's colour. Systems drawing the built-in particle material get
    // their own copy of it first, so one web's tint never leaks into the shared material.
    for (auto* system : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        if (system->materialCount() == 0) {
            system->SetSharedMaterial(
                engine::ParticleSystem::BuiltinMaterial(system->texture, system->blendMode));
        }
        system->material()->SetColor("_Color", silkEffectColor);
    }
}

// ---- Drag and throw --------------------------------------------------------------------------

void SilkBehaviour::MoveSilk(engine::Vector3 /*dir*/) {
    if (_superPower != SuperPower::Null) return;
    engine::RigidBody* body = nullptr;
    Enemy* enemy = hitTargetEnemy.Get();
    if (enemy) {
        if (auto* ragdoll = enemy->ragdoll.Get()) {
            ragdoll->mappingWeight = 1.0f;
            ragdoll->pinWeight = 0.0f;
            ragdoll->muscleWeight = 0.0f;
        }
        engine::SceneObject* part = hitPos.Get();
        body = part ? part->GetComponent<engine::RigidBody>() : nullptr;
        // A limb drags the torso: climb to the first body with three limbs of its own. The
        // ragdoll's parts are siblings under its root, so the climb follows the joints' parent
        // parts; a body built as a plain hierarchy is climbed by its transforms. The web hanging
        // under a part is not one of its limbs.
        engine::RagdollMuscle* muscle = nullptr;
        if (auto* ragdoll = enemy->ragdoll.Get(); ragdoll && part) {
            for (engine::RagdollMuscle& m : ragdoll->muscles()) {
                if (m.gameObject.Get() == part) muscle = &m;
            }
        }
        if (body && muscle && !part->CompareTag("Head")) {
            auto& muscles = enemy->ragdoll->muscles();
            auto limbs = [&muscles](int index) {
                int n = 0;
                for (const engine::RagdollMuscle& m : muscles) n += m.parent == index;
                return n;
            };
            while (limbs(muscle->index) < 3 && muscle->parent >= 0 &&
                   muscle->parent < static_cast<int>(muscles.size())) {
                engine::RagdollMuscle& up = muscles[static_cast<size_t>(muscle->parent)];
                if (!up.rigidbody) break;
                muscle = &up;
            }
            body = muscle->rigidbody.Get();
        } else if (body && !part->CompareTag("Head")) {
            auto limbs = [this](engine::Transform& t) {
                int n = 0;
                for (engine::Transform* child : t.children()) n += child != &transform();
                return n;
            };
            while (body && limbs(body->transform()) < 3) {
                engine::Transform* up = body->transform().parent();
                engine::RigidBody* next =
                    up ? up->gameObject().GetComponentInParent<engine::RigidBody>() : nullptr;
                if (!next) break;
                body = next;
            }
        }
    } else if (ICanDrag* drag = DraggableOf(hitTargetTra.Get())) {
        (void)drag;
        body = BodyOf(hitTargetTra.Get());
    }
    if (!body) return;

    hitPos = &body->gameObject();
    if (transform().parent() != &body->transform()) ChangeParent(&body->transform(), true);

    engine::Camera* camera = GameCamera();
    if (!camera) return;
    const engine::Vector3 bodyPosition = body->transform().position();
    const float depth = camera->WorldToScreenPoint(bodyPosition).z;
    if (enemy) {
        if (movePosZ <= 0.0f) movePosZ = depth;
    } else {
        movePosZ = engine::Mathf::Lerp(depth, kObjectDragDepth, 0.1f);
    }
    const engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Vector3 target = camera->ScreenToWorldPoint({pointer.x, pointer.y, movePosZ});
    if (auto* wrist = cobWebStartPos.Get()) {
        const float floor = wrist->transform().position().y - kBelowWrist;
        if (target.y < floor) target.y = floor;
    }
    body->transform().SetPosition(target);
    body->SetVelocity(engine::Vector3::zero());
}

void SilkBehaviour::MouseUpSilkDir() {
    if (_superPower == SuperPower::ElasticWeb) return;
    engine::Camera* camera = MainCamera();
    const engine::Vector3 from = camera ? camera->transform().position() : engine::Vector3::zero();
    const engine::Vector3 away = (transform().position() - from).normalized();
    if (Enemy* enemy = hitTargetEnemy.Get()) {
        if (auto* hips = enemy->hips.Get()) hips->SetVelocity(away * kEnemyThrowSpeed);
        return;
    }
    ICanDrag* drag = DraggableOf(hitTargetTra.Get());
    if (drag && drag->isDraging()) drag->Loosen(away * kObjectThrow);
}
