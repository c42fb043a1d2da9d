// Timer: completion after the duration, the per-frame callback, looping with a steady period,
// cancelling (also from a callback), real-time mode against a frozen clock, and the timer
// ending with its owner.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/time/Timer.h"

namespace {

using engine::Timer;

// Adds nothing to Component; a timer needs an owner whose enabling, disabling and destruction it
// can follow.
class TimerOwner : public engine::Component {};

// Chosen against the 0.25 s durations below: two frames reach 0.2 s and the third passes the end
// at 0.3 s, so completion falls clearly between ticks.
constexpr float kFrame = 0.1f;

class TimerTest : public ::testing::Test {
protected:
    // Also called directly by EndsUnfiredWithItsOwner, to get a fresh clock and owner for each
    // case.
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        object = scene.CreateObject("Owner");
        owner = object->AddComponent<TimerOwner>();
    }
    // The time scale is static, so the zero set in RealTimeModeIgnoresTheTimeScale would otherwise
    // remain after the test.
    void TearDown() override { engine::Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    engine::Scene scene;
    engine::SceneObject* object = nullptr;
    TimerOwner* owner = nullptr;
    int completed = 0;
    std::vector<float> updates;
    std::function<void()> onComplete = [this] { ++completed; };
    std::function<void(float)> onUpdate = [this](float elapsed) { updates.push_back(elapsed); };
};

// The third frame brings 0.3 s, but the callback is given 0.25. Five further frames change neither
// the completion count nor the number of updates.
TEST_F(TimerTest, CompletesOnceAfterItsDurationReportingTheElapsedTimeEachFrame) {
    auto timer = Timer::Register(*owner, 0.25f, onComplete, onUpdate);

    Frames(2);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(timer->isDone());
    EXPECT_NEAR(timer->GetTimeRemaining(), 0.05f, 1e-5);
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(timer->isDone());
    Frames(5);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_NEAR(updates[0], 0.1f, 1e-5);
    EXPECT_NEAR(updates[1], 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(updates[2], 0.25f) << "clamped to the duration";
}

TEST_F(TimerTest, ALoopKeepsItsPeriodUntilCancelled) {
    auto timer = Timer::Register(*owner, 0.3f, onComplete, {}, true);

    // Ticks end at multiples of 0.125 s, so the rounds due at 0.3, 0.6, 0.9 and 1.2 s complete at
    // 0.375, 0.625, 1.0 and 1.25 s.
    for (int i = 0; i < 10; ++i) scene.Tick(0.125f);
    // 1.25 s hold four rounds of 0.3 s; starting each round afresh would have fitted three.
    EXPECT_EQ(completed, 4) << "the overshoot of each round carries over";
    EXPECT_FALSE(timer->isDone());

    timer->Cancel();
    Frames(10);
    EXPECT_EQ(completed, 4);
    EXPECT_TRUE(timer->isDone());
    EXPECT_TRUE(timer->isCancelled());
}

TEST_F(TimerTest, CancellingFromItsOwnCallbacksStopsAtOnce) {
    // Declared before Register because the lambda captures it by reference. The callback first
    // runs during a later tick, when the assignment has been made.
    std::shared_ptr<Timer> timer;
    timer = Timer::Register(
        *owner, 0.15f, onComplete, [&](float) { timer->Cancel(); }, true);

    Frames(5);
    EXPECT_EQ(completed, 0) << "cancelled in the first update, before its completion check";
    EXPECT_TRUE(timer->isDone());
}

// Three frames are 0.3 s of real time, enough for the 0.25 s timer on the real clock, while the
// scaled one gets no time. Both share `onComplete`, so a count of 1 means that only one fired.
TEST_F(TimerTest, RealTimeModeIgnoresTheTimeScale) {
    auto real = Timer::Register(*owner, 0.25f, onComplete, {}, false, true);
    auto scaled = Timer::Register(*owner, 0.25f, onComplete, {}, false, false);
    engine::Time::SetTimeScale(0);

    Frames(3);
    EXPECT_TRUE(real->isDone());
    EXPECT_FALSE(scaled->isDone());
    EXPECT_EQ(completed, 1);
}

// Losing the owner makes a timer done but not cancelled. One frame runs before the stop, and the
// five after it would take a living timer past 0.25 s, so zero completions shows that it really
// ended.
TEST_F(TimerTest, EndsUnfiredWithItsOwner) {
    struct Case {
        const char* name;
        std::function<void(TimerOwner&)> stop;
        size_t updates;  // a destroyed owner still runs the frame at whose end it goes
    };
    const Case cases[] = {
        {"owner disabled", [](TimerOwner& c) { c.SetEnabled(false); }, 1},
        {"owner destroyed", [](TimerOwner& c) { engine::Scene::Destroy(&c.gameObject()); }, 2},
    };
    for (const Case& c : cases) {
        // The previous case left its owner disabled or destroyed, so a new one is made; the
        // counters belong to the fixture and must be cleared by hand.
        SetUp();
        completed = 0;
        updates.clear();
        auto timer = Timer::Register(*owner, 0.25f, onComplete, onUpdate);
        Frames(1);
        c.stop(*owner);
        Frames(5);
        EXPECT_TRUE(timer->isDone()) << c.name;
        EXPECT_FALSE(timer->isCancelled()) << c.name;
        EXPECT_EQ(completed, 0) << c.name;
        EXPECT_EQ(updates.size(), c.updates) << c.name;
    }
}

// Registering on a disabled owner gives a timer that is done from the outset, with one warning
// logged. Enabling the owner later does not start it: even with a zero duration, three frames
// bring no completion.
TEST_F(TimerTest, AnOwnerThatCannotRunRoutinesRunsNothing) {
    owner->SetEnabled(false);
    engine::LogCapture capture;

    auto timer = Timer::Register(*owner, 0.0f, onComplete);
    owner->SetEnabled(true);
    Frames(3);

    EXPECT_TRUE(timer->isDone());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 1);
}

}  // namespace
