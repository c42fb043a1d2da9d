// The game scene as silkstrike starts it: the level of the saved number is built, the instant-win
// key leads on to the next level, every listed level is well formed (its enemies before her
// stand points, facing her, stored ones found in the theme's folder) and the themes look their
// own, the first levels bring one new thing at a time; and level 1 as the player sees it (set
// SILK_LEVEL_SHOTS to a folder to get a picture of every listed level).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/LevelOrder.h"
#include "persistence/SaveKeys.h"
#include "platform/content/LayerMask.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "props/GunBehaviour.h"
#include "support/GameWindow.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

constexpr const char* kGameScene = "Scenes/Game";

class GameSceneTest : public GameFlowTest {
protected:
    std::vector<std::string> LevelPaths() {
        auto sceneTemplate = engine::Resources::Load<engine::Template>(kGameScene);
        if (!sceneTemplate) return {};
        const auto* order = sceneTemplate->root().GetComponentInChildren<LevelOrder>(true);
        return order ? order->levelObPathList : std::vector<std::string>{};
    }
};

TEST_F(GameSceneTest, StartsTheSavedLevelAndTheWinKeyLeadsOnToTheNextLevel) {
    InstantiateScene(kGameScene);
    Frames(1);
    EXPECT_EQ(currentLevelName(), "Meadow_1(Clone)");
    EXPECT_TRUE(GameingPannel::Panel()->isShowIng);
    EXPECT_EQ(GameingPannel::Panel()->Level1Text()->text(), "1");
    EXPECT_FALSE(game().isWeightlessness);

    PressKey(engine::KeyCode::M);
    EXPECT_TRUE(game().success());
    EXPECT_EQ(SaveKeys::Level.Read(), 2);
    EXPECT_TRUE(UIManager::FindPanel("ConfettiPannel")->isShowIng) << "the celebration";
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the SDK's continuation resumed play";

    levels().ShowLevelAndAds();  // what the victory screen does when it closes
    Frames(1);
    EXPECT_EQ(currentLevelName(), "Harbor_1(Clone)");
    EXPECT_EQ(levels().levelParent->childCount(), 1) << "the old level is gone";
    EXPECT_TRUE(GameingPannel::Panel()->MilestoneRect()->gameObject().activeSelf())
        << "the milestone bar is back for the next level";
    EXPECT_EQ(GameingPannel::Panel()->Level2Text()->text(), "2");
    EXPECT_EQ(Notices(), (std::vector<Notice>{
                             {"level_started", 1}, {"level_completed", 1}, {"level_started", 2}}));
}

TEST_F(GameSceneTest, EveryListedLevelIsWellFormedAndEachThemeHasItsOwnSky) {
    const std::vector<std::string> paths = LevelPaths();
    ASSERT_GE(paths.size(), 6u);
    const int ground = engine::LayerMask::NameToLayer("Groud");
    std::map<std::string, std::set<const engine::Material*>> skiesByTheme;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto level = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(level);
        const engine::SceneObject& root = level->root();
        const auto* behaviour = root.GetComponent<LevelBehaviour>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_GT(behaviour->totalEnemyNum, 0);
        ASSERT_TRUE(behaviour->skybox);
        EXPECT_EQ(behaviour->skybox->shaderName(), "Skybox");
        EXPECT_NE(root.transform().Find("PlayerStart"), nullptr);
        EXPECT_NE(root.transform().Find("CombatPos1"), nullptr);
        // Every enemy, placed in a position or stored in its list, stands a few metres in
        // front of her stand point facing her, and a stored one has a template in the theme's
        // enemy folder.
        const std::string theme = LevelBehaviour::ThemeOf(root.name());
        int enemies = 0;
        for (const engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name().rfind("CombatPos", 0) != 0) continue;
            SCOPED_TRACE(child->gameObject().name());
            const auto* position = child->gameObject().GetComponent<CombatPostion>();
            ASSERT_NE(position, nullptr);
            ASSERT_TRUE(position->playerPos);
            const engine::Vector3 stand = position->playerPos->transform().position();
            const auto inFront = [&stand](const engine::Vector3& at) {
                const float ahead = at.z - stand.z;
                return ahead > 3.0f && ahead < 9.0f && std::abs(at.x - stand.x) < 3.5f;
            };
            int here = 0;
            for (const engine::Transform* marker : child->children()) {
                if (!marker->gameObject().GetComponent<Enemy>()) continue;
                ++here;
                EXPECT_EQ(marker->gameObject().name().rfind("Enemy", 0), 0u);
                EXPECT_TRUE(inFront(marker->position())) << marker->gameObject().name();
                EXPECT_GT(engine::Vector3::Dot(marker->forward(), {0, 0, -1}), 0.99f)
                    << marker->gameObject().name() << " faces her";
            }
            ASSERT_EQ(position->enemyDateNameList.size(), position->enemyDatePosList.size());
            for (size_t i = 0; i < position->enemyDateNameList.size(); ++i) {
                const std::string& name = position->enemyDateNameList[i];
                const std::string file =
                    "Enemy/" + position->FolderFor(theme) + "/" + name.substr(name.rfind('/') + 1);
                EXPECT_FALSE(engine::Resources::FileFor(typeid(engine::Template), file).empty())
                    << file;
                EXPECT_TRUE(inFront(position->enemyDatePosList[i])) << name;
                ++here;
            }
            EXPECT_EQ(position->bindEnemy.size() % 2, 0u) << "ropes tie pairs";
            for (int index : position->bindEnemy) {
                EXPECT_TRUE(index >= 0 && index < here) << "rope on enemy " << index;
            }
            enemies += here;
        }
        EXPECT_EQ(enemies, behaviour->totalEnemyNum) << "the award counts every enemy";
        bool hasGround = false;
        for (const engine::Transform* t : root.transform().Find("Scenery")->children()) {
            hasGround = hasGround || t->gameObject().layer() == ground;
        }
        EXPECT_TRUE(hasGround) << "something to stand on";
        skiesByTheme[LevelBehaviour::ThemeOf(root.name())].insert(behaviour->skybox.get());
    }
    EXPECT_GE(skiesByTheme.size(), 3u);
    EXPECT_TRUE(skiesByTheme.count("Spacecraft"));
    EXPECT_TRUE(skiesByTheme.count("Hell"));
    std::set<const engine::Material*> all;
    for (const auto& [theme, skies] : skiesByTheme) {
        EXPECT_EQ(skies.size(), 1u) << theme << " levels share one sky";
        all.insert(skies.begin(), skies.end());
    }
    EXPECT_EQ(all.size(), skiesByTheme.size()) << "no two themes share a sky";
}

TEST_F(GameSceneTest, EveryLevelGathersItsEnemiesAndTiesItsRopesBeforeTheFight) {
    // Built as the game builds them and left to stand for a second before the first tap: every
    // position holds all its enemies, standing and counted, and the pairs are roped.
    InstantiateScene(kGameScene);
    Frames(1);
    const std::vector<std::string> paths = LevelPaths();
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        engine::LogCapture log;
        levels().ShowLevel(static_cast<int>(i) + 1);
        Frames(60);
        for (const engine::LogEntry& e : log.Entries()) {
            EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
        }
        engine::Transform* root = levels().levelParent->GetChild(0);
        ASSERT_TRUE(root);
        int ropes = 0, enemies = 0;
        for (engine::Transform* child : root->children()) {
            auto* position = child->gameObject().GetComponent<CombatPostion>();
            if (!position) continue;
            SCOPED_TRACE(child->gameObject().name());
            // Placed and created enemies alike stand under the position.
            int expected = 0;
            for (engine::Transform* t : child->children()) {
                expected += t->gameObject().GetComponent<Enemy>() != nullptr;
            }
            EXPECT_EQ(static_cast<int>(position->enemyList.size()), expected);
            // A gunman is one more enemy to defeat there.
            int gunmen = 0;
            for (engine::Transform* t : child->children()) {
                gunmen += t->gameObject().GetComponent<GunBehaviour>() != nullptr;
            }
            EXPECT_EQ(position->enemyNumber, expected + gunmen);
            for (const auto& enemy : position->enemyList) {
                ASSERT_TRUE(enemy);
                EXPECT_TRUE(enemy->living) << enemy->gameObject().name();
                EXPECT_FALSE(enemy->isFall) << enemy->gameObject().name();
            }
            ropes += static_cast<int>(position->bindEnemy.size() / 2);
            enemies += expected;
        }
        EXPECT_EQ(enemies, levels().currentLevel->totalEnemyNum) << "the stored ones came";
        engine::Transform* solver = root->Find("RopeSolver");
        EXPECT_EQ(solver ? solver->childCount() : 0, ropes);
    }
}

TEST_F(GameSceneTest, TheFirstLevelsTeachOneThingAtATime) {
    const std::vector<std::string> paths = LevelPaths();
    ASSERT_GE(paths.size(), 4u);
    // Level 1: one enemy first, then never more than two at once.
    auto first = engine::Resources::Load<engine::Template>(paths[0]);
    ASSERT_TRUE(first);
    std::vector<int> counts;
    for (const engine::Transform* child : first->root().transform().children()) {
        const auto* position = child->gameObject().GetComponent<CombatPostion>();
        if (!position) continue;
        int here = static_cast<int>(position->enemyDateNameList.size());
        for (const engine::Transform* marker : child->children()) {
            here += marker->gameObject().GetComponent<Enemy>() != nullptr;
        }
        counts.push_back(here);
    }
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts[0], 1);
    for (int n : counts) EXPECT_LE(n, 2);

    // Among the first four: a roped pair, a wall to pin an enemy on and water to throw one in.
    const int wall = engine::LayerMask::NameToLayer("Wall");
    const int water = engine::LayerMask::NameToLayer("Water");
    bool rope = false, hasWall = false, hasWater = false;
    for (size_t i = 0; i < 4; ++i) {
        auto level = engine::Resources::Load<engine::Template>(paths[i]);
        ASSERT_TRUE(level) << paths[i];
        for (const engine::Transform* child : level->root().transform().children()) {
            if (const auto* position = child->gameObject().GetComponent<CombatPostion>())
                rope = rope || !position->bindEnemy.empty();
        }
        for (const engine::Transform* t : level->root().transform().Find("Scenery")->children()) {
            const engine::Vector3 size = t->lossyScale();
            // A wall tall enough to hold a body, not a kerb.
            hasWall = hasWall || (t->gameObject().layer() == wall && size.y >= 1.5f);
            hasWater = hasWater || t->gameObject().layer() == water;
        }
    }
    EXPECT_TRUE(rope);
    EXPECT_TRUE(hasWall);
    EXPECT_TRUE(hasWater);
}

// The levels as the game camera shows them, on a portrait headless window.
class GameSceneShotTest : public testsupport::WithGameWindow<GameSceneTest, 540, 960> {
protected:
    std::vector<uint8_t> Draw() { return DrawFrame(); }
    struct Rgb {
        int r, g, b;
    };
    // (x, y) from the top-left, as in a viewer.
    static Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
};

TEST_F(GameSceneShotTest, LevelOneShowsItsSkyItsLaneAndTheInGameScreen) {
    const char* folder = std::getenv("SILK_LEVEL_SHOTS");
    InstantiateScene(kGameScene);
    Frames(120);  // the milestone bar has come in and settled below the keys
    const std::vector<uint8_t> pixels = Draw();
    if (folder)
        engine::ScreenCapture::SavePng(std::filesystem::path(folder) / "level1.png", kWidth,
                                       kHeight);

    const Rgb sky = At(pixels, 40, 160);
    EXPECT_TRUE(sky.b > sky.r && sky.b > 150)
        << "blue sky at the top: " << sky.r << "," << sky.g << "," << sky.b;
    const Rgb grass = At(pixels, 20, 500);  // left of the lane, beside the heroine
    EXPECT_TRUE(grass.g > grass.r && grass.g > grass.b)
        << "grass beside the path: " << grass.r << "," << grass.g << "," << grass.b;
    const Rgb path = At(pixels, 270, 900);
    EXPECT_TRUE(path.r > path.g && path.g > path.b + 30)
        << "the sandy path at her feet: " << path.r << "," << path.g << "," << path.b;
    int white = 0;  // the milestone bar's slot numbers near the top
    for (int y = 215; y < 255; ++y) {
        for (int x = 120; x < 420; ++x) {
            const Rgb c = At(pixels, x, y);
            white += c.r > 235 && c.g > 235 && c.b > 235;
        }
    }
    EXPECT_GT(white, 300) << "the milestone bar is drawn";

    if (!folder) return;
    const std::vector<std::string> paths = LevelPaths();
    for (size_t i = 1; i < paths.size(); ++i) {
        levels().ShowLevel(static_cast<int>(i) + 1);
        Frames(2);
        Draw();
        engine::ScreenCapture::SavePng(
            std::filesystem::path(folder) / ("level" + std::to_string(i + 1) + ".png"), kWidth,
            kHeight);
    }
}

}  // namespace
}  // namespace flowtest
