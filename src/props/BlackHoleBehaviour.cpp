// BlackHoleBehaviour: the caged black hole; see BlackHoleBehaviour.h.
#include "props/BlackHoleBehaviour.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "enemies/EnemyFaceControl.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "persistence/VibratorManager.h"
#include "platform/content/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

// Pulls nearby enemies into a hole once the prop is triggered. TriggerProp opens the effect and at
// once records in captured_ the enemies within reach. After kSwallowDelay each one still present
// goes to Swallow, which makes it limp, pins its root by the hole and pulls its hips in. A last
// timer on each enemy kills it if need be and removes it from view. The hole's position is fixed
// at the trigger and used for both the search and the pull.
SILK_COMPONENT(BlackHoleBehaviour);

namespace {

/// The enemy a collider belongs to: a ragdoll part's enemy, or the enemy above it.
Enemy* EnemyOf(engine::Collider& c) {
    // A ragdoll part's own link decides, even when it is empty; the search up the parents is only
    // for colliders without that component.
    if (auto* part = c.gameObject().GetComponent<RagdollPartBehaviour>()) return part->enemy.Get();
    return c.gameObject().GetComponentInParent<Enemy>();
}

}  // namespace

void BlackHoleBehaviour::Describe(engine::TypeBuilder<BlackHoleBehaviour>& t) {
    t.Base<PropBase>()
        .Field("effect", &BlackHoleBehaviour::effect)
        .Field("onTrigger", &BlackHoleBehaviour::onTrigger)
        .Field("isShowEffect", &BlackHoleBehaviour::isShowEffect);
}

void BlackHoleBehaviour::Awake() {
    if (engine::SceneObject* hole = effect.Get()) hole->SetActive(false);
}

void BlackHoleBehaviour::TriggerProp(SilkBehaviour* shot) {
    // Once isTrigger is set, further shots change nothing: no second capture and no second pull.
    if (isTrigger) return;
    onTrigger.Invoke();
    HideHint();
    PropBase::TriggerProp(shot);
    engine::SceneObject* hole = effect.Get();
    if (isShowEffect && hole) {
        hole->SetActive(true);
        DelayExtend::NewDelay(this, kOpenSeconds, [ref = engine::Ref<engine::SceneObject>(hole)] {
            if (engine::SceneObject* h = ref.Get()) h->SetActive(false);
        });
    }
    SaveKeys::BlackHoleProp.Write(true);
    VibratorManager::Trigger(2);
    // The effect marks the centre even when isShowEffect keeps it hidden; without an effect the
    // prop's own position serves.
    const engine::Vector3 at = hole ? hole->transform().position() : transform().position();
    // What is there now is taken; whoever comes later is spared.
    captured_.clear();
    const int enemies = static_cast<int>(engine::LayerMask::GetMask({"Enemy", "EnemyMaster"}));
    for (engine::Collider* c : engine::Physics::OverlapSphere(at, kCaptureRadius, enemies)) {
        Enemy* enemy = EnemyOf(*c);
        if (!enemy) continue;
        const engine::Ref<Enemy> ref(enemy);
        // One enemy can be found through several colliders. If six of its parts overlap the sphere
        // it is still stored once; otherwise Swallow would run six times and add the pull six
        // times over.
        if (std::find(captured_.begin(), captured_.end(), ref) == captured_.end())
            captured_.push_back(ref);
    }
    // The position is captured by value, so the pull aims at the spot where the hole opened. An
    // enemy that disappears during the wait is skipped through its empty Ref.
    DelayExtend::NewDelay(this, kSwallowDelay, [this, at] {
        for (const engine::Ref<Enemy>& ref : captured_) {
            if (Enemy* enemy = ref.Get()) Swallow(*enemy, at);
        }
    });
}

void BlackHoleBehaviour::Swallow(Enemy& enemy, const engine::Vector3& hole) {
    if (engine::ActiveRagdoll* puppet = enemy.ragdoll.Get()) {
        puppet->SetLayer(engine::LayerMask::NameToLayer("Swallowed"));
        puppet->state = engine::RagdollState::Dead;
        puppet->mappingWeight = 1.0f;
    }
    if (EnemyFaceControl* face = enemy.enemyFaceControl.Get()) face->ChangeFace(1);
    enemy.isCanMove = false;
    enemy.isCollisionOtherDie = true;
    // The root is taken out of the simulation so that neither gravity nor contacts move it from
    // the hole. It sits one unit below the centre: for a hole at height 5 the root goes to height
    // 4.
    if (engine::RigidBody* root = enemy.myRigidbody.Get()) {
        root->SetUseGravity(false);
        root->SetIsKinematic(true);
        root->transform().SetPosition(hole - engine::Vector3::up());
    }
    if (engine::RigidBody* hips = enemy.hips.Get()) {
        const engine::SceneObject* aim = enemy.hintPos.Get();
        // The pull is measured from hintPos when the enemy has one, though the force itself acts
        // on the hips.
        const engine::Vector3 from =
            aim ? aim->transform().position() : hips->transform().position();
        // The offset is not normalised, so the force grows with distance: from 2 units away it is
        // 2 * kPull, from half a unit 0.5 * kPull.
        hips->AddForce((hole - from) * kPull);
    }
    DelayExtend::NewDelay(&enemy, kVanishDelay, [ref = engine::Ref<Enemy>(&enemy)] {
        Enemy* e = ref.Get();
        if (!e) return;
        // The enemy may have died during the pull, so Die is called only if it still lives.
        if (e->living) e->Die();
        // Gone into the hole, however it died on the way.
        e->gameObject().SetActive(false);
    });
}
