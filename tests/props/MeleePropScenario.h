// Shared fixture for the striking props: a level with the real heroine, real street thugs and
// one real prop template inside the combat position, the web shot pool and the effect pools the
// props spawn, built by the power scenarios' fixture.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "platform/content/Template.h"
#include "platform/scene/SceneObject.h"
#include "powers/PowerScenario.h"
#include "props/PropBase.h"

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
        std::string children = R"({ "name": "Stand", "position": [0, 0, -8] })";
        for (const Foe& f : foes) {
            children += R"(,
              { "name": ")" +
                        f.name + R"(", "template": ")" + kThug +
                        R"(", "rotation": [0, 180, 0], "position": [)" + Num(f.at.x) + ", " +
                        Num(f.at.y) + ", " + Num(f.at.z) + "]" +
                        (f.fields.empty()
                             ? std::string()
                             : R"(, "overrides": [{ "path": ".", "Enemy": {)" + f.fields + "} }]") +
                        " }";
        }
        children += R"(,
              { "name": "Prop", "template": ")" +
                    propTemplate + R"(", "position": [)" + Num(at.x) + ", " + Num(at.y) + ", " +
                    Num(at.z) + R"(], "rotation": [0, )" + Num(yaw) + ", 0] }";
        const std::string level = R"({
          "name": "Meadow_1",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "template": "Player/SpiderGril", "position": [0, 0, -8],
              "overrides": [{ "path": ".", "PlayerControl": { "CombatList": ["Fight", "End"] } }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [)" + children +
                                  R"(] } ] })";
        std::filesystem::create_directories(content_.Path() / "PropLevels");
        std::ofstream(content_.Path() / "PropLevels" / "Meadow_1.json") << level;
        BuildScene({"PropLevels/Meadow_1"});
        silkPool = AddPool(ObjectPoolName::Silk, "Player/Silk");
        silkEffects = AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        headshotEffects = AddPool(ObjectPoolName::HeadshotEffect, "Effects/HeadshotEffect");
        blood = AddPool(ObjectPoolName::BloodEffect, "Effects/Blood");
        Frames(30);
        player = scene.FindObjectOfType<PlayerControl>();
        ASSERT_TRUE(player) << "the level made no heroine";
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
