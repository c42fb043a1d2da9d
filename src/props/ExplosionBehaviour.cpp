// ExplosionBehaviour: the bang, the shake, the fireball and the blast; see ExplosionBehaviour.h.
#include "props/ExplosionBehaviour.h"

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/TimeManager.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/fx/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/ICanBeDetonate.h"

SILK_COMPONENT(ExplosionBehaviour);

namespace {

/// The hit-stop of a bang: time at this rate for this long.
constexpr float kPauseRate = 0.1f;
constexpr float kPauseSeconds = 0.2f;
/// The camera's shake: seconds, strength in degrees, shakes a second.
constexpr float kShakeSeconds = 0.6f;
constexpr float kShakeStrength = 3.0f;
constexpr int kShakeVibrato = 5;
constexpr const char* kShakeId = "ExplosionTakeCameraTween";
/// Seconds the fireball stays out of its pool.
constexpr float kEffectSeconds = 2.0f;
/// The small fireball's smoke is halved too.
constexpr float kSmallEffect = 0.7f;
/// The warning mark's pulse: to this many times its size and back, each way in this long.
constexpr float kMarkPulse = 1.2f;
constexpr float kMarkPulseSeconds = 0.2f;
constexpr const char* kMarkTweenId = "exclamationPointTween";
/// A flying bomb's velocity is its flight vector over this.
constexpr float kFlightDivisor = 3.0f;
/// A knocked-back bomb is pushed back along its flight vector this hard.
constexpr float kParryForce = 50.0f;
/// Seconds the web's spark stays where a web met the bomb.
constexpr float kSilkEffectSeconds = 2.0f;

bool OnLayer(const engine::SceneObject* o, const char* layer) {
    return o && o->layer() == engine::LayerMask::NameToLayer(layer);
}

}  // namespace

void ExplosionBehaviour::Describe(engine::TypeBuilder<ExplosionBehaviour>& t) {
    t.Base<ThrowingThingsBase>()
        .Field("redius", &ExplosionBehaviour::redius)
        .Field("explosionRigibody", &ExplosionBehaviour::explosionRigibody)
        .Field("exclamationPoint", &ExplosionBehaviour::exclamationPoint)
        .Field("attackPlaye", &ExplosionBehaviour::attackPlaye)
        .Field("isCanMove", &ExplosionBehaviour::isCanMove)
        .Field("dir", &ExplosionBehaviour::dir)
        .Field("effectScale", &ExplosionBehaviour::effectScale)
        .Field("magnitudeOfForce", &ExplosionBehaviour::magnitudeOfForce)
        .Operation("_Hit", &ExplosionBehaviour::Hit)
        .Operation("_Boom", &ExplosionBehaviour::Boom);
}

engine::RigidBody* ExplosionBehaviour::Body() const {
    if (engine::RigidBody* body = explosionRigibody.Get()) return body;
    return gameObject().GetComponent<engine::RigidBody>();
}

void ExplosionBehaviour::Start() {
    engine::SceneObject* mark = exclamationPoint.Get();
    if (!mark) return;
    mark->SetActive(true);
    // The tween is bound to the mark, so it goes with the bomb.
    const float x = mark->transform().localScale().x;
    mark->transform().SetLocalScale(engine::Vector3::one() * x);
    engine::Tweens::Scale(mark->transform(), x * kMarkPulse, kMarkPulseSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetId(kMarkTweenId);
}

void ExplosionBehaviour::Update() {
    if (!isCanMove) return;
    if (engine::RigidBody* body = Body()) {
        body->SetIsKinematic(false);
        body->SetVelocity(dir / kFlightDivisor);
    }
}

void ExplosionBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    Meet(collision.gameObject);
}

void ExplosionBehaviour::OnTriggerEnter(engine::Collider& other) {
    Meet(&other.gameObject());
}

void ExplosionBehaviour::Meet(engine::SceneObject* other) {
    if (!attackPlaye || !other || !isCanMove) return;
    if (OnLayer(other, "Silk")) {
        SilkBehaviour* shot = other->GetComponentInParent<SilkBehaviour>();
        if (!shot) return;
        VibratorManager::Trigger(1);
        isCanMove = false;
        const engine::Vector3 at = shot->transform().position();
        shot->Conceal();
        VibratorManager::Trigger(1);
        if (ObjectPoolManager* pools = ObjectPoolManager::KelInstance())
            pools->Spawn(ObjectPoolName::SilkEffect, at, kSilkEffectSeconds);
        BeParry();
    } else if (OnLayer(other, "Player")) {
        VibratorManager::Trigger(1);
        isCanMove = false;
        Hit();
        EventManager::Broadcast<int>(EventID::PlayerReduceHp, kPlayerDamage);
    }
}

void ExplosionBehaviour::BeParry() {
    isCanMove = false;
    const engine::Vector3 force = -dir * kParryForce;
    attackPlaye = false;
    dir = engine::Vector3::zero();
    if (engine::RigidBody* body = Body()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->SetUseGravity(true);
        body->AddForce(force);
    }
    Boom();
}

void ExplosionBehaviour::Boom() {
    if (auto* sphere = gameObject().GetComponent<engine::SphereCollider>())
        sphere->SetEnabled(true);
    if (engine::SceneObject* mark = exclamationPoint.Get()) mark->SetActive(false);
    if (engine::RigidBody* body = Body()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
    }
    // One pending fuse per bomb: a second Boom replaces the first and the wait starts again.
    engine::Ref<ExplosionBehaviour> self(this);
    DelayExtend::Delay(this, kFuseSeconds, [self] {
        if (ExplosionBehaviour* bomb = self.Get()) bomb->Hit();
    });
}

engine::Vector3 ExplosionBehaviour::BlastCentre() const {
    if (const engine::RigidBody* body = explosionRigibody.Get())
        return body->transform().position();
    return transform().position();
}

void ExplosionBehaviour::Hit() {
    for (auto* trail : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->SetEnabled(false);

    GameManager* game = GameManager::KelInstance();
    if (game) game->PlayerAudio(SoundName::Explode);
    if (TimeManager* time = TimeManager::KelInstance())
        time->TimePauseAndStart(kPauseRate, kPauseSeconds, 0.0f);

    // One shake at a time: a second bang finishes the first one's and starts its own.
    engine::TweenManager::Get().Kill(kShakeId, true);
    if (engine::Camera* camera = game ? game->camera.Get() : nullptr) {
        engine::Tweens::ShakeRotation(camera->transform(), kShakeSeconds, kShakeStrength,
                                      kShakeVibrato)
            .SetId(kShakeId);
    }
    VibratorManager::Trigger(4);

    const engine::Vector3 centre = BlastCentre();
    if (ObjectPoolManager* pools = ObjectPoolManager::KelInstance()) {
        if (engine::SceneObject* effect =
                pools->Spawn(ObjectPoolName::ExplosionEffect, centre, kEffectSeconds)) {
            effect->transform().SetLocalScale(effectScale);
            if (effectScale == engine::Vector3::one() * kSmallEffect) {
                if (engine::Transform* smoke = effect->transform().Find("TallExplosionFire/Smoke"))
                    smoke->SetLocalScale(engine::Vector3::one() * 0.5f);
            }
        }
    }

    // The bomb's look goes: its first child, or the bomb itself when it has none.
    const std::vector<engine::Transform*> children = transform().children();
    if (!children.empty()) {
        children.front()->gameObject().SetActive(false);
    }
    Blast();
    if (children.empty()) gameObject().SetActive(false);
}

void ExplosionBehaviour::Blast() {
    const engine::Vector3 centre = BlastCentre();
    const engine::Vector3 from = transform().position();
    const int livingParts = engine::LayerMask::NameToLayer("EnemyMaster");
    const float force = static_cast<float>(magnitudeOfForce);
    // Detonating moves bodies and may destroy objects: collect first, then act, and act on each
    // object once even when several of its colliders are in reach.
    std::vector<engine::Ref<engine::SceneObject>> reached;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, redius)) {
        engine::SceneObject& o = collider->gameObject();
        if (o.layer() == livingParts || o.GetComponent<RagdollPartBehaviour>()) continue;
        reached.emplace_back(&o);
    }
    std::vector<const void*> done;
    for (const engine::Ref<engine::SceneObject>& ref : reached) {
        engine::SceneObject* o = ref.Get();
        if (!o || !o->activeInHierarchy()) continue;
        Enemy* enemy = o->GetComponentInParent<Enemy>();
        ICanBeDetonate* target = nullptr;
        float push = force;
        if (!enemy || enemy->beingControlled) {
            target = o->GetComponentInParent<ICanBeDetonate>();
        } else if (enemy->living) {
            target = enemy;
            push = force * kEnemyForceScale;
        }
        if (!target) continue;
        const void* key = target;
        bool seen = false;
        for (const void* d : done) seen = seen || d == key;
        if (seen) continue;
        done.push_back(key);
        target->Detonate(push, from);
    }
}
