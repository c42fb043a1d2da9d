// Shared fixture for the armed-enemy scenarios: a level of a given theme with the real heroine
// at (0, 0, -8) and real enemy templates (shooters, bat carriers, thugs) on the ground of her
// first combat position facing her (an empty last one lies beyond, so clearing the first is no
// win yet), the real pools for webs, bullets and the effects they spawn, and
// ways to fire a web as the heroine does and to start an enemy's fight.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "props/BulletBehaviour.h"
#include "support/LevelScenario.h"

namespace armedtest {

using engine::SceneObject;
using engine::Vector3;

inline std::string Folder(const std::string& theme) {
    if (theme == "Spacecraft") return "Enemy/6_Spacecraft/";
    if (theme == "Hell") return "Enemy/14_Hell/";
    if (theme == "Harbor") return "Enemy/Harbor/";
    return "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/";
}

class ArmedScenarioTest : public testsupport::LevelScenarioTest {
protected:
    struct Foe {
        std::string name;
        std::string kind;  ///< The template's name in the theme's folder: "Shooter", "Thug"...
        Vector3 at;        ///< In the level; it faces the heroine.
        std::string fields = "";  ///< JSON members overriding its Enemy fields.
    };

    /// Builds "<theme>_1" with the heroine, `foes` in its one combat position and `scenery`
    /// (JSON objects, comma separated) beside them, and lets it settle for half a second.
    void BuildLevel(const std::vector<Foe>& foes, const std::string& theme = "Meadow",
                    const std::string& scenery = "") {
        std::string enemies;
        for (const Foe& f : foes) {
            if (!enemies.empty()) enemies += ",\n";
            enemies += testsupport::EnemyJson(f.name, Folder(theme) + f.kind, f.at, f.fields);
        }
        testsupport::FightLevel level;
        level.name = theme + "_1";
        level.combatList = R"("Fight", "End")";
        level.fight = enemies;
        level.rest = R"({ "name": "End", "position": [0, 0, 14],
              "components": [{ "CombatPostion": { "playerPos": "End/Stand" } }],
              "children": [{ "name": "Stand" }] })" +
                     (scenery.empty() ? "" : ",\n" + scenery);
        // Level 4: past the tutorial levels, whose hints hold the fight, and no power offer.
        SaveKeys::Level.Write(4);
        LoadLevel("ArmedLevels", level.name, level.Json());
        bulletPool = AddPool(ObjectPoolName::Bullet, "Props/Bullet");
        AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        AddPool(ObjectPoolName::GoldShow, "Effects/CoinBurst");
        Settle();
        if (HasFatalFailure()) return;
        for (const Foe& f : foes) ASSERT_TRUE(FoeNamed(f.name)) << f.name;
    }

    /// The enemy's fight starts: it knows where she stands.
    static void StartFight(Enemy& e) { e.FindPlayer(); }

    /// Every bullet in the scene that is out (active), pooled or a gun's own.
    std::vector<BulletBehaviour*> Bullets() { return scene.FindObjectsOfType<BulletBehaviour>(); }

    /// Fires a plain web at a world point as the heroine's Fire does, and returns it.
    SilkBehaviour* ShootAt(Vector3 target) {
        game().SetSuperPower(SuperPower::Null);
        return FireWeb(target - Muzzle());
    }

    ObjectPool* bulletPool = nullptr;
};

}  // namespace armedtest
