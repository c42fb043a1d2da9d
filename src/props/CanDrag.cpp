// CanDrag: nets on a hit, the throw, harm while flying, blowing up enemies it strikes and the
// splash in water; see CanDrag.h.
#include "props/CanDrag.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"

SILK_COMPONENT(CanDrag);

namespace {

/// Below this speed (m/s) a crate that nobody holds stops being harmful.
constexpr float kHarmlessSpeed = 0.2f;
/// Speed (m/s) a throw starts with, along the throw, before the throw's force acts.
constexpr float kThrowStartSpeed = 2.0f;
/// Blast a thrown crate gives the enemy it strikes.
constexpr float kDetonateForce = 1000.0f;
/// Seconds the splash (or blood) of a crate dropping into water stays out of its pool.
constexpr float kSplashSeconds = 2.0f;
/// Venom dissolves the crate to this "_DissolveValue" over this many seconds.
constexpr float kDissolveEnd = 0.5f;
constexpr float kDissolveSeconds = 0.5f;

// Shows `net` if it is there and hidden, dressed in the web's material. A web look without a
// picture of its own keeps the net's thread pattern (and its queue), so the net still reads
// as threads rather than a sheet. False when there was nothing to show.
bool ShowNet(engine::SceneObject* net, const std::shared_ptr<const engine::Material>& material) {
    if (!net || net->activeSelf()) return false;
    net->SetActive(true);
    auto* renderer = net->GetComponent<engine::Renderer>();
    if (!material || !renderer) return true;
    std::shared_ptr<const engine::Material> own = renderer->sharedMaterial();
    renderer->SetSharedMaterial(material);
    if (!material->mainTexture() && own && own->mainTexture()) {
        engine::Material* look = renderer->material();
        look->SetMainTexture(own->mainTexture());
        look->SetRenderQueue(own->renderQueue());
    }
    return true;
}

// The enemy a collider belongs to, when it is one the crate may blow up: a living ragdoll part
// (layer "EnemyMaster" with its part component) or an enemy's outer collider or dead body
// (layer "Enemy", with an Enemy on it or above it).
Enemy* StruckEnemy(engine::SceneObject& other) {
    const int layer = other.layer();
    if (layer == engine::LayerMask::NameToLayer("EnemyMaster")) {
        if (auto* part = other.GetComponent<RagdollPartBehaviour>()) return part->enemy.Get();
        return nullptr;
    }
    if (layer == engine::LayerMask::NameToLayer("Enemy"))
        return other.GetComponentInParent<Enemy>();
    return nullptr;
}

// The theme of the level being played, or "" when no level runs. The manager is looked up
// rather than created: a crate in a scene without one is in no level.
std::string RunningTheme() {
    engine::Scene* scene = engine::Scene::Current();
    LevelManager* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    LevelBehaviour* level = levels ? levels->currentLevel.Get() : nullptr;
    return level ? LevelBehaviour::ThemeOf(level->gameObject().name()) : std::string();
}

}  // namespace

void CanDrag::Describe(engine::TypeBuilder<CanDrag>& t) {
    t.Base<DragObjectBase>()
        .Field("net1", &CanDrag::net1)
        .Field("net2", &CanDrag::net2)
        .Field("myRigidbody", &CanDrag::myRigidbody)
        .Field("force", &CanDrag::force);
}

engine::RigidBody* CanDrag::Body() {
    if (!myRigidbody) myRigidbody = GetComponent<engine::RigidBody>();
    return myRigidbody.Get();
}

void CanDrag::BeAttack(SilkBehaviour* silkBehaviour,
                       std::shared_ptr<const engine::Material> material) {
    if (silkBehaviour && silkBehaviour->superPower() == SuperPower::Venom) {
        // Venom eats the crate: it dissolves, then is gone.
        engine::Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>();
        engine::Ref<engine::SceneObject> self = &gameObject();
        engine::Tweens::Float(*this, 0.0f, kDissolveEnd, kDissolveSeconds, [renderer](float value) {
            if (engine::Renderer* r = renderer.Get())
                r->material()->SetFloat("_DissolveValue", value);
        }).OnComplete([self] {
            if (engine::SceneObject* o = self.Get()) o->SetActive(false);
        });
        return;
    }
    if (ShowNet(net1.Get(), material)) return;
    ShowNet(net2.Get(), material);
}

void CanDrag::Loosen(engine::Vector3 addSpeed) {
    if (engine::RigidBody* body = Body()) {
        body->SetUseGravity(true);
        body->SetIsKinematic(false);
        body->SetVelocity(addSpeed.normalized() * kThrowStartSpeed);
        body->AddForce(addSpeed * force);
    }
    SetIsCanAttack(true);
    SetIsDraging(false);
}

void CanDrag::Update() {
    if (isDraging()) return;
    engine::RigidBody* body = Body();
    if (body && body->velocity().magnitude() < kHarmlessSpeed) SetIsCanAttack(false);
}

void CanDrag::OnCollisionEnter(const engine::Collision& collision) {
    if (!isCanAttack() || !collision.gameObject) return;
    Enemy* enemy = StruckEnemy(*collision.gameObject);
    if (!enemy || enemy->isBoss) return;
    enemy->Detonate(kDetonateForce, transform().position());
}

void CanDrag::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().layer() != engine::LayerMask::NameToLayer("Water")) return;
    GameManager::KelInstance()->PlayerAudio(SoundName::FallIntoWater);
    const ObjectPoolName effect = RunningTheme() == "Hell" ? ObjectPoolName::BloodEffect
                                                           : ObjectPoolName::FallIntoWaterEffect;
    ObjectPoolManager::KelInstance()->Spawn(effect, transform().position(), kSplashSeconds);
}
