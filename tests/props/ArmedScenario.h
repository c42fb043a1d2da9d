// Shared fixture for the armed-enemy scenarios: a level of a given theme with the real heroine
// at (0, 0, -8) and real enemy templates (shooters, bat carriers, thugs) on the ground of her
// first combat position facing her (an empty last one lies beyond, so clearing the first is no
// win yet), the real pools for webs, bullets and the effects they spawn, and
// ways to fire a web as the heroine does and to start an enemy's fight.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/SaveKeys.h"
#include "platform/content/Template.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "props/BulletBehaviour.h"

namespace armedtest {

using engine::SceneObject;
using engine::Vector3;

inline std::string Folder(const std::string& theme) {
    if (theme == "Spacecraft") return "Enemy/6_Spacecraft/";
    if (theme == "Hell") return "Enemy/14_Hell/";
    if (theme == "Harbor") return "Enemy/Harbor/";
    return "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/";
}

class ArmedScenarioTest : public flowtest::GameFlowTest {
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
            enemies += R"({ "name": ")" + f.name + R"(", "template": ")" + Folder(theme) + f.kind +
                       R"(", "rotation": [0, 180, 0], "position": [)" + Num(f.at.x) + ", " +
                       Num(f.at.y) + ", " + Num(f.at.z) + "]" +
                       (f.fields.empty()
                            ? std::string()
                            : R"(, "overrides": [{ "path": ".", "Enemy": {)" + f.fields + "} }]") +
                       " }";
        }
        const std::string level = R"({
          "name": ")" + theme + R"(_1",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "template": "Player/SpiderGril", "position": [0, 0, -8],
              "overrides": [{ "path": ".", "PlayerControl": { "CombatList": ["Fight", "End"] } }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [{ "name": "Stand", "position": [0, 0, -8] })" +
                                  (enemies.empty() ? "" : ",\n" + enemies) + R"(] },
            { "name": "End", "position": [0, 0, 14],
              "components": [{ "CombatPostion": { "playerPos": "End/Stand" } }],
              "children": [{ "name": "Stand" }] })" +
                                  (scenery.empty() ? "" : ",\n" + scenery) + R"(
          ] })";
        std::filesystem::create_directories(content_.Path() / "ArmedLevels");
        std::ofstream(content_.Path() / "ArmedLevels" / (theme + "_1.json")) << level;
        // Level 4: past the tutorial levels, whose hints hold the fight, and no power offer.
        SaveKeys::Level.Write(4);
        BuildScene({"ArmedLevels/" + theme + "_1"});
        silkPool = AddPool(ObjectPoolName::Silk, "Player/Silk");
        bulletPool = AddPool(ObjectPoolName::Bullet, "Props/Bullet");
        AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        AddPool(ObjectPoolName::GoldShow, "Effects/CoinBurst");
        Frames(30);
        player = scene.FindObjectOfType<PlayerControl>();
        ASSERT_TRUE(player) << "the level made no heroine";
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

    /// The enemy's fight starts: it knows where she stands.
    static void StartFight(Enemy& e) { e.FindPlayer(); }

    /// Every bullet in the scene that is out (active), pooled or a gun's own.
    std::vector<BulletBehaviour*> Bullets() { return scene.FindObjectsOfType<BulletBehaviour>(); }

    /// Fires a plain web at a world point as the heroine's Fire does, and returns it.
    SilkBehaviour* ShootAt(Vector3 target) {
        game().SetSuperPower(SuperPower::Null);
        const size_t before = silkPool->spawnPoolList.size();
        player->Fire(target - player->attackPos->transform().position(), nullptr, false);
        if (silkPool->spawnPoolList.size() == before) return nullptr;
        SceneObject* o = silkPool->spawnPoolList.back().Get();
        return o ? o->GetComponent<SilkBehaviour>() : nullptr;
    }

    /// Frames for `seconds` of frame time at time scale 1.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static std::string Num(float v) { return std::to_string(v); }

    PlayerControl* player = nullptr;
    ObjectPool* silkPool = nullptr;
    ObjectPool* bulletPool = nullptr;
};

}  // namespace armedtest
