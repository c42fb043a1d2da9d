// SuperPower_Venom: the shot flies as a green venom drop; an enemy it hits stops at once and
// dissolves in green, then dies.
#pragma once

#include "powers/SuperPowerBase.h"

class SuperPower_Venom : public SuperPowerBase {
public:
    static void Describe(engine::TypeBuilder<SuperPower_Venom>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
};
