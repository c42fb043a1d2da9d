// TimeManager: the slow motion and its linear recovery on the scaled clock, the physics step
// following the time scale, a request during a recovery being ignored, and SetTimeImmediate
// cancelling a recovery so that the next request starts afresh.
#include <gtest/gtest.h>

#include "managers/TimeManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"

namespace {

using engine::Time;

constexpr float kFrame = 1.0f / 60;

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine::TweenManager::Get().Clear();
        engine::Scene::SetCurrent(&scene);
        manager = TimeManager::KelInstance();
    }
    void TearDown() override {
        engine::TweenManager::Get().Clear();
        Time::Reset();
    }
    // Runs frames until the recovery is over (or `limit` real seconds); returns the real seconds
    // it took, checking on every frame that the physics step follows the time scale.
    float RunRecovery(float limit = 3.0f) {
        float real = 0;
        float last = Time::timeScale();
        while (manager->lowSpeeding && real < limit) {
            scene.Tick(kFrame);
            real += kFrame;
            EXPECT_GE(Time::timeScale(), last - 1e-6f) << "the recovery only speeds up";
            EXPECT_NEAR(Time::fixedDeltaTime(), Time::timeScale() / 50, 1e-6f);
            last = Time::timeScale();
        }
        return real;
    }

    engine::Scene scene;
    TimeManager* manager = nullptr;
};

TEST_F(TimeManagerTest, SlowMotionRecoversLinearlyOnTheScaledClockToNormalSpeed) {
    manager->TimePauseAndStart(0.1f, 0.2f, 0);
    EXPECT_TRUE(manager->lowSpeeding);
    scene.Tick(kFrame);
    // From a tenth of the scale, advanced by this frame's time, taken at the old scale of 1.
    EXPECT_NEAR(Time::timeScale(), 0.1f + 0.9f * kFrame / 0.2f, 1e-4f);
    scene.Tick(kFrame);
    EXPECT_NEAR(Time::timeScale(), 0.175f + 0.9f * (0.175f * kFrame) / 0.2f, 1e-4f)
        << "the recovery runs on the scaled clock";

    const float real = RunRecovery();
    // 0.2 scaled seconds from a scale of 0.1 take about ln(10) / 4.5 = 0.51 real seconds.
    EXPECT_GT(real, 0.4f);
    EXPECT_LT(real, 0.65f);
    EXPECT_FALSE(manager->lowSpeeding);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeManagerTest, ARequestDuringARecoveryIsIgnored) {
    manager->TimePauseAndStart(0.1f, 0.2f, 0);
    for (int i = 0; i < 10; ++i) scene.Tick(kFrame);
    const float scale = Time::timeScale();

    manager->TimePauseAndStart(0.1f, 2.0f, 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), scale);
    scene.Tick(kFrame);
    EXPECT_GT(Time::timeScale(), scale) << "neither deepened nor restarted";
    EXPECT_LT(RunRecovery(), 0.5f) << "and not lengthened to 2 s";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, SetTimeImmediateCancelsTheRecoveryAndTheNextRequestStartsAfresh) {
    manager->TimePauseAndStart(0.1f, 0.2f, 0);
    for (int i = 0; i < 5; ++i) scene.Tick(kFrame);
    ASSERT_LT(Time::timeScale(), 0.5f);

    manager->SetTimeImmediate(1);
    EXPECT_FALSE(manager->lowSpeeding);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the old recovery no longer drives the scale";

    manager->TimePauseAndStart(0.1f, 0.2f, 0.2f);
    EXPECT_TRUE(manager->lowSpeeding);
    for (int i = 0; i < 11; ++i) scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal speed through the 0.2 s delay";
    for (int i = 0; i < 3; ++i) scene.Tick(kFrame);
    EXPECT_LT(Time::timeScale(), 0.2f) << "then the slow motion";
    RunRecovery();
    EXPECT_FALSE(manager->lowSpeeding);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, SetTimeImmediateSetsTheScaleAndKeepsAPositivePhysicsStep) {
    engine::LogCapture capture;
    const struct {
        float value, scale, step;
    } steps[] = {{0.5f, 0.5f, 0.01f}, {0.0f, 0.0f, 0.01f}, {2.0f, 2.0f, 0.04f}, {1, 1, 0.02f}};
    for (const auto& s : steps) {
        manager->SetTimeImmediate(s.value);
        EXPECT_FLOAT_EQ(Time::timeScale(), s.scale) << s.value;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), s.step) << s.value;
        scene.Tick(kFrame);
    }
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
}

}  // namespace
