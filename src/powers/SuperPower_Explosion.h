// SuperPower_Explosion: the shot carries a small bomb that goes off on whatever the shot hits
// (an enemy, ground or a wall, a prop). The carried bomb is gentler than a thrown one (force 50
// against its own 200) and never collides by itself: only the shot's hits set it off.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "powers/SuperPowerBase.h"

namespace engine {
class Template;
}
class ExplosionBehaviour;

class SuperPower_Explosion : public SuperPowerBase {
public:
    /// The bomb the shot carries (authored; its root has an ExplosionBehaviour).
    std::shared_ptr<const engine::Template> explosionTemplate;
    /// The carried bomb, made on spawn.
    engine::Ref<ExplosionBehaviour> explosionBehaviour;

    /// The carried bomb's scale on the shot, and its force.
    static constexpr float kBombScale = 0.3f;
    static constexpr int kBombForce = 50;

    static void Describe(engine::TypeBuilder<SuperPower_Explosion>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
    void OnAttackGroundOrWall(engine::SceneObject* other) override;
    void OnAttackProp(engine::SceneObject* other) override;

private:
    void Explode();
};
