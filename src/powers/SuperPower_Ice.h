// SuperPower_Ice: the shot flies as an ice shard; an enemy it hits freezes in a block of ice
// that grows cube by cube, and two seconds later shatters with the enemy inside. The frozen
// enemy shows no ordinary hit reaction.
#pragma once

#include "powers/SuperPowerBase.h"

class SuperPower_Ice : public SuperPowerBase {
public:
    /// Seconds from the freeze to the shattering.
    static constexpr float kShatterSeconds = 2.0f;

    static void Describe(engine::TypeBuilder<SuperPower_Ice>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    bool OnAttackEnemy_Enemy(Enemy* attackedEnemy) override;
};
