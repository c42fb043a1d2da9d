// CanBeDetonateObject: scenery that breaks once — an explosive barrel, a crate, a vase, a tank.
// A blast reaches it (ICanBeDetonate), or it is struck by a thrown box while that box is still
// harmful, or touched by the heroine or an enemy when flagged so. Breaking hides the intact look
// (letting go of any web stuck to it), shows the loose pieces and throws them from the blast,
// optionally shrinks them away 3 s later, and runs `triggerAction` (an explosive barrel wires
// its own bang there).
//
// Depends on: ICanBeDetonate, ICanDrag, Enemy, RagdollPartBehaviour, SilkBehaviour,
// SuperPower_ElasticWeb, DelayExtend, engine tweens.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/EventList.h"
#include "platform/scene/Ref.h"
#include "props/ICanBeDetonate.h"

namespace engine {
class Collision;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class CanBeDetonateObject : public engine::Component, public ICanBeDetonate {
public:
    /// The whole object, hidden on detonation (authored).
    engine::Ref<engine::SceneObject> intactObject;
    /// The broken pieces (rigid bodies), shown on detonation (authored).
    engine::Ref<engine::SceneObject> fragmentObject;
    /// It has broken already.
    bool hasDetonated = false;
    /// Enemies touching it set it off.
    bool isCanBeEnemyDetonate = false;
    /// The heroine touching it sets it off.
    bool isCanBePlayerDetonate = false;
    /// Multiplier of the detonation force on the pieces.
    float forceMultiple = 1.0f;
    /// Runs at the end of a detonation (authored).
    engine::EventList triggerAction;
    /// The pieces lose their physics and shrink away 3 s after the break.
    bool isDestroyBroken = false;

    /// Force of a detonation by contact (a box, the heroine, an enemy).
    static constexpr float kContactForce = 200.0f;
    /// Radius of the push on the pieces, m.
    static constexpr float kPieceRadius = 5.0f;
    /// Seconds before broken pieces shrink away, and how long they take.
    static constexpr float kBrokenSeconds = 3.0f;
    static constexpr float kShrinkSeconds = 1.0f;

    static void Describe(engine::TypeBuilder<CanBeDetonateObject>& t);

    /// Breaks once; later calls do nothing.
    void Detonate(float force, const engine::Vector3& explosionPos) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void ReleaseWebs();
    void ShrinkPieces();
};
