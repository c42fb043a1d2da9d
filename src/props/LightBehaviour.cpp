// LightBehaviour: the falling lamp; see LightBehaviour.h.
#include "props/LightBehaviour.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "persistence/SoundName.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/SilkBehaviour.h"
#include "props/ICanBeDetonate.h"

// Turns a web hit on the hanging lamp into a fall and then a single burst. TriggerProp frees the
// body and makes the box collider a trigger, so the landing arrives in OnTriggerEnter, which calls
// Burst. Two inherited flags keep the order: isTrigger stops a second web from starting the fall
// again, and attack arms the burst, set by the base TriggerProp and cleared by Burst.
SILK_COMPONENT(LightBehaviour);

namespace {

/// Seconds the fireball lasts, and the delays of the two slow motions.
constexpr float kFireballSeconds = 2.0f;
constexpr float kFirstHitStop = 0.2f;
constexpr float kSecondHitStop = 0.5f;

}  // namespace

void LightBehaviour::Describe(engine::TypeBuilder<LightBehaviour>& t) {
    t.Base<PropBase>()
        .Field("myRigidbody", &LightBehaviour::myRigidbody)
        .Field("lightGa", &LightBehaviour::lightGa)
        .Field("debrisGa", &LightBehaviour::debrisGa)
        .Field("debrisList", &LightBehaviour::debrisList);
}

// The debris stays hidden from the start, so only the intact lamp shows until Burst swaps the two.
void LightBehaviour::Awake() {
    if (engine::SceneObject* debris = debrisGa.Get()) debris->SetActive(false);
}

void LightBehaviour::Init() {
    ShowFirstUseHint(SaveKeys::LightProp, " ", 0.96f);
}

void LightBehaviour::TriggerProp(SilkBehaviour* shot) {
    if (isTrigger) return;
    if (shot) shot->NoSpining(false);
    SaveKeys::LightProp.Write(true);
    HideHint();
    // This sets attack, without which OnTriggerEnter ignores the ground; it also keeps the shot in
    // silk, which Burst needs later.
    PropBase::TriggerProp(shot);
    if (engine::RigidBody* body = myRigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->WakeUp();
    }
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
}

void LightBehaviour::OnTriggerEnter(engine::Collider& other) {
    // Contacts on other layers leave the lamp falling and still armed.
    if (!attack || other.gameObject().layer() != engine::LayerMask::NameToLayer("Groud")) return;
    Burst();
}

void LightBehaviour::Burst() {
    HitStopAfter(kFirstHitStop);
    // Disarmed at once, so touching a second ground collider cannot burst the lamp again.
    attack = false;
    broken_ = true;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (engine::RigidBody* body = myRigidbody.Get()) {
        // The fall speed is cleared while the body is still dynamic; making it kinematic then
        // holds the lamp at the burst point.
        body->SetVelocity(engine::Vector3::zero());
        body->SetIsKinematic(true);
    }
    const engine::Vector3 at = transform().position();
    // Each enemy and each breakable thing is blown up once, however many of its colliders are
    // in reach. A dead enemy has only its limp parts left to find it by.
    std::vector<const void*> blown;
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, kBlastRadius)) {
        engine::SceneObject& o = c->gameObject();
        auto* part = o.GetComponent<RagdollPartBehaviour>();
        ICanBeDetonate* target = nullptr;
        float force = kOtherForce;
        // A ragdoll part names its enemy directly, while any other collider looks for one on
        // itself and its parents. If neither gives an enemy, the collider is treated as a possible
        // breakable thing.
        if (Enemy* enemy = part ? part->enemy.Get() : o.GetComponentInParent<Enemy>()) {
            // A controlled enemy is passed over completely: it gets neither the enemy force nor
            // the lighter one.
            if (enemy->beingControlled) continue;
            target = enemy;
            force = kEnemyForce;
        } else {
            target = o.GetComponentInParent<ICanBeDetonate>();
        }
        // Enemies and breakables are both compared as ICanBeDetonate pointers, so one list serves
        // both. If three colliders lead to one enemy, the first detonates it with 50000 and the
        // other two are skipped here.
        if (!target || std::find(blown.begin(), blown.end(), target) != blown.end()) continue;
        blown.push_back(target);
        target->Detonate(force, at);
    }
    if (GameManager* game = GameManager::KelInstance()) game->PlayerAudio(SoundName::Explode);
    if (engine::SceneObject* intact = lightGa.Get()) intact->SetActive(false);
    // The debris is switched on before the loop below pushes its pieces.
    if (engine::SceneObject* debris = debrisGa.Get()) debris->SetActive(true);
    if (SilkBehaviour* shot = silk.Get()) shot->gameObject().SetActive(false);
    if (ObjectPoolManager* pools = ObjectPoolManager::KelInstance())
        pools->Spawn(ObjectPoolName::ExplosionEffect, at, kFireballSeconds);
    // Both slow motions are requested within this one call, so their delays of 0.2 s and 0.5 s
    // each count from the burst, not one from the end of the other.
    HitStopAfter(kSecondHitStop);
    for (const engine::Ref<engine::RigidBody>& ref : debrisList) {
        if (engine::RigidBody* piece = ref.Get())
            piece->AddExplosionForce(kDebrisForce, at, kBlastRadius);
    }
}
