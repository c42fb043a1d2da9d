// Shared fixture for the ranged props: a level with the real heroine at (0, 0, -8), one combat
// position "Fight" holding real street thugs and one prop template (the real Props/Gun,
// Props/Catapult or Props/Wind), the web shot pool, and a way to fire a web at a point as the
// heroine does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "platform/content/Template.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "props/PropBase.h"

namespace proptest {

using engine::SceneObject;
using engine::Vector3;

inline constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

class RangedPropTest : public flowtest::GameFlowTest {
protected:
    struct Foe {
        std::string name;
        Vector3 at;  ///< In the level; they face the heroine.
    };

    /// Builds "<theme>_1" with `foes` and the prop `propTemplate` at `propAt` (turned
    /// `propYaw` degrees) in the position "Fight", and `scenery` (JSON objects) beside it.
    void BuildLevel(const std::string& propTemplate, Vector3 propAt, const std::vector<Foe>& foes,
                    const std::string& scenery = "", float propYaw = 0.0f) {
        std::string children = R"({ "name": "Stand", "position": [0, 0, -8] })";
        for (const Foe& f : foes) {
            children += R"(, { "name": ")" + f.name + R"(", "template": ")" + kThug +
                        R"(", "rotation": [0, 180, 0], "position": )" + Vec(f.at) + " }";
        }
        if (!propTemplate.empty()) {
            children += R"(, { "name": "Prop", "template": ")" + propTemplate +
                        R"(", "position": )" + Vec(propAt) + R"(, "rotation": [0, )" +
                        std::to_string(propYaw) + ", 0] }";
        }
        const std::string level = R"({
          "name": "Meadow_1",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "template": "Player/SpiderGril", "position": [0, 0, -8],
              "overrides": [{ "path": ".", "PlayerControl": { "CombatList": ["Fight"] } }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [)" + children +
                                  R"(] })" + (scenery.empty() ? "" : ",\n" + scenery) + R"(
          ] })";
        std::filesystem::create_directories(content_.Path() / "PropLevels");
        std::ofstream(content_.Path() / "PropLevels" / "Meadow_1.json") << level;
        BuildScene({"PropLevels/Meadow_1"});
        silkPool = AddPool(ObjectPoolName::Silk, "Player/Silk");
        AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        Frames(30);
        player = scene.FindObjectOfType<PlayerControl>();
        ASSERT_TRUE(player) << "the level made no heroine";
        position = scene.FindObjectOfType<CombatPostion>();
        ASSERT_TRUE(position);
        for (const Foe& f : foes) ASSERT_TRUE(FoeNamed(f.name)) << f.name;
    }

    ObjectPool* AddPool(ObjectPoolName key, const char* path) {
        SceneObject* o = scene.CreateObject(engine::EnumName(key));
        auto* pool = o->AddComponent<ObjectPool>();
        pool->_objectPoolName = key;
        pool->template_ = engine::Template::Load(path);
        EXPECT_TRUE(pool->template_) << path;
        ObjectPoolManager::KelInstance()->objectPoolDic[key] = pool;
        return pool;
    }

    Enemy* FoeNamed(const std::string& name) {
        for (Enemy* e : scene.FindObjectsOfType<Enemy>()) {
            if (e->gameObject().name() == name) return e;
        }
        return nullptr;
    }

    /// Fires a plain web from the heroine's muzzle at `target`, as a tap there does.
    SilkBehaviour* ShootAt(Vector3 target) {
        const size_t before = silkPool->spawnPoolList.size();
        player->Fire(target - player->attackPos->transform().position(), nullptr, false);
        if (silkPool->spawnPoolList.size() == before) return nullptr;
        SceneObject* o = silkPool->spawnPoolList.back().Get();
        return o ? o->GetComponent<SilkBehaviour>() : nullptr;
    }

    /// Fires at the prop's aim point and waits until the web has reached it.
    void ShootProp(PropBase& prop) {
        ASSERT_TRUE(ShootAt(prop.AimPoint()));
        for (int i = 0; i < 120 && !prop.isTrigger; ++i) Frames(1);
        ASSERT_TRUE(prop.isTrigger) << "the web at the aim point did not set the prop off";
    }

    /// Frames for `seconds` of frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static std::string Vec(Vector3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
               "]";
    }

    PlayerControl* player = nullptr;
    CombatPostion* position = nullptr;
    ObjectPool* silkPool = nullptr;
};

}  // namespace proptest
