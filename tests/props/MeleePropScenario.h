// Shared fixture for the striking props: a level with the real heroine, real street thugs and
// one real prop template inside the combat position, the web shot pool and the effect pools the
// props spawn, built by the power scenarios' fixture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "platform/scene/SceneObject.h"
#include "powers/PowerScenario.h"
#include "props/PropBase.h"
#include "support/LevelScenario.h"

namespace proptest {

using engine::SceneObject;
using engine::Vector3;
using powertest::kThug;

class MeleePropScenarioTest : public powertest::PowerScenarioTest {
protected:
    /// Builds "Meadow_1" with the heroine at (0, 0, -8), `foes` and the prop `propTemplate` at
    /// `at` (turned `yaw` degrees) in its first combat position, an empty last one far ahead,
    /// and lets it settle. Positions are in the level's space.
    void BuildFight(const std::vector<Foe>& foes, const std::string& propTemplate, Vector3 at,
                    float yaw = 0.0f) {
        std::string children;
        for (const Foe& f : foes) {
            children += testsupport::EnemyJson(f.name, kThug, f.at, f.fields) + ",\n";
        }
        children += R"({ "name": "Prop", "template": ")" + propTemplate + R"(", "position": )" +
                    Vec(at) + R"(, "rotation": [0, )" + Num(yaw) + ", 0] }";
        testsupport::FightLevel level;
        level.combatList = R"("Fight", "End")";
        level.fight = children;
        LoadLevel("PropLevels", level.name, level.Json());
        silkEffects = AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        headshotEffects = AddPool(ObjectPoolName::HeadshotEffect, "Effects/HeadshotEffect");
        blood = AddPool(ObjectPoolName::BloodEffect, "Effects/Blood");
        Settle();
        if (HasFatalFailure()) return;
        for (const Foe& f : foes) ASSERT_TRUE(FoeNamed(f.name)) << f.name;
        prop = scene.FindObjectOfType<PropBase>();
        ASSERT_TRUE(prop) << propTemplate << " made no prop";
    }

    /// Fires a plain web at the prop's aim point and gives it time to arrive.
    SilkBehaviour* ShootProp(SuperPower power = SuperPower::Null) {
        SilkBehaviour* shot = ShootAt(power, prop->AimPoint());
        Seconds(1.0f);
        return shot;
    }

    /// The child at `path` below the prop.
    SceneObject* Part(const std::string& path) const {
        engine::Transform* t = prop->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }

    PropBase* prop = nullptr;
    ObjectPool* blood = nullptr;
};

}  // namespace proptest
