// SuperPower_Parachute: the shot flies as a folded parachute. On an enemy it opens, the enemy
// dies at once and floats up under the canopy for a second (a gentler lift than a weightless
// level's), then the canopy folds away and the enemy takes the level's own gravity again.
// While it holds an enemy the canopy stays upright however the body tumbles.
#pragma once

#include "powers/SuperPowerBase.h"

class SuperPower_Parachute : public SuperPowerBase {
public:
    /// The folded parachute's scale in flight; it opens to 1.
    static constexpr float kFoldedScale = 0.1f;
    static constexpr float kOpenSeconds = 0.2f;
    /// Seconds the enemy floats before the canopy folds away.
    static constexpr float kFloatSeconds = 1.0f;
    /// The lift under the canopy (m/s², against gravity): enough to rise, slowly.
    static constexpr float kCanopyLift = 11.0f;
    /// An enemy's own weightless lift, given back when the canopy goes.
    static constexpr float kEnemyLift = 12.0f;

    static void Describe(engine::TypeBuilder<SuperPower_Parachute>& t);

    void OnSpawn(SilkBehaviour* silk) override;
    void OnAttackEnemy_SilkBehaviour(Enemy* attackedEnemy,
                                     engine::SceneObject*& attackPart) override;
    void Update() override;
};
