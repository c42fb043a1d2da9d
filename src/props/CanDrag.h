// CanDrag: a crate or box that webs grab and throw. A hit shows one of its two nets; a throw
// makes it harmful until it slows below 0.2 m/s, and while harmful it blows up the enemies it
// strikes (bosses excepted). It splashes (or, in hell, spurts blood) when it drops into water.
#pragma once

#include "platform/scene/Ref.h"
#include "props/DragObjectBase.h"

namespace engine {
class Collider;
class Collision;
class RigidBody;
class SceneObject;
}  // namespace engine

class CanDrag : public DragObjectBase {
public:
    /// Web nets shown when a web hits it (authored, hidden at first).
    engine::Ref<engine::SceneObject> net1;
    engine::Ref<engine::SceneObject> net2;
    /// Its body; found on first use.
    engine::Ref<engine::RigidBody> myRigidbody;
    /// Throw force per unit of the web's throw.
    float force = 10.0f;

    static void Describe(engine::TypeBuilder<CanDrag>& t);

    void BeAttack(SilkBehaviour* silkBehaviour,
                  std::shared_ptr<const engine::Material> material) override;
    void Loosen(engine::Vector3 addSpeed) override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::RigidBody* Body();
};
