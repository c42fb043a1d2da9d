// SuperPower_ElasticWeb: two shots fired one after the other are tied together by one strand;
// when both have stuck, the strand yanks what they hold towards each other.
//
// The heroine holds the first shot until the second is fired, then pairs them (Net2 both ways).
// Each shot records what it stuck to (attackEnemy1) and hands it to its partner as the
// partner's attackEnemy2, which runs the pull there:
// - two different targets: each enemy dies and is thrown at the other (30000), a draggable
//   object is pulled with a thirtieth of that, a wall or the ground stays put; the enemies
//   stick together where they meet;
// - both shots on one enemy: it dies and is flung up (20000);
// - otherwise the shot whose partner has not stuck yet is let go.
// A held or paired shot is let go by force once it is 15 m from the heroine (unpaired) or from
// its partner, when the enemy it holds goes away or dies unpaired, and when it hits a prop (the
// partner then goes too). Its hits never show an enemy's ordinary reaction.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "powers/SuperPowerBase.h"

namespace engine {
class Material;
}

class SuperPower_ElasticWeb : public SuperPowerBase {
public:
    /// The other shot of the pair, or none.
    engine::Ref<SilkBehaviour> Net2;
    /// This shot has stuck: the strand stays when the heroine lets go, to pull.
    bool isCanTriggerPull = false;
    /// What this shot stuck to: an enemy's object, a wall, the ground, a crate.
    engine::Ref<engine::SceneObject> attackEnemy1;
    /// The strand's look while paired (authored; the web skin's when unset).
    std::shared_ptr<const engine::Material> strandMaterial;

    /// The pull between two targets, the fling of one enemy, the reach of the strand.
    static constexpr float kPullForce = 30000.0f;
    static constexpr float kDragShare = 30.0f;
    static constexpr float kFlingForce = 20000.0f;
    static constexpr float kReach = 15.0f;
    /// Seconds before a pulled enemy's hips start to glue to what they land on.
    static constexpr float kFixDelay = 0.1f;

    static void Describe(engine::TypeBuilder<SuperPower_ElasticWeb>& t);

    /// What the partner stuck to; setting it runs the pull on this shot's side.
    engine::SceneObject* attackEnemy2() const { return attackEnemy2_.Get(); }
    void SetAttackEnemy2(engine::SceneObject* value);

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
    bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) override;
    void OnAttackGroundOrWall(engine::SceneObject* other) override;
    void OnAttackProp(engine::SceneObject* other) override;
    bool OnDestroyNet_PlayerControl() override;
    void Update() override;

private:
    engine::Ref<engine::SceneObject> attackEnemy2_;

    SuperPower_ElasticWeb* Partner() const;
    void Record(engine::SceneObject* target);
    void Pull();
    /// Kills a pulled enemy and throws its hips with `force`.
    void Yank(Enemy& enemy, const engine::Vector3& force);
    void Release();
};
