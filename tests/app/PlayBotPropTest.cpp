// The play bot at a position that only its prop still holds: a gunman counts as one of his
// position's enemies, so with nobody else left to shoot the bot fires at the gun.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayBotFlowFixture.h"
#include "app/PlayBot.h"
#include "managers/LevelOrder.h"
#include "persistence/SaveKeys.h"

namespace {

class PlayBotPropTest : public flowtest::PlayBotFlowTest {};

TEST_F(PlayBotPropTest, ShootsTheGunOfAPositionWhoseOnlyEnemyIsTheGunman) {
    const std::string level = R"({
      "name": "Meadow_1",
      "components": [{ "LevelBehaviour": {} }],
      "children": [
        { "name": "Player", "template": "Player/SpiderGril", "position": [0, 0, -8],
          "overrides": [{ "path": ".", "PlayerControl": { "CombatList": ["Fight", "End"] } }] },
        { "name": "Ground", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
        { "name": "Fight", "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
          "children": [{ "name": "Stand", "position": [0, 0, -7.5] },
                       { "name": "Gun", "template": "Props/Gun", "position": [1, 0, -1] }] },
        { "name": "End", "components": [{ "CombatPostion": { "playerPos": "End/Stand" } }],
          "children": [{ "name": "Stand", "position": [0, 0, -6.5] }] }
      ] })";
    std::filesystem::create_directories(content_.Path() / "BotPropLevels");
    std::ofstream(content_.Path() / "BotPropLevels" / "Meadow_1.json") << level;
    // The game scene as it ships, playing this level only, past the tutorial levels (their
    // hints hold her fire).
    SaveKeys::Level.Write(4);
    InstantiateScene("Scenes/Game");
    auto* order = scene.FindObjectOfType<LevelOrder>();
    ASSERT_TRUE(order);
    order->levelObPathList = {"BotPropLevels/Meadow_1"};
    std::ostringstream out;
    silk::PlayBot bot(scene, 1, out);
    Run(bot, 60 * 30);
    // The line of a won level comes only once the gunman's position has been cleared.
    EXPECT_NE(out.str().find("level 4: won in "), std::string::npos) << out.str();
}

}  // namespace
