// The game clock: scaling, the clamp on long frames and the physics step length.
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/time/Time.h"

using namespace engine;

// With scale 0.5, a frame of 0.1 s moves the scaled clock by 0.05 s and the unscaled one by the
// full 0.1 s.
TEST(Time, ScaledAndUnscaledClocks) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 1e-6);
    Time::SetTimeScale(-3.0f);  // clamped: time never runs backwards
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// The limit applies to the scaled delta alone; the unscaled delta still reports all 5 s.
TEST(Time, ALongFrameIsClampedBeforeScaling) {
    Time::Reset();
    Time::BeginFrame(5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 5.0f);
}

// Between BeginFixedStep and EndFixedStep deltaTime gives the step length, 0.01 s; afterwards it
// gives the frame's 1/60 s again.
TEST(Time, PhysicsStepReadsAsDeltaTimeInsideAStep) {
    Time::Reset();
    Time::BeginFrame(1.0f / 60.0f);
    Time::SetFixedDeltaTime(0.01f);
    Time::BeginFixedStep();
    EXPECT_TRUE(Time::inFixedTimeStep());
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    Time::EndFixedStep();
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-7f);
    EXPECT_EQ(Time::fixedStepCount(), 1u);

    LogCapture capture;
    // A zero step length is refused with one logged error, and the previous 0.01 s stays in force.
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
}
