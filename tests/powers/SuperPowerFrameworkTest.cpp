// How a web shot carries a super power to its power object: the shot taken from its pool gets
// the "Net/SuperPower/<member>" child and reports its spawn; a power without a template gives
// no child and no reports; the power may clear the web-skin model, take an enemy's hit over,
// keep the shot held; the object goes with the shot back to its pool.
//
// The power objects here are templates of a small recording power written for these tests,
// in a resource folder that takes the place of the game's own "Net/SuperPower".
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/EnemyScenario.h"
#include "managers/GameManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "powers/SuperPowerBase.h"
#include "skins/NetSkinName.h"
#include "support/TempDir.h"

namespace {

// A power that records what it is told and answers as authored.
class FrameworkTestPower : public SuperPowerBase {
public:
    bool clearSkin = false;
    bool answerEnemy = true;
    bool answerRelease = true;
    std::vector<std::string> events;

    static void Describe(engine::TypeBuilder<FrameworkTestPower>& t) {
        t.Base<SuperPowerBase>()
            .Field("clearSkin", &FrameworkTestPower::clearSkin)
            .Field("answerEnemy", &FrameworkTestPower::answerEnemy)
            .Field("answerRelease", &FrameworkTestPower::answerRelease);
    }

    void OnSpawn(SilkBehaviour* silk) override {
        SuperPowerBase::OnSpawn(silk);
        SetIsClearNetSKin(clearSkin);
        events.push_back("spawn");
    }
    bool OnAttackEnemy_Enemy(Enemy* enemy) override {
        SuperPowerBase::OnAttackEnemy_Enemy(enemy);
        events.push_back("enemy");
        return answerEnemy;
    }
    bool OnDestroyNet_PlayerControl() override {
        events.push_back("release");
        return answerRelease;
    }
};

SILK_COMPONENT(FrameworkTestPower);

// Venom: a power that lets everything happen; Ice: one that takes hits over, keeps its shot
// held and clears the skin; Fire: an object with no power component. Every other power has no
// template here.
const char* const kTemplates[][2] = {
    {"Venom", R"({ "name": "Venom", "components": [{ "FrameworkTestPower": {} }] })"},
    {"Ice", R"({ "name": "Ice", "components": [{ "FrameworkTestPower":
        { "clearSkin": true, "answerEnemy": false, "answerRelease": false } }] })"},
    {"Fire", R"({ "name": "Fire" })"},
};

class SuperPowerFrameworkTest : public enemytest::EnemyScenarioTest {
protected:
    void SetUp() override {
        EnemyScenarioTest::SetUp();
        // The game's content, but with this test's folder of power templates: every entry of
        // the root is linked in, except "Net/SuperPower".
        gameRoot_ = engine::Resources::Root();
        namespace fs = std::filesystem;
        // A fresh folder for each set-up (a table's case starts the scene again).
        const fs::path root = powers_.Path() / std::to_string(++setUps_);
        fs::create_directories(root);
        for (const fs::directory_entry& e : fs::directory_iterator(gameRoot_)) {
            if (e.path().filename() != "Net")
                fs::create_directory_symlink(e.path(), root / e.path().filename());
        }
        fs::create_directories(root / "Net" / "SuperPower");
        for (const fs::directory_entry& e : fs::directory_iterator(gameRoot_ / "Net")) {
            if (e.path().filename() != "SuperPower") {
                fs::create_directory_symlink(e.path(), root / "Net" / e.path().filename());
            }
        }
        for (const auto& [name, json] : kTemplates) {
            std::ofstream(root / "Net" / "SuperPower" / (std::string(name) + ".json")) << json;
        }
        engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetRoot(gameRoot_);
        EnemyScenarioTest::TearDown();
    }

    /// The level with the thug (and `scenery`), a web-shot pool and the heroine's wrist.
    void Build(const std::string& scenery = "") {
        BuildLevel("Meadow", "", scenery);
        heroine = scene.FindObjectOfType<PlayerControl>();
        ASSERT_TRUE(heroine);
        engine::SceneObject* o = scene.CreateObject("Silk");
        auto* pool = o->AddComponent<ObjectPool>();
        pool->_objectPoolName = ObjectPoolName::Silk;
        pool->template_ = engine::Template::Load("Player/Silk");
        ASSERT_TRUE(pool->template_);
        ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::Silk] = pool;
        wrist = scene.CreateObject("Wrist", &heroine->transform());
    }

    /// A shot taken from its pool with `power` active, held by the heroine, not flying.
    SilkBehaviour* Shot(SuperPower power, bool skill = false) {
        game().SetSuperPower(power);
        engine::SceneObject* o = ObjectPoolManager::KelInstance()->Spawn(
            ObjectPoolName::Silk, heroine->transform().position() + engine::Vector3(0, 1, 1), -1,
            {std::any(wrist), std::any(heroine),
             std::any(static_cast<engine::SceneObject*>(nullptr)), std::any(skill)});
        auto* shot = o ? o->GetComponent<SilkBehaviour>() : nullptr;
        if (shot) {
            shot->SetEnabled(false);
            heroine->SetNowNet(shot);
        }
        return shot;
    }

    static FrameworkTestPower* PowerOf(SilkBehaviour& shot) {
        engine::SceneObject* prop = shot.prop.Get();
        return prop ? prop->GetComponent<FrameworkTestPower>() : nullptr;
    }

    PlayerControl* heroine = nullptr;
    engine::SceneObject* wrist = nullptr;

private:
    std::filesystem::path gameRoot_;
    int setUps_ = 0;
    testsupport::TempDir powers_{"silk-power-templates"};
};

TEST_F(SuperPowerFrameworkTest, AShotGetsItsPowersObjectAndReportsItsSpawn) {
    Build();
    SilkBehaviour* shot = Shot(SuperPower::Venom);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->superPower(), SuperPower::Venom);
    engine::SceneObject* prop = shot->prop.Get();
    ASSERT_TRUE(prop) << "Net/SuperPower/Venom is instantiated on the shot";
    EXPECT_EQ(prop->transform().parent(), &shot->transform());
    EXPECT_NEAR(prop->transform().localPosition().magnitude(), 0.0f, 1e-5f);
    FrameworkTestPower* power = PowerOf(*shot);
    ASSERT_TRUE(power);
    EXPECT_EQ(power->events, std::vector<std::string>{"spawn"});
    EXPECT_EQ(power->silkBehaviour(), shot);
}

TEST_F(SuperPowerFrameworkTest, WithoutAPowerComponentOrATemplateNothingIsReported) {
    Build();
    // No template: no object, but the shot still carries the power for the rules that test it.
    SilkBehaviour* bare = Shot(SuperPower::Parachute);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->superPower(), SuperPower::Parachute);
    EXPECT_FALSE(bare->prop);
    heroine->DestroyNet();
    EXPECT_EQ(heroine->nowNet(), nullptr) << "released as a plain shot";

    // A template with no power component: kept as the shot's object, and the heroine's release
    // and the enemy's hit go on as for a plain shot.
    SilkBehaviour* plain = Shot(SuperPower::Fire);
    ASSERT_TRUE(plain && plain->prop);
    EXPECT_EQ(plain->prop->GetComponent<ISuperPower>(), nullptr);
    heroine->DestroyNet();
    EXPECT_EQ(heroine->nowNet(), nullptr);
}

TEST_F(SuperPowerFrameworkTest, APowerThatClearsTheSkinRemovesTheWebSkinModel) {
    Build();
    struct Case {
        SuperPower power;
        bool modelKept;
    };
    for (const Case c : {Case{SuperPower::Venom, true}, Case{SuperPower::Ice, false}}) {
        SCOPED_TRACE(engine::EnumName(c.power));
        SaveManager::KelInstance()->netSkinName = NetSkinName::Normal_Fire;
        SilkBehaviour* shot = Shot(c.power);
        ASSERT_TRUE(shot && PowerOf(*shot));
        engine::Ref<engine::SceneObject> model = shot->nowIniNetSkin;
        if (c.modelKept) {
            ASSERT_TRUE(model) << "the fire skin's model";
        }
        Frames(1);
        EXPECT_EQ(static_cast<bool>(shot->nowIniNetSkin), c.modelKept);
        if (!c.modelKept) {
            // The model is made, then destroyed right after the power's spawn.
            EXPECT_FALSE(model);
        }
        ObjectPoolManager::KelInstance()->DeSpawnAll(ObjectPoolName::Silk);
    }
}

TEST_F(SuperPowerFrameworkTest, APowerThatTakesTheHitOverStopsTheKnockBack) {
    struct Case {
        SuperPower power;
        bool thrown;
    };
    for (const Case c : {Case{SuperPower::Venom, true}, Case{SuperPower::Ice, false}}) {
        SCOPED_TRACE(engine::EnumName(c.power));
        Build();
        SilkBehaviour* shot = Shot(c.power);
        ASSERT_TRUE(shot && PowerOf(*shot));
        enemy->ReduceHp(&shot->gameObject(), Part("spine.002"), 1);
        EXPECT_EQ(PowerOf(*shot)->events, (std::vector<std::string>{"spawn", "enemy"}));
        EXPECT_EQ(PowerOf(*shot)->attackedEnemy(), enemy);
        EXPECT_EQ(enemy->isFall, c.thrown);
        Frames(3);  // two physics steps at least
        const float speed =
            Part("spine.002")->GetComponent<engine::RigidBody>()->velocity().magnitude();
        if (c.thrown) {
            EXPECT_GT(speed, 3.0f);
        } else {
            EXPECT_LT(speed, 1.0f);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SuperPowerFrameworkTest, APowerThatSaysNoKeepsTheShotHeld) {
    Build();
    struct Case {
        SuperPower power;
        bool held;
    };
    for (const Case c : {Case{SuperPower::Venom, false}, Case{SuperPower::Ice, true}}) {
        SCOPED_TRACE(engine::EnumName(c.power));
        SilkBehaviour* shot = Shot(c.power);
        ASSERT_TRUE(shot && PowerOf(*shot));
        heroine->DestroyNet();
        EXPECT_EQ(PowerOf(*shot)->events.back(), "release");
        EXPECT_EQ(heroine->nowNet(), c.held ? shot : nullptr);
        heroine->SetNowNet(nullptr);
    }
}

TEST_F(SuperPowerFrameworkTest, ASkillShotNeverCarriesTheElasticWeb) {
    Build();
    struct Case {
        SuperPower active;
        bool skill;
        SuperPower carried;
    };
    for (const Case c : {Case{SuperPower::ElasticWeb, true, SuperPower::Null},
                         Case{SuperPower::ElasticWeb, false, SuperPower::ElasticWeb},
                         Case{SuperPower::Venom, true, SuperPower::Venom}}) {
        SCOPED_TRACE(engine::EnumName(c.active) + (c.skill ? " skill" : ""));
        SilkBehaviour* shot = Shot(c.active, c.skill);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->superPower(), c.carried);
        EXPECT_EQ(static_cast<bool>(shot->prop), c.carried == SuperPower::Venom);
        heroine->SetNowNet(nullptr);
    }
}

TEST_F(SuperPowerFrameworkTest, ThePowerKeepsTheFirstEnemyItWasToldOf) {
    Build(std::string(R"({ "name": "Thug2", "template": ")") + enemytest::kThug +
          R"(", "position": [3, 0, 0], "rotation": [0, 180, 0] })");
    Enemy* second = nullptr;
    for (Enemy* e : scene.FindObjectsOfType<Enemy>()) {
        if (e != enemy) second = e;
    }
    ASSERT_TRUE(second);
    SilkBehaviour* shot = Shot(SuperPower::Venom);
    ASSERT_TRUE(shot && PowerOf(*shot));
    engine::SceneObject* part = Part("spine.002");
    engine::SceneObject* otherPart = second->ragdoll->FindMuscle("spine.002")->gameObject.Get();
    ASSERT_TRUE(part && otherPart);
    enemy->ReduceHp(&shot->gameObject(), part, 1);
    second->ReduceHp(&shot->gameObject(), otherPart, 1);
    EXPECT_EQ(PowerOf(*shot)->events, (std::vector<std::string>{"spawn", "enemy", "enemy"}));
    EXPECT_EQ(PowerOf(*shot)->attackedEnemy(), enemy);
}

TEST_F(SuperPowerFrameworkTest, ThePowerObjectGoesWithTheShotBackToItsPool) {
    Build();
    SilkBehaviour* shot = Shot(SuperPower::Venom);
    ASSERT_TRUE(shot && shot->prop);
    engine::Ref<engine::SceneObject> prop = shot->prop;
    heroine->DestroyNet();
    ObjectPoolManager::KelInstance()->DeSpawnAll(ObjectPoolName::Silk);
    EXPECT_FALSE(shot->prop);
    Frames(1);
    EXPECT_FALSE(prop) << "destroyed";

    // The next use of the shot makes a fresh object.
    SilkBehaviour* again = Shot(SuperPower::Venom);
    ASSERT_TRUE(again && again->prop);
    EXPECT_EQ(PowerOf(*again)->events, std::vector<std::string>{"spawn"});
}

}  // namespace
