// The floating barrel (the game's FloatingBarrel piece) in a running level: it bobs about the
// place it started from and turns slowly, alike at any frame rate; a web hit stops that and
// hands it to physics, where it rises in a weightless ("Spacecraft") level and falls anywhere
// else.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/IsWeightlessness.h"
#include "managers/GameFlowFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/services/PublisherSdk.h"
#include "platform/time/Time.h"
#include "props/Floating.h"

namespace flowtest {
namespace {

class FloatingTest : public GameFlowTest {
protected:
    // Builds and starts a level named `rootName` holding one floating barrel at (0, 2, 5).
    Floating* StartLevelWithBarrel(const std::string& rootName) {
        std::filesystem::create_directories(content_.Path() / "FloatTest");
        std::ofstream(content_.Path() / "FloatTest" / (rootName + ".json")) << R"({
          "name": ")" << rootName << R"(",
          "components": [{ "LevelBehaviour": {} }],
          "children": [{ "name": "Barrel", "template": "Levels/Pieces/FloatingBarrel", "position": [0, 2, 5] }] })";
        BuildScene({"FloatTest/" + rootName});
        Frames(1);
        engine::Transform* level = scene.Find("FlowScene/LevelParent")->transform().GetChild(0);
        engine::Transform* barrel = level ? level->Find("Barrel") : nullptr;
        return barrel ? barrel->gameObject().GetComponent<Floating>() : nullptr;
    }
};

// The bob and the turn follow game time: one second of play moves them as far at 30, 60 and
// 120 frames a second.
TEST_F(FloatingTest, ItBobsAboutWhereItStartedAndTurnsAtTheSameSpeedAtEveryFrameRate) {
    for (const int fps : {30, 60, 120}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        Floating* barrel = StartLevelWithBarrel("Harbor_1");
        ASSERT_TRUE(barrel);
        const engine::Vector3 rest = barrel->oldPos;
        EXPECT_NEAR(rest.y, 2.0f, 0.1f);  // taken before the first frame, not at the bob's top
        const float radianBefore = barrel->radian;
        const float yawBefore = barrel->transform().eulerAngles().y;
        const double timeBefore = engine::Time::time();
        for (int i = 0; i < fps; ++i) {
            engine::Input::BeginFrame();
            scene.Tick(1.0f / static_cast<float>(fps));
            engine::PublisherSdk::Update();
        }
        const float seconds = static_cast<float>(engine::Time::time() - timeBefore);
        EXPECT_NEAR(seconds, 1.0f, 1e-3f) << "the level plays at full speed";
        const float radian = barrel->radian;
        EXPECT_NEAR(radian - radianBefore, barrel->perRadian * seconds, 1e-3f);
        const engine::Vector3 at = barrel->transform().position();
        EXPECT_NEAR(at.y, rest.y + std::cos(radian) * barrel->radius, 1e-4f);
        EXPECT_NEAR(at.x, rest.x, 1e-4f);
        EXPECT_NEAR(at.z, rest.z, 1e-4f);
        EXPECT_NEAR(std::fmod(barrel->transform().eulerAngles().y - yawBefore + 360.0f, 360.0f),
                    Floating::kTurnDegreesPerSecond * seconds, 0.05f);
        scene.Clear();
    }
}

TEST_F(FloatingTest, AWebHitHandsItToPhysicsWhereItRisesOnlyInWeightlessLevels) {
    const struct {
        const char* level;
        bool rises;
    } cases[] = {{"Spacecraft_1", true}, {"Harbor_1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Floating* barrel = StartLevelWithBarrel(c.level);
        ASSERT_TRUE(barrel);
        auto* body = barrel->GetComponent<engine::RigidBody>();
        ASSERT_TRUE(body && body->isKinematic());

        barrel->BeAttack(nullptr, nullptr);
        EXPECT_FALSE(barrel->isCanFloating);
        EXPECT_FALSE(body->isKinematic());
        ASSERT_TRUE(barrel->GetComponent<IsWeightlessness>());
        barrel->BeAttack(nullptr, nullptr);  // a second hit adds no second lift
        EXPECT_EQ(barrel->gameObject().GetComponents<IsWeightlessness>().size(), 1u);

        const float radian = barrel->radian;
        const float heightBefore = barrel->transform().position().y;
        Frames(30);
        EXPECT_EQ(barrel->radian, radian);  // no more bobbing
        const float climb = barrel->transform().position().y - heightBefore;
        if (c.rises) {
            EXPECT_GT(climb, 3.0f);
            EXPECT_GT(body->velocity().y, 20.0f);  // ever faster
        } else {
            EXPECT_LT(climb, -1.0f);
        }
        scene.Clear();
    }
}

}  // namespace
}  // namespace flowtest
