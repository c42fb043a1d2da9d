// Shared fixture for the enemy hit-reaction scenarios: a level of the given theme with one
// street thug (the real enemy template) standing on the ground facing the heroine's stand
// point 8 m away, optional extra scenery, a web shot to hit it with, and effect pools that
// count what they hand out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/RagdollPartBehaviour.h"
#include "managers/GameFlowFixture.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "platform/anim/Animator.h"
#include "platform/content/Template.h"
#include "platform/ik/BipedIK.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/render/Material.h"
#include "platform/scene/Scene.h"
#include "player/SilkBehaviour.h"

namespace enemytest {

inline constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

class EnemyScenarioTest : public flowtest::GameFlowTest {
protected:
    /// Builds "<theme>_1" with the thug at the origin of its combat position, `enemyFields`
    /// (JSON members) overriding its Enemy fields and `scenery` (JSON objects, comma separated)
    /// beside it, and lets it settle for half a second.
    void BuildLevel(const std::string& theme, const std::string& enemyFields = "",
                    const std::string& scenery = "") {
        const std::string overrides =
            enemyFields.empty()
                ? std::string()
                : R"(, "overrides": [{ "path": ".", "Enemy": {)" + enemyFields + "} }]";
        const std::string level = R"({
          "name": ")" + theme + R"(_1",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "Player", "position": [0, 0, -8], "components": [{ "PlayerControl": {} }] },
            { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
            { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
              "children": [{ "name": "Stand", "position": [0, 0, -8] },
                           { "name": "Thug", "template": ")" +
                                  std::string(kThug) + R"(", "rotation": [0, 180, 0])" + overrides +
                                  R"( }] })" + (scenery.empty() ? "" : ",\n" + scenery) + R"(
          ] })";
        std::filesystem::create_directories(content_.Path() / "HitLevels");
        std::ofstream(content_.Path() / "HitLevels" / (theme + "_1.json")) << level;
        BuildScene({"HitLevels/" + theme + "_1"});
        Frames(30);
        enemy = scene.FindObjectOfType<Enemy>();
        ASSERT_TRUE(enemy) << "the level made no enemy";
        ASSERT_TRUE(enemy->ragdoll && enemy->ragdoll->isBuilt());
    }

    /// The ragdoll part named `bone` ("face", "shin.L", ...).
    engine::SceneObject* Part(const std::string& bone) {
        engine::RagdollMuscle* m = enemy->ragdoll->FindMuscle(bone);
        return m ? m->gameObject.Get() : nullptr;
    }
    RagdollPartBehaviour* PartBehaviour(const std::string& bone) {
        engine::SceneObject* p = Part(bone);
        return p ? p->GetComponent<RagdollPartBehaviour>() : nullptr;
    }

    /// A web shot to hit with: a disabled shot (it neither flies nor ages) in `look`, carrying
    /// `power`.
    engine::SceneObject* Web(SuperPower power = SuperPower::Null) {
        engine::SceneObject* o = scene.CreateObject("Web");
        auto* silk = o->AddComponent<SilkBehaviour>();
        silk->SetEnabled(false);
        silk->SetSuperPower(power);
        auto look = std::make_shared<engine::Material>("Standard");
        look->SetColor("_Color", {1, 0.2f, 0.2f, 1});
        silk->nowMaterial = look;
        return o;
    }

    /// A web hit on `bone`, as a shot that touches it deals it.
    void Hit(const std::string& bone, SuperPower power = SuperPower::Null) {
        engine::SceneObject* part = Part(bone);
        ASSERT_TRUE(part) << bone;
        enemy->ReduceHp(Web(power), part, 1);
    }

    /// Frames for `seconds` of scaled time (time scale 1).
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::string AnimatorState() const {
        return enemy->myAnimator ? enemy->myAnimator->currentStateName() : std::string();
    }

    /// Gives the pool manager a pool for `key` whose instances are empty objects, and returns
    /// it so a test can count what was handed out.
    ObjectPool* CountingPool(ObjectPoolName key) {
        std::vector<std::string> errors;
        templates_.push_back(engine::Template::FromJson(R"({ "name": "Effect", "active": false })",
                                                        "Effect.json", &errors));
        engine::SceneObject* o = scene.CreateObject(engine::EnumName(key));
        auto* pool = o->AddComponent<ObjectPool>();
        pool->_objectPoolName = key;
        pool->template_ = templates_.back();
        ObjectPoolManager::KelInstance()->objectPoolDic[key] = pool;
        return pool;
    }

    Enemy* enemy = nullptr;
    std::vector<std::shared_ptr<const engine::Template>> templates_;
};

}  // namespace enemytest
