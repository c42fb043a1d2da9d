// The play bot and a position's prop: it sets the prop off once the enemies have walked into
// its reach (or when the prop's first-use hint points at it), holding its fire on them until
// then; and at a position that only its prop still holds (a gunman counts as one of his
// position's enemies) it fires at the prop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayBotFlowFixture.h"
#include "app/PlayBot.h"
#include "enemies/Enemy.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelOrder.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/RigidBody.h"
#include "props/PropBase.h"
#include "support/LevelScenario.h"

namespace {

class PlayBotPropTest : public flowtest::PlayBotFlowTest {
protected:
    // Writes `level` as the one level of the game scene as it ships, past the tutorial levels
    // (their hints hold her fire).
    void PlayOnly(const std::string& level) {
        std::filesystem::create_directories(content_.Path() / "BotPropLevels");
        std::ofstream(content_.Path() / "BotPropLevels" / "Meadow_1.json") << level;
        SaveKeys::Level.Write(4);
        InstantiateScene("Scenes/Game");
        auto* order = scene.FindObjectOfType<LevelOrder>();
        ASSERT_TRUE(order);
        order->levelObPathList = {"BotPropLevels/Meadow_1"};
    }
};

constexpr const char* kThug = "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug";

// A level whose heroine goes from the position "Fight" on to "End", where the end stands at
// `endStand` and the fight holds `fight`.
std::string FightThenEnd(engine::Vector3 heroine, engine::Vector3 stand, engine::Vector3 endStand,
                         const std::string& fight) {
    testsupport::FightLevel level;
    level.heroine = heroine;
    level.combatList = R"("Fight", "End")";
    level.stand = stand;
    level.fight = fight;
    level.rest =
        R"({ "name": "End", "components": [{ "CombatPostion": { "playerPos": "End/Stand" } }],
      "children": [{ "name": "Stand", "position": )" +
        testsupport::Vec(endStand) + " }] }";
    return level.Json();
}

// Two thugs walk at her past a gunman; his gun's sweep reaches 4.5 m round it.
std::string GunOnTheirWay() {
    return FightThenEnd(
        {0, 0, -9}, {0, 0, -8.5f}, {0, 0, -7},
        testsupport::EnemyJson("Thug1", kThug, {-0.8f, 0, 6.5f}) + ",\n" +
            testsupport::EnemyJson("Thug2", kThug, {0.8f, 0, 7}) + ",\n" +
            R"({ "name": "Gun", "template": "Props/Gun", "position": [1.5, 0, 1] })");
}

struct PropShotCase {
    const char* name;
    bool hintSeen;  // the gun's first-use hint was followed before, in an earlier game
};

class PlayBotPropShotTest : public PlayBotPropTest,
                            public ::testing::WithParamInterface<PropShotCase> {};

// Without the hint the bot holds its fire (its first tap too) until the thugs come into the
// gun's reach and then shoots the gun, which takes them both; under the hint (which holds the
// thugs where they stand) it shoots where the hint points, before anything else.
TEST_P(PlayBotPropShotTest, SetsThePropOffWithTheEnemiesInItsReachAndItTakesThem) {
    SaveKeys::GunProp.Write(GetParam().hintSeen);
    PlayOnly(GunOnTheirWay());
    std::ostringstream out;
    silk::PlayBot bot(scene, 1, out);
    engine::Ref<PropBase> gun;
    float reach = 0;
    bool triggered = false;
    float nearestAtTrigger = INFINITY;
    int livingAtTrigger = 0;
    Run(bot, 60 * 40, [&] {
        if (!gun) {
            for (PropBase* p : scene.FindObjectsOfType<PropBase>()) gun = p;
            if (gun) reach = gun->reach;
        }
        if (!gun || triggered || !gun->isTrigger) return;
        triggered = true;
        for (Enemy* e : scene.FindObjectsOfType<Enemy>()) {
            if (!e->living) continue;
            ++livingAtTrigger;
            const engine::Vector3 body =
                e->myRigidbody ? e->myRigidbody->position() : e->transform().position();
            nearestAtTrigger = std::min(
                nearestAtTrigger, engine::Vector3::Distance(body, gun->transform().position()));
        }
    });
    ASSERT_TRUE(triggered) << out.str();
    EXPECT_EQ(livingAtTrigger, 2) << "the bot shot the thugs before the gun";
    // Under the hint the thugs stand where the hint caught them; without it they have come in.
    if (GetParam().hintSeen) {
        EXPECT_LE(nearestAtTrigger, reach);
    }
    EXPECT_NE(out.str().find("level 4: won in "), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayBotPropShotTest,
                         ::testing::Values(PropShotCase{"ByReach", true},
                                           PropShotCase{"UnderTheHint", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayBotPropTest, ShootsTheGunOfAPositionWhoseOnlyEnemyIsTheGunman) {
    PlayOnly(FightThenEnd({0, 0, -8}, {0, 0, -7.5f}, {0, 0, -6.5f},
                          R"({ "name": "Gun", "template": "Props/Gun", "position": [1, 0, -1] })"));
    std::ostringstream out;
    silk::PlayBot bot(scene, 1, out);
    Run(bot, 60 * 30);
    // The line of a won level comes only once the gunman's position has been cleared.
    EXPECT_NE(out.str().find("level 4: won in "), std::string::npos) << out.str();
}

}  // namespace
