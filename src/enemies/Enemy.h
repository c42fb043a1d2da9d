// Enemy: a hostile character — an animated body driven by an active ragdoll, with 3 hit points
// (bosses more). A web hit damages it and may knock it down or grab it; the heroine's aim, the
// web shot, the kill mode and the skill find it through these fields.
//
// So far the enemy holds its state, takes damage through Entity and can be blown up; walking,
// attacking, falling, getting up, the coin drop and the countdown of its position arrive with
// the enemy's own behaviour.
//
// Depends on: Entity, ICanBeDetonate, CombatPostion, ActiveRagdoll, physics.
#pragma once

#include "platform/scene/Ref.h"
#include "player/Entity.h"
#include "props/ICanBeDetonate.h"

namespace engine {
class ActiveRagdoll;
class RigidBody;
class SceneObject;
}  // namespace engine
class CombatPostion;
class SilkBehaviour;

class Enemy : public Entity, public ICanBeDetonate {
public:
    bool isBoss = false;
    /// Coins not dropped yet.
    bool isShowGold = true;
    /// Grabbed and held by a web.
    bool beingControlled = false;
    bool isCanMove = false;
    /// It has been flung: it dies when a body part touches the ground.
    bool isCollisionOtherDie = false;
    bool isCanBeAttacked = true;
    /// The animated body root.
    engine::Ref<engine::RigidBody> myRigidbody;
    engine::Ref<CombatPostion> combatPostion;
    /// The ragdoll controller (authored).
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    /// Ragdoll hips and head.
    engine::Ref<engine::RigidBody> hips;
    engine::Ref<engine::SceneObject> head;
    /// The last web that hit it.
    engine::Ref<SilkBehaviour> silkBehaviour;

    static void Describe(engine::TypeBuilder<Enemy>& t);

    /// Hit points to 0 (no death by itself).
    void HeZero() { hp = 0; }
    int GetHp() const { return hp; }
    /// Ragdoll dead, Die(), then an explosion of `force` on the hips from `explosionPos` − up,
    /// radius 20.
    void Detonate(float force, const engine::Vector3& explosionPos) override;
};
