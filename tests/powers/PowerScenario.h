// Shared fixture for the power scenarios: a level with the real heroine and real street thugs
// standing on the ground of one combat position, the real web shot pool and the effect pools
// the powers use, and a way to fire a shot carrying a power as the heroine does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "platform/content/Template.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/scene/Scene.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"

namespace powertest {

using engine::SceneObject;
using engine::Vector3;

inline constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

class PowerScenarioTest : public flowtest::GameFlowTest {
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
            enemies += R"({ "name": ")" + f.name + R"(", "template": ")" + kThug +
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
              "overrides": [{ "path": ".", "PlayerControl": { "CombatList": ["Fight"] } }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [{ "name": "Stand", "position": [0, 0, -8] })" +
                                  (enemies.empty() ? "" : ",\n" + enemies) + R"(] })" +
                                  (scenery.empty() ? "" : ",\n" + scenery) + R"(
          ] })";
        std::filesystem::create_directories(content_.Path() / "PowerLevels");
        std::ofstream(content_.Path() / "PowerLevels" / (theme + "_1.json")) << level;
        BuildScene({"PowerLevels/" + theme + "_1"});
        silkPool = AddPool(ObjectPoolName::Silk, "Player/Silk");
        silkEffects = AddPool(ObjectPoolName::SilkEffect, "Effects/HitSpark");
        headshotEffects = AddPool(ObjectPoolName::HeadshotEffect, "Effects/HeadshotEffect");
        explosionEffects = AddPool(ObjectPoolName::ExplosionEffect, "Effects/Explosion");
        pullEffects = AddPool(ObjectPoolName::PullEffect, "Effects/PullEffect");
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

    /// The heroine's muzzle, where shots start.
    Vector3 Muzzle() const { return player->attackPos->transform().position(); }

    /// Fires a shot carrying `power` along `dir` as the heroine's Fire does, and returns it.
    SilkBehaviour* Shoot(SuperPower power, Vector3 dir, SceneObject* aimed = nullptr) {
        game().SetSuperPower(power);
        const size_t before = silkPool->spawnPoolList.size();
        player->Fire(dir, aimed, false);
        if (silkPool->spawnPoolList.size() == before) return nullptr;
        SceneObject* o = silkPool->spawnPoolList.back().Get();
        return o ? o->GetComponent<SilkBehaviour>() : nullptr;
    }

    /// Fires at a point in the world.
    SilkBehaviour* ShootAt(SuperPower power, Vector3 target) {
        return Shoot(power, target - Muzzle());
    }

    static Vector3 Chest(const Enemy& e) {
        return e.hips->transform().position() + Vector3{0, 0.35f, 0};
    }

    /// Frames for `seconds` of frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static std::string Num(float v) { return std::to_string(v); }

    PlayerControl* player = nullptr;
    ObjectPool* silkPool = nullptr;
    ObjectPool* silkEffects = nullptr;
    ObjectPool* headshotEffects = nullptr;
    ObjectPool* explosionEffects = nullptr;
    ObjectPool* pullEffects = nullptr;
};

}  // namespace powertest
