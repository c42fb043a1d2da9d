// SuperPower_ElasticWeb: pairing, recording targets, the pull and letting go; see
// SuperPower_ElasticWeb.h.
#include "powers/SuperPower_ElasticWeb.h"

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/DelayExtend.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/CreatMesh.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "props/ICanDrag.h"

// Pulls the targets of two paired shots towards each other. Each shot has its own instance, and
// Net2 leads to the other shot. A hit goes through Record, which keeps the target as attackEnemy1
// and hands it to the partner as attackEnemy2_; that hand-over runs Pull on the partner. For a
// pull, Net2 must be set on both shots: on the one that hit, to deliver the target, and on the
// receiver, to check that its partner has hit too. Update lets the shot go when its target is lost
// or the strand gets too long.
SILK_COMPONENT(SuperPower_ElasticWeb);

using engine::Vector3;

void SuperPower_ElasticWeb::Describe(engine::TypeBuilder<SuperPower_ElasticWeb>& t) {
    t.Base<SuperPowerBase>()
        .Field("Net2", &SuperPower_ElasticWeb::Net2)
        .Field("isCanTriggerPull", &SuperPower_ElasticWeb::isCanTriggerPull)
        .Field("attackEnemy1", &SuperPower_ElasticWeb::attackEnemy1)
        .Field("strandMaterial", &SuperPower_ElasticWeb::strandMaterial);
}

// Shots come from a pool, so the pair, both targets and the pull flag are cleared of what the last
// use left.
void SuperPower_ElasticWeb::OnSpawn(SilkBehaviour* silk) {
    SuperPowerBase::OnSpawn(silk);
    // The ball and the strand stay: the strand is the power. The web skin stays too.
    SetIsClearNetSKin(false);
    Net2 = nullptr;
    attackEnemy1 = nullptr;
    attackEnemy2_ = nullptr;
    isCanTriggerPull = false;
    // Without an authored material the strand keeps the one it has.
    if (!silk || !strandMaterial) return;
    if (CreatMesh* strand = silk->silking.Get()) {
        if (auto* r = strand->gameObject().GetComponent<engine::MeshRenderer>())
            r->SetSharedMaterial(strandMaterial);
    }
}

// Goes from the paired shot to its power attachment and then to this component there. Gives null
// when a link is missing or the other shot carries a different power.
SuperPower_ElasticWeb* SuperPower_ElasticWeb::Partner() const {
    SilkBehaviour* other = Net2.Get();
    engine::SceneObject* attachment = other ? other->prop.Get() : nullptr;
    return attachment ? attachment->GetComponent<SuperPower_ElasticWeb>() : nullptr;
}

void SuperPower_ElasticWeb::OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                                        engine::SceneObject*& attackPart) {
    SuperPowerBase::OnAttackEnemy_SilkBehaviour(attackedEnemy, attackPart);
    if (attackedEnemy) Record(&attackedEnemy->gameObject());
}

bool SuperPower_ElasticWeb::OnAttackEnemy_Enemy(Enemy* attackedEnemy) {
    SuperPowerBase::OnAttackEnemy_Enemy(attackedEnemy);
    if (attackedEnemy) Record(&attackedEnemy->gameObject());
    // The strand does the reacting: no ordinary hit reaction.
    return false;
}

void SuperPower_ElasticWeb::OnAttackGroundOrWall(engine::SceneObject* other) {
    Record(other);
}

void SuperPower_ElasticWeb::OnAttackProp(engine::SceneObject* /*other*/) {
    // A prop is not recorded as a target, so no pull comes of it; the paired shot, if there is
    // one, is let go instead.
    if (SilkBehaviour* other = Net2.Get()) other->NoSpining(true);
}

bool SuperPower_ElasticWeb::OnDestroyNet_PlayerControl() {
    // The first shot stays in hand until the second one is paired with it.
    return static_cast<bool>(Net2);
}

void SuperPower_ElasticWeb::Record(engine::SceneObject* target) {
    // Set before the partner is told, because the partner's Pull runs inside that call and reads
    // this flag.
    isCanTriggerPull = true;
    attackEnemy1 = target;
    if (SuperPower_ElasticWeb* partner = Partner()) partner->SetAttackEnemy2(target);
}

void SuperPower_ElasticWeb::SetAttackEnemy2(engine::SceneObject* value) {
    attackEnemy2_ = value;
    Pull();
}

namespace {

// Looks only on the object itself, so Record is given the enemy's own object. Ground, walls and
// null give null.
Enemy* EnemyOf(engine::SceneObject* target) {
    return target ? target->GetComponent<Enemy>() : nullptr;
}

/// Where a target is pulled from: a pulled enemy's hips, else the ball of the shot stuck to it.
Vector3 AnchorOf(engine::SceneObject* target, SilkBehaviour* shot) {
    if (Enemy* enemy = EnemyOf(target)) {
        if (engine::RigidBody* hips = enemy->hips.Get()) return hips->transform().position();
    }
    // With no hips and no shot to measure from, the world origin stands in.
    if (!shot) return Vector3::zero();
    if (engine::SceneObject* ball = shot->silk.Get()) return ball->transform().position();
    return shot->transform().position();
}

void DestroyStickNets(Enemy& enemy) {
    // Nets already destroyed read as null and are skipped; the list is then emptied so that no
    // dead references stay behind.
    for (const engine::Ref<engine::SceneObject>& net : enemy.stickNets) {
        if (engine::SceneObject* o = net.Get()) engine::Scene::Destroy(o);
    }
    enemy.stickNets.clear();
}

void Limp(Enemy& enemy) {
    if (engine::ActiveRagdoll* puppet = enemy.ragdoll.Get())
        puppet->state = engine::RagdollState::Dead;
}

void Tug(engine::SceneObject* target, const Vector3& force) {
    // Only something marked ICanDrag, on itself or a parent, is moved, so a target without the
    // marker acts as a fixed anchor.
    if (!target || !target->GetComponentInParent<ICanDrag>()) return;
    if (auto* body = target->GetComponentInParent<engine::RigidBody>()) body->AddForce(force);
}

}  // namespace

void SuperPower_ElasticWeb::Pull() {
    engine::SceneObject* t1 = attackEnemy1.Get();
    engine::SceneObject* t2 = attackEnemy2_.Get();
    SuperPower_ElasticWeb* partner = Partner();
    // Both targets must be known and different, and both shots must have hit; otherwise one of the
    // cases below applies.
    if (t1 && t2 && isCanTriggerPull && partner && partner->isCanTriggerPull && t1 != t2) {
        const Vector3 p1 = AnchorOf(t1, silkBehaviour());
        // The second target is held by the paired shot, so that shot's ball is its fallback
        // anchor.
        const Vector3 p2 = AnchorOf(t2, Net2.Get());
        // Normalized, so the force does not grow with distance. With p1 at x = 0 and p2 at x = 4,
        // f points to -x: target 1 gets -f, towards +x, and target 2 gets f, towards -x, so they
        // meet.
        const Vector3 f = (p1 - p2).normalized() * kPullForce;
        if (Enemy* e1 = EnemyOf(t1)) {
            Yank(*e1, -f);
        } else {
            Tug(t1, -f / kDragShare);
        }
        if (Enemy* e2 = EnemyOf(t2)) {
            Yank(*e2, f);
        } else {
            Tug(t2, f / kDragShare);
        }
        return;
    }
    // Both shots on one enemy leave no direction to pull in, so it is killed and thrown upwards. A
    // shared target that is no enemy falls through to Release.
    if (t1 && t1 == t2) {
        if (Enemy* e = EnemyOf(t1)) {
            DestroyStickNets(*e);
            e->Die();
            Limp(*e);
            if (engine::RigidBody* hips = e->hips.Get())
                hips->AddForce(Vector3::up() * kFlingForce);
            return;
        }
    }
    Release();
}

// Frees the enemy of its nets, kills it and makes it limp before the force is applied to its hips.
void SuperPower_ElasticWeb::Yank(Enemy& enemy, const Vector3& force) {
    DestroyStickNets(enemy);
    // Once thrown, the hips glue to the first ground or wall they meet.
    engine::Ref<Enemy> pulled(&enemy);
    DelayExtend::NewDelay(this, kFixDelay, [pulled] {
        // The enemy or its hips may be gone when the delay ends, so each step is checked again.
        Enemy* e = pulled.Get();
        engine::RigidBody* hips = e ? e->hips.Get() : nullptr;
        if (auto* part = hips ? hips->gameObject().GetComponent<RagdollPartBehaviour>() : nullptr)
            part->SetIsFixedPosition(true);
    });
    enemy.Die();
    Limp(enemy);
    if (engine::RigidBody* hips = enemy.hips.Get()) hips->AddForce(force);
    enemy.isGeneratePullEffect = true;
}

void SuperPower_ElasticWeb::Release() {
    // Lets go of this shot only; the partner handles its own.
    if (SilkBehaviour* shot = silkBehaviour()) shot->NoSpining(true);
}

void SuperPower_ElasticWeb::Update() {
    SilkBehaviour* shot = silkBehaviour();
    if (!shot) return;
    if (Enemy* held = shot->hitTargetEnemy.Get(); held && !held->gameObject().activeInHierarchy()) {
        // Cleared so that the same lost enemy does not trigger a release again on the next frame.
        shot->hitTargetEnemy = nullptr;
        Release();
    }
    // Applies only while unpaired: once Net2 is set, a dead first enemy stays a target for the
    // pull.
    if (Enemy* first = EnemyOf(attackEnemy1.Get()); first && !first->living && !Net2) {
        attackEnemy1 = nullptr;
        Release();
    }
    if (!shot->isSilking) return;
    const Vector3 here = transform().position();
    // Once paired, the strand's length is measured to the other shot and the shooter's distance no
    // longer counts; before that it is measured to the shooter.
    if (SilkBehaviour* other = Net2.Get()) {
        if (Vector3::Distance(other->transform().position(), here) > kReach) Release();
        return;
    }
    PlayerControl* shooter = shot->playerControl.Get();
    if (shooter && Vector3::Distance(shooter->transform().position(), here) > kReach) Release();
}
