// RagdollPartBehaviour: on every physical part of an enemy's ragdoll (head, limbs, chest, hips).
// It ties the part to its Enemy, holds the part's own web wrapping, and makes three physical
// reactions:
//   - glue: a part hit by a web is sticky for 3 s; landing on ground or a wall then, it is
//     glued there by a "Constraint" net for up to 5 s (then the net burns and the enemy gets
//     up); a hit chest glued to a wall kills an ordinary enemy;
//   - water: the first part to fall into water splashes (in hell levels, bleeds);
//   - pull-together: an enemy pulled by an elastic web sticks to another enemy's dying body.
// Thrown enemies die when a part touches the ground.
//
// Part objects are named after the rig's bones ("face" is the head, tagged "Head";
// "spine.002" the chest).
//
// Depends on: Enemy, ActiveRagdoll, ObjectPoolManager, LevelManager (theme), tweens, physics.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace engine {
class ActiveRagdoll;
class Collider;
class Collision;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Enemy;

class RagdollPartBehaviour : public engine::Component {
public:
    /// Seconds a hit part stays sticky.
    static constexpr float kStickySeconds = 3.0f;
    /// Seconds a glue net holds before it burns and the enemy gets up.
    static constexpr float kGlueSeconds = 5.0f;

    /// The enemy this part belongs to.
    engine::Ref<Enemy> enemy;
    /// The owner's ragdoll controller.
    engine::Ref<engine::ActiveRagdoll> ragdoll;
    /// The part's own web wrapping, hidden until the part is hit (optional).
    engine::Ref<engine::SceneObject> partNet;
    /// The surface the part was glued to first.
    engine::Ref<engine::SceneObject> partNetParent;
    float currentValue = 0.0f;
    /// Called when the part is glued (with the net) or its sticky time ends (with null).
    std::function<void(engine::SceneObject* part, engine::SceneObject* net)> onFixedPositionEvent;
    bool _isFixedPosition = false;

    static void Describe(engine::TypeBuilder<RagdollPartBehaviour>& t);

    /// Binds owner and ragdoll.
    void Set(Enemy* _enemy, engine::ActiveRagdoll* _ragdoll);
    bool IsFixedPosition() const { return _isFixedPosition; }
    /// Stores the value and (re)starts the 3 s sticky timer.
    void SetIsFixedPosition(bool value);

    void Awake() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetFiexdFalseDelay();
    void Glue(const engine::Collision& collision);
    engine::RoutineHandle stickyTimer_;
};
