// SuperPower_HeadShot: the shot flies as a dart that homes in on heads (the web shot steers it)
// and sticks into the head it reaches, whatever part it touched: the hit counts as a head hit.
// In a boss's head the dart shows half as large again. A prop hit puts the dart away.
#pragma once

#include "powers/SuperPowerBase.h"

class SuperPower_HeadShot : public SuperPowerBase {
public:
    /// Where the dart sits in the head it sticks into (the head's own frame).
    static constexpr engine::Vector3 kHeadPosition{-0.161f, 0.05f, 0.063f};
    static constexpr engine::Vector3 kHeadEuler{-32.026f, 121.702f, -9.698f};
    /// The dart's scale in a boss's head.
    static constexpr float kBossScale = 1.5f;

    static void Describe(engine::TypeBuilder<SuperPower_HeadShot>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
    void OnAttackProp(engine::SceneObject* other) override;
};
