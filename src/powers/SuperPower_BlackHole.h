// SuperPower_BlackHole: the shot keeps its web skin; an enemy it hits is swallowed by a black
// hole that opens behind it: the enemy dies at once, shrinks into the hole and is gone, and
// the hole closes a moment later.
#pragma once

#include <memory>

#include "powers/SuperPowerBase.h"

namespace engine {
class Template;
}

class SuperPower_BlackHole : public SuperPowerBase {
public:
    /// The hole's look (authored in the power's template).
    std::shared_ptr<const engine::Template> blackHole;

    /// When the hole closes, and how long that takes; when the enemy starts to shrink, and
    /// how long that takes.
    static constexpr float kHoleOpenSeconds = 1.0f;
    static constexpr float kHoleCloseSeconds = 0.2f;
    static constexpr float kSwallowDelay = 0.3f;
    static constexpr float kSwallowSeconds = 0.4f;

    static void Describe(engine::TypeBuilder<SuperPower_BlackHole>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) override;
};
