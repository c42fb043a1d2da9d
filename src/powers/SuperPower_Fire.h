// SuperPower_Fire: the shot flies as a fireball; an enemy it hits catches fire at the hips,
// chars dark, goes limp and burns away in orange, then dies. The ordinary hit reaction still
// throws the burning body.
#pragma once

#include "powers/SuperPowerBase.h"

class SuperPower_Fire : public SuperPowerBase {
public:
    /// Seconds the enemy burns before it starts to dissolve.
    static constexpr float kBurnSeconds = 0.5f;

    static void Describe(engine::TypeBuilder<SuperPower_Fire>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) override;
};
