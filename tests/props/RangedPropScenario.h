// Shared fixture for the ranged props: a level with the real heroine at (0, 0, -8), one combat
// position "Fight" holding real street thugs and one prop template (the real Props/Gun,
// Props/Catapult or Props/Wind), the web shot pool, and a way to fire a web at a point as the
// heroine does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameManager.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "props/PropBase.h"
#include "support/LevelScenario.h"

namespace proptest {

using engine::SceneObject;
using engine::Vector3;

inline constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

class RangedPropTest : public testsupport::LevelScenarioTest {
protected:
    struct Foe {
        std::string name;
        Vector3 at;  ///< In the level; they face the heroine.
    };

    /// Builds "<theme>_1" with `foes` and the prop `propTemplate` at `propAt` (turned
    /// `propYaw` degrees) in the position "Fight", and `scenery` (JSON objects) beside it.
    void BuildLevel(const std::string& propTemplate, Vector3 propAt, const std::vector<Foe>& foes,
                    const std::string& scenery = "", float propYaw = 0.0f) {
        std::string children;
        for (const Foe& f : foes) {
            if (!children.empty()) children += ", ";
            children += testsupport::EnemyJson(f.name, kThug, f.at);
        }
        if (!propTemplate.empty()) {
            children += std::string(children.empty() ? "" : ", ") +
                        R"({ "name": "Prop", "template": ")" + propTemplate + R"(", "position": )" +
                        Vec(propAt) + R"(, "rotation": [0, )" + std::to_string(propYaw) + ", 0] }";
        }
        testsupport::FightLevel level;
        level.fight = children;
        level.rest = scenery;
        LoadLevel("PropLevels", level.name, level.Json());
        AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        Settle();
        if (HasFatalFailure()) return;
        position = scene.FindObjectOfType<CombatPostion>();
        ASSERT_TRUE(position);
        for (const Foe& f : foes) ASSERT_TRUE(FoeNamed(f.name)) << f.name;
    }

    /// Fires a plain web from the heroine's muzzle at `target`, as a tap there does.
    SilkBehaviour* ShootAt(Vector3 target) { return FireWeb(target - Muzzle()); }

    /// Fires at the prop's aim point and waits until the web has reached it.
    void ShootProp(PropBase& prop) {
        ASSERT_TRUE(ShootAt(prop.AimPoint()));
        for (int i = 0; i < 120 && !prop.isTrigger; ++i) Frames(1);
        ASSERT_TRUE(prop.isTrigger) << "the web at the aim point did not set the prop off";
    }

    CombatPostion* position = nullptr;
};

}  // namespace proptest
