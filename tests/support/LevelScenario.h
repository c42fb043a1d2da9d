// Shared base of the scenario fixtures that play a small level of their own: the level's JSON
// (the real heroine, a ground and one combat position "Fight" holding real enemy templates),
// loading it through the game flow with the real web shot pool, pools from real templates, and
// firing a web as the heroine's Fire does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "platform/content/Template.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"

namespace testsupport {

inline std::string Num(float v) {
    return std::to_string(v);
}

inline std::string Vec(const engine::Vector3& v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

/// A level child made from the enemy template `path` at `at`, turned to face the heroine;
/// `fields` (JSON members) override its Enemy fields.
inline std::string EnemyJson(const std::string& name, const std::string& path,
                             const engine::Vector3& at, const std::string& fields = "") {
    return R"({ "name": ")" + name + R"(", "template": ")" + path +
           R"(", "rotation": [0, 180, 0], "position": )" + Vec(at) +
           (fields.empty() ? std::string()
                           : R"(, "overrides": [{ "path": ".", "Enemy": {)" + fields + "} }]") +
           " }";
}

/// A level of one fight: the heroine at `heroine` going through `combatList` (JSON strings,
/// comma separated), the ground, the position "Fight" whose stand point is `stand` and whose
/// other children are `fight`, and `rest` (JSON objects, comma separated) after it.
struct FightLevel {
    std::string name = "Meadow_1";
    engine::Vector3 heroine{0, 0, -8};
    std::string combatList = R"("Fight")";
    engine::Vector3 stand{0, 0, -8};
    std::string fight;
    std::string rest;

    std::string Json() const {
        return R"({
          "name": ")" +
               name + R"(",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "template": "Player/SpiderGril", "position": )" +
               Vec(heroine) + R"(,
              "overrides": [{ "path": ".", "PlayerControl": { "CombatList": [)" +
               combatList + R"(] } }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [{ "name": "Stand", "position": )" +
               Vec(stand) + " }" + (fight.empty() ? "" : ",\n" + fight) + "] }" +
               (rest.empty() ? "" : ",\n" + rest) + R"(
          ] })";
    }
};

class LevelScenarioTest : public flowtest::GameFlowTest {
protected:
    /// Writes `json` as the level `<folder>/<name>`, builds the scene around it and adds the
    /// web shot pool. The caller adds the pools it needs and then lets the level Settle().
    void LoadLevel(const std::string& folder, const std::string& name, const std::string& json) {
        std::filesystem::create_directories(content_.Path() / folder);
        std::ofstream(content_.Path() / folder / (name + ".json")) << json;
        BuildScene({folder + "/" + name});
        silkPool = AddPool(ObjectPoolName::Silk, "Player/Silk");
    }

    /// Half a second for the level to settle; then the heroine must be there.
    void Settle() {
        Frames(30);
        player = scene.FindObjectOfType<PlayerControl>();
        ASSERT_TRUE(player) << "the level made no heroine";
    }

    /// A pool of the template at `path`, registered under `key`.
    ObjectPool* AddPool(ObjectPoolName key, const char* path) {
        engine::SceneObject* o = scene.CreateObject(engine::EnumName(key));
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
    engine::Vector3 Muzzle() const { return player->attackPos->transform().position(); }

    /// Fires a web along `dir` as the heroine's Fire does (with whatever power the game holds)
    /// and returns it; nothing when she fired none.
    SilkBehaviour* FireWeb(engine::Vector3 dir, engine::SceneObject* aimed = nullptr) {
        const size_t before = silkPool->spawnPoolList.size();
        player->Fire(dir, aimed, false);
        if (silkPool->spawnPoolList.size() == before) return nullptr;
        engine::SceneObject* o = silkPool->spawnPoolList.back().Get();
        return o ? o->GetComponent<SilkBehaviour>() : nullptr;
    }

    /// Frames for `seconds` of frame time.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static std::string Num(float v) { return testsupport::Num(v); }
    static std::string Vec(const engine::Vector3& v) { return testsupport::Vec(v); }

    PlayerControl* player = nullptr;
    ObjectPool* silkPool = nullptr;
};

}  // namespace testsupport
