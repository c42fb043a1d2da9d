// RagdollPartBehaviour: the sticky timer, the glue net, thrown bodies dying on the ground, the
// splash in water, the elastic pull-together and the pin to a wall; see RagdollPartBehaviour.h.
//
// The pin to a wall starts here: a part of a flung enemy (thrown by the heroine and let go, or
// sent flying by a body hit) that strikes a collider on "Wall" tells its enemy (Enemy::OnWall),
// which then decides whether it sticks there.
//
// The glue net is the resource "Constraint": a kinematic body with a joint, and the children
// "NormalNet" and "HeadNet". The joint ties this part's body to the net, the net is parented to
// the surface, so the part stays where it landed (and rides along with a moving wall).
#include "enemies/RagdollPartBehaviour.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "player/SilkBehaviour.h"
#include "props/ICanBeDetonate.h"

SILK_COMPONENT(RagdollPartBehaviour);

namespace {

using engine::Vector3;

/// The glue net sits this far off the surface, along its normal, so it does not flicker in it.
constexpr float kNetLift = 0.05f;
/// The glue net grows in over this long.
constexpr float kNetGrowSeconds = 0.3f;
/// Seconds the splash, blood and pull effects stay out of their pools.
constexpr float kEffectSeconds = 2.0f;

// The theme of the level being played, or "" when no level runs. The manager is looked up,
// not created: a part in a scene without one is in no level.
std::string RunningTheme() {
    engine::Scene* scene = engine::Scene::Current();
    LevelManager* levels = scene ? scene->FindObjectOfType<LevelManager>() : nullptr;
    LevelBehaviour* level = levels ? levels->currentLevel.Get() : nullptr;
    return level ? LevelBehaviour::ThemeOf(level->gameObject().name()) : std::string();
}

bool OnLayer(const engine::SceneObject& o, const char* layer) {
    return o.layer() == engine::LayerMask::NameToLayer(layer);
}

// Kills an ordinary enemy at once, hit points or not (a boss shrugs it off).
void Kill(Enemy& enemy) {
    if (enemy.isBoss || !enemy.living) return;
    enemy.HeZero();
    enemy.Die();
}

// Dresses the glue net in the web's look. The net keeps its own "Net" material (threads that a
// burn can eat away) and takes the web's colour, so a red web leaves red glue.
void DressNet(engine::SceneObject& net, const std::shared_ptr<const engine::Material>& web) {
    if (!web || !web->HasProperty("_Color")) return;
    for (engine::Renderer* r : net.GetComponentsInChildren<engine::Renderer>(true)) {
        if (engine::Material* m = r->material()) m->SetColor("_Color", web->GetColor("_Color"));
    }
}

// Counts down the sticky time of `self`; a held enemy keeps its parts sticky until let go.
engine::Routine StickyCountdown(engine::Ref<RagdollPartBehaviour> self) {
    do {
        co_await engine::WaitForSeconds(RagdollPartBehaviour::kStickySeconds);
        if (!self || !self->IsFixedPosition()) co_return;
    } while (self->enemy && self->enemy->beingControlled);
    self->_isFixedPosition = false;
    if (self->onFixedPositionEvent) self->onFixedPositionEvent(&self->gameObject(), nullptr);
}

}  // namespace

void RagdollPartBehaviour::Describe(engine::TypeBuilder<RagdollPartBehaviour>& t) {
    t.Field("enemy", &RagdollPartBehaviour::enemy)
        .Field("ragdoll", &RagdollPartBehaviour::ragdoll)
        .Field("partNet", &RagdollPartBehaviour::partNet)
        .Field("partNetParent", &RagdollPartBehaviour::partNetParent);
}

void RagdollPartBehaviour::Set(Enemy* _enemy, engine::ActiveRagdoll* _ragdoll) {
    enemy = _enemy;
    ragdoll = _ragdoll;
}

void RagdollPartBehaviour::SetIsFixedPosition(bool value) {
    _isFixedPosition = value;
    SetFiexdFalseDelay();
}

void RagdollPartBehaviour::SetFiexdFalseDelay() {
    if (stickyTimer_) StopRoutine(stickyTimer_);
    stickyTimer_ = {};
    // A part on its way out (a venom shot strips the parts of their behaviour) counts nothing.
    if (isActiveAndEnabled() && !isPendingDestroy() && !gameObject().isPendingDestroy())
        stickyTimer_ = StartRoutine(StickyCountdown(this));
}

void RagdollPartBehaviour::Awake() {
    if (engine::SceneObject* net = partNet.Get()) net->SetActive(false);
}

void RagdollPartBehaviour::OnCollisionEnter(const engine::Collision& collision) {
    Enemy* owner = enemy.Get();
    engine::SceneObject* other = collision.gameObject;
    // Only once let go: an enemy dragged along a wall by the finger stays in hand.
    if (owner && other && !owner->isOnWall && !owner->beingControlled && OnLayer(*other, "Wall")) {
        const engine::Animator* animator = owner->myAnimator.Get();
        const bool flying = animator && animator->currentStateName() == "FlyOut";
        if (owner->isCollisionOtherDie || flying) owner->OnWall(collision, other);
    }
    OnCollisionStay(collision);
}

void RagdollPartBehaviour::OnCollisionStay(const engine::Collision& collision) {
    Enemy* owner = enemy.Get();
    engine::SceneObject* other = collision.gameObject;
    if (!owner || !other) return;

    // Pull-together: an enemy drawn by an elastic web sticks to the dying body it runs into.
    if (owner->isGeneratePullEffect && OnLayer(*other, "DieEnemyMaster")) {
        auto* otherPart = other->GetComponent<RagdollPartBehaviour>();
        Enemy* otherEnemy = otherPart ? otherPart->enemy.Get() : nullptr;
        if (otherEnemy && otherEnemy != owner) {
            const Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point
                                                            : transform().position();
            ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::PullEffect, at, kEffectSeconds);
            owner->isGeneratePullEffect = false;
            if (engine::ActiveRagdoll* r = owner->ragdoll.Get())
                r->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
            engine::RigidBody* ownHips = owner->hips.Get();
            engine::RigidBody* otherHips = otherEnemy->hips.Get();
            if (ownHips) {
                ownHips->SetVelocity(Vector3::zero());
                ownHips->SetAngularVelocity(Vector3::zero());
            }
            if (ownHips && otherHips) {
                otherHips->transform().SetParent(&ownHips->transform());
                if (!ownHips->isKinematic()) otherHips->SetIsKinematic(true);
            }
        }
    }

    if (_isFixedPosition && (OnLayer(*other, "Groud") || OnLayer(*other, "Wall"))) Glue(collision);

    // A thrown body dies where it lands.
    if (!owner->isBoss && !owner->beingControlled && owner->isCollisionOtherDie &&
        OnLayer(*other, "Groud"))
        Kill(*owner);
}

void RagdollPartBehaviour::Glue(const engine::Collision& collision) {
    Enemy* owner = enemy.Get();
    engine::SceneObject* other = collision.gameObject;
    if (!owner || !other) return;
    const bool isChest = gameObject().name() == "spine.002";

    // Landing on something that blows up is no place to glue; a chest there is done for.
    const bool detonates =
        other->GetComponent<ICanBeDetonate>() ||
        (collision.rigidbody && collision.rigidbody->gameObject().GetComponent<ICanBeDetonate>());
    if (detonates) {
        if (isChest) Kill(*owner);
        return;
    }

    if (!partNetParent) partNetParent = other;
    const Vector3 normal =
        collision.contactCount() > 0 ? collision.GetContact(0).normal : Vector3::up();
    const Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();

    engine::SceneObject* net = nullptr;
    if (auto constraint = engine::Template::Load("Constraint")) {
        net = constraint->Instantiate(&owner->transform());
    }
    if (net) {
        net->transform().SetPosition(point + normal * kNetLift);
        net->transform().SetRotation(engine::Quaternion::FromToRotation(Vector3::up(), normal));
        owner->stickNets.push_back(net);
        if (const SilkBehaviour* silk = owner->silkBehaviour.Get())
            DressNet(*net, silk->nowMaterial);
        const bool onHead = Enemy::KindOf(gameObject().name()) == Enemy::PartKind::Face;
        engine::Transform& t = net->transform();
        if (engine::Transform* head = t.Find("HeadNet")) head->gameObject().SetActive(onHead);
        if (engine::Transform* normalNet = t.Find("NormalNet"))
            normalNet->gameObject().SetActive(!onHead);
        if (auto* joint = net->GetComponent<engine::Joint>())
            joint->connectedBody = GetComponent<engine::RigidBody>();
        t.SetLocalScale(Vector3::zero());
        engine::Ref<engine::SceneObject> netRef = net;
        engine::Ref<engine::SceneObject> surface = partNetParent;
        engine::Tweens::Scale(t, 1.0f, kNetGrowSeconds).OnComplete([netRef, surface] {
            engine::SceneObject* n = netRef.Get();
            engine::SceneObject* s = surface.Get();
            if (n && s) n->transform().SetParent(&s->transform());
        });
    }
    GameManager::KelInstance()->PlayerAudio(SoundName::WebStrike);

    _isFixedPosition = false;
    SetFiexdFalseDelay();

    if (isChest && OnLayer(*other, "Wall")) Kill(*owner);

    if (!owner->living) return;
    engine::Ref<Enemy> self = owner;
    engine::Ref<engine::SceneObject> netRef = net;
    DelayExtend::NewDelay(this, kGlueSeconds, [self, netRef] {
        Enemy* e = self.Get();
        if (!e || !netRef) return;
        auto it = std::find(e->stickNets.begin(), e->stickNets.end(), netRef);
        if (it == e->stickNets.end()) return;
        e->stickNets.erase(it);
        engine::Scene::Destroy(netRef.Get());
        e->StandUp();
    });
    if (onFixedPositionEvent) onFixedPositionEvent(&gameObject(), net);
}

void RagdollPartBehaviour::OnTriggerEnter(engine::Collider& other) {
    Enemy* owner = enemy.Get();
    if (!owner || owner->hasShowFallIntoWaterEffect || !OnLayer(other.gameObject(), "Water"))
        return;
    owner->hasShowFallIntoWaterEffect = true;
    GameManager::KelInstance()->PlayerAudio(SoundName::FallIntoWater);
    const ObjectPoolName effect = RunningTheme() == "Hell" ? ObjectPoolName::BloodEffect
                                                           : ObjectPoolName::FallIntoWaterEffect;
    ObjectPoolManager::KelInstance()->Spawn(effect, transform().position(), kEffectSeconds);
}
