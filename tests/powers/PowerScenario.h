// Shared fixture for the power scenarios: a level with the real heroine and real street thugs
// standing on the ground of one combat position, the real web shot pool and the effect pools
// the powers use, and a way to fire a shot carrying a power as the heroine does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "support/LevelScenario.h"

namespace powertest {

using engine::SceneObject;
using engine::Vector3;

inline constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

class PowerScenarioTest : public testsupport::LevelScenarioTest {
protected:
    struct Foe {
        std::string name;
        Vector3 at;               ///< In the level, facing the heroine at (0, 0, -8).
        std::string fields = "";  ///< JSON members overriding its Enemy fields.
    };

    /// Builds "<theme>_1" with the heroine at (0, 0, -8), `foes` in its one combat position and
    /// `scenery` (JSON objects, comma separated) beside them, and lets it settle.
    void BuildLevel(const std::vector<Foe>& foes, const std::string& scenery = "",
                    const std::string& theme = "Meadow") {
        std::string enemies;
        for (const Foe& f : foes) {
            if (!enemies.empty()) enemies += ",\n";
            enemies += testsupport::EnemyJson(f.name, kThug, f.at, f.fields);
        }
        testsupport::FightLevel level;
        level.name = theme + "_1";
        level.fight = enemies;
        level.rest = scenery;
        LoadLevel("PowerLevels", level.name, level.Json());
        silkEffects = AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        headshotEffects = AddPool(ObjectPoolName::HeadshotEffect, "Effects/HeadshotEffect");
        explosionEffects = AddPool(ObjectPoolName::ExplosionEffect, "Effects/Explosion");
        pullEffects = AddPool(ObjectPoolName::PullEffect, "Effects/PullEffect");
        Settle();
        if (HasFatalFailure()) return;
        for (const Foe& f : foes) ASSERT_TRUE(FoeNamed(f.name)) << f.name;
    }

    /// Fires a shot carrying `power` along `dir` as the heroine's Fire does, and returns it.
    SilkBehaviour* Shoot(SuperPower power, Vector3 dir, SceneObject* aimed = nullptr) {
        game().SetSuperPower(power);
        return FireWeb(dir, aimed);
    }

    /// Fires at a point in the world.
    SilkBehaviour* ShootAt(SuperPower power, Vector3 target) {
        return Shoot(power, target - Muzzle());
    }

    static Vector3 Chest(const Enemy& e) {
        return e.hips->transform().position() + Vector3{0, 0.35f, 0};
    }

    ObjectPool* silkEffects = nullptr;
    ObjectPool* headshotEffects = nullptr;
    ObjectPool* explosionEffects = nullptr;
    ObjectPool* pullEffects = nullptr;
};

}  // namespace powertest
