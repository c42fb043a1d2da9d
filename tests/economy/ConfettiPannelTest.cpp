// The celebration of a won level: the victory screen it hands over to, the confetti bursts it
// plays, and the wins that never show it.
#include "economy/ConfettiPannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ads/VideoManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

class ConfettiPannelTest : public GameFlowTest {
protected:
    // Level 4 of the shipped scene: no tutorial, no power offer.
    void StartAtLevel4() {
        SaveKeys::Level.Write(4);
        InstantiateScene("Scenes/Game");
        Frames(1);
        ASSERT_TRUE(levels().currentLevel);
    }
    void RunSeconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    ConfettiPannel& screen() { return *ConfettiPannel::Panel(); }
};

TEST_F(ConfettiPannelTest, HandsOverToTheVictoryScreenOfTheSwitchAndTheLevelGoesOnWithoutIt) {
    // The game scene has both victory screens; the last case takes the asked one out.
    const struct {
        bool isUseNewVictoryPanel;
        const char* asked;
        const char* other;
        bool inTheScene;
    } cases[] = {{true, "NewVictoryPanel", "VictoryPannel", true},
                 {false, "VictoryPannel", "NewVictoryPanel", true},
                 {false, "VictoryPannel", "NewVictoryPanel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.asked) + (c.inTheScene ? "" : " taken out"));
        StartAtLevel4();
        VideoManager::KelInstance()->isUseNewVictoryPanel = c.isUseNewVictoryPanel;
        if (!c.inTheScene) {
            UIPanel* taken = UIManager::FindPanel(c.asked);
            ASSERT_NE(taken, nullptr);
            engine::Scene::Destroy(&taken->gameObject());
            Frames(1);
        }
        const LevelBehaviour* won = levels().currentLevel.Get();
        engine::LogCapture log;
        game().SetGameOver(true, true);
        EXPECT_TRUE(screen().isShowIng) << "at once, below three keys";
        RunSeconds(1.9);
        EXPECT_TRUE(screen().isShowIng);
        EXPECT_FALSE(log.Contains("Panel in this scene"));
        RunSeconds(0.2);
        EXPECT_FALSE(screen().isShowIng);
        UIPanel* asked = UIManager::FindPanel(c.asked);
        EXPECT_FALSE(log.Contains(std::string("no ") + c.other + " "));
        if (c.inTheScene) {
            ASSERT_NE(asked, nullptr);
            EXPECT_TRUE(asked->isShowIng);
            EXPECT_FALSE(log.Contains(std::string("no ") + c.asked + " in this scene"));
        } else {
            EXPECT_TRUE(log.Contains(std::string("no ") + c.asked + " in this scene"));
            // Without that screen in the scene the next level comes by itself.
            RunSeconds(3.1);
            EXPECT_NE(levels().currentLevel.Get(), won);
            EXPECT_EQ(levels().levelNumber(), 5);
            EXPECT_FALSE(game().GetGameOver());
        }
        // The game scene's objects outlive a scene change; this one ends with the case.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
    }
}

TEST_F(ConfettiPannelTest, TheBurstsGoOffInFrontOfTheCameraUnderTheirMarksAndAreMadeOnce) {
    StartAtLevel4();
    engine::Camera* cam = game().camera.Get();
    ASSERT_NE(cam, nullptr);
    for (int win = 0; win < 2; ++win) {
        SCOPED_TRACE("win " + std::to_string(win + 1));
        game().SetGameOver(true, true);
        Frames(3);
        const struct {
            const char* name;
            engine::RectTransform* mark;
            std::vector<const char*> parts;
        } bursts[] = {
            {"ConfettiBlastRainbow", screen().ConfettiBlastRainbowRect(), {"Glow", "Clouds"}},
            {"ConfettiBlastRainbow2", screen().ConfettiBlastRainbow2Rect(), {"Glow2", "Clouds2"}},
        };
        for (const auto& b : bursts) {
            SCOPED_TRACE(b.name);
            ASSERT_NE(b.mark, nullptr);
            int copies = 0;
            engine::SceneObject* burst = nullptr;
            for (int i = 0; i < cam->transform().childCount(); ++i) {
                engine::Transform* child = cam->transform().GetChild(i);
                if (child->gameObject().name() == b.name) {
                    ++copies;
                    burst = &child->gameObject();
                }
            }
            EXPECT_EQ(copies, 1);
            ASSERT_NE(burst, nullptr);
            auto* paper = burst->GetComponent<engine::ParticleSystem>();
            ASSERT_NE(paper, nullptr);
            EXPECT_GT(paper->particleCount(), 40) << "a burst, not a trickle";
            for (const char* part : b.parts) {
                engine::Transform* t = burst->transform().Find(part);
                ASSERT_NE(t, nullptr) << part;
                EXPECT_GT(t->gameObject().GetComponent<engine::ParticleSystem>()->particleCount(),
                          0)
                    << part;
            }
            engine::Vector3 corners[4];
            b.mark->GetWorldCorners(corners);
            const engine::Vector3 at = cam->WorldToScreenPoint(burst->transform().position());
            EXPECT_NEAR(at.x, (corners[0].x + corners[2].x) / 2, 1.0f);
            EXPECT_NEAR(at.y, (corners[0].y + corners[2].y) / 2, 1.0f);
            EXPECT_NEAR(at.z, screen().burstDepth, 0.01f);
        }
        // Spent, they draw nothing while the next level plays.
        RunSeconds(4);
        for (const auto& b : bursts) {
            engine::Transform* burst = cam->transform().Find(b.name);
            ASSERT_NE(burst, nullptr);
            EXPECT_FALSE(burst->gameObject().activeSelf()) << b.name;
        }
        levels().ShowLevelAndAds();
        Frames(1);
    }
}

// The level moved on before the 2 s were up (a debug key, a player quicker than the screen):
// the celebration only goes away; no victory screen comes over the next level.
TEST_F(ConfettiPannelTest, ALevelThatMovedOnMeanwhileGetsNoVictoryScreen) {
    StartAtLevel4();
    engine::LogCapture log;
    game().SetGameOver(true, true);
    RunSeconds(1);
    levels().ShowLevelAndAds();
    RunSeconds(1.5);
    EXPECT_FALSE(screen().isShowIng);
    EXPECT_FALSE(log.Contains("VictoryPanel"));
    EXPECT_FALSE(log.Contains("VictoryPannel"));
    EXPECT_FALSE(game().GetGameOver()) << "the next level plays";
}

// With three keys the treasure boxes come first (and open the victory screen themselves).
TEST_F(ConfettiPannelTest, AWinWithThreeKeysGoesToTheTreasureBoxesAndNeverCelebrates) {
    SaveKeys::KeyNum.Write(3);
    BuildScene({AddLevel("a", "Meadow_1")});
    Frames(1);
    game().SetGameOver(true, true);
    RunSeconds(5);
    EXPECT_EQ(ShowsOf("TreasureBoxPannel").size(), 1u);
    EXPECT_TRUE(ShowsOf("ConfettiPannel").empty());
}

}  // namespace
}  // namespace flowtest
