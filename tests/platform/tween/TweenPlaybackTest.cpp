// Tween playback: value types, start capture after the delay, relative ends, loops, the three
// clocks (scaled, real, physics step), callbacks, queries and control through handles.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "TweenFixture.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {

using TweenPlayback = TweenFixture;

// Plays tweens through their whole life and checks value, callbacks and handle queries at chosen
// times. Most tests call Step, which feeds the same seconds to the scaled and the real clock; the
// clock tests call scene.Tick instead, so that time scale and physics steps take part. Callbacks
// made with Note append to `events`, which turns their order into a list that can be compared. A
// tween reads its start value when its delay ends, so loops over cases set `value` back to 0
// before they start the next tween.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at1_25;  // value 1.25 s in: in the second loop
    float atEnd;
};

}  // namespace

TEST_F(TweenPlayback, EveryValueTypeReachesItsEndThroughTheMiddle) {
    Vector2 v2;
    Vector3 v3;
    Color color = Color::black();
    Quaternion rotation;
    const Quaternion turned = Quaternion::Euler(0, 90, 0);
    Tweens::To(
        *owner, [&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(2, 4), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        *owner, [&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(2, 4, 6), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        *owner, [&] { return color; }, [&](Color c) { color = c; }, Color::white(), 1)
        .SetEase(Ease::Linear);
    Tweens::To(
        *owner, [&] { return rotation; }, [&](Quaternion q) { rotation = q; }, turned, 1)
        .SetEase(Ease::Linear);

    Step(0.5f);
    // Exact comparison works here because halves of these small whole numbers have no rounding.
    EXPECT_EQ(v2, Vector2(1, 2));
    EXPECT_EQ(v3, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    // Black and white are both opaque, so alpha stays at 1 while the other channels move.
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    // Slerp: half the angle, on the same axis.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), rotation), 45.0f, 0.05f);
    // 45 degrees from both ends of a 90 degree turn puts the rotation on the direct path, not
    // merely at the right distance from the start.
    EXPECT_NEAR(Quaternion::Angle(rotation, turned), 45.0f, 0.05f);

    Step(0.5f);
    EXPECT_EQ(v3, Vector3(2, 4, 6));
    EXPECT_NEAR(Quaternion::Angle(rotation, turned), 0.0f, 0.05f);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(TweenPlayback, DefaultEaseIsOutQuad) {
    // Built without ValueTween, which would set a linear ease and hide the default.
    Tweens::To(
        *owner, [this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    // OutQuad half way: 1 - (1 - 0.5)^2 = 0.75, where a linear ease would give 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenPlayback, StartValueIsReadWhenTheDelayEnds) {
    ValueTween(1.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start"));
    Step(0.25f);
    EXPECT_EQ(sets, 0);
    EXPECT_TRUE(events.empty());
    value = 0.5f;  // moved by something else during the delay
    Step(0.25f);   // the delay ends here
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Half of the way from 0.5 to 1 adds 0.25. A start read when the tween was created would give
    // 0.5 here instead.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);  // halfway from 0.5, not from 0
}

TEST_F(TweenPlayback, RelativeEndIsAddedToTheStart) {
    value = 2.0f;
    // The 3 is a distance rather than a target: 2 + 3 = 5.
    ValueTween(3.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenPlayback, FreeFloatNeedsNoGetter) {
    float seen = -1;
    Tweens::Float(*owner, 10, 20, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    // A quarter of the way from 10 to 20: 10 + 10 * 0.25 = 12.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(seen, 12.5f);
}

TEST_F(TweenPlayback, LoopTypesEndWhereTheyShould) {
    const LoopCase cases[] = {
        {"Restart x2", LoopType::Restart, 2, 0.25f, 1.0f},
        {"Restart x3", LoopType::Restart, 3, 0.25f, 1.0f},
        {"Yoyo x2", LoopType::Yoyo, 2, 0.75f, 0.0f},
        {"Yoyo x3", LoopType::Yoyo, 3, 0.75f, 1.0f},
        {"Incremental x2", LoopType::Incremental, 2, 1.25f, 2.0f},
        {"Incremental x3", LoopType::Incremental, 3, 1.25f, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        value = 0;
        events.clear();
        TweenHandle h = ValueTween(1.0f, 1.0f)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete(Note("step"))
                            .OnComplete(Note("complete"));
        // Five quarter steps reach 1.25 s, 0.25 into the second loop. Restart gives 0.25 again,
        // Yoyo runs back to 1 - 0.25 = 0.75, and Incremental goes on to 1 + 0.25.
        Step(0.25f, 5);
        EXPECT_FLOAT_EQ(value, c.at1_25);
        EXPECT_EQ(h.CompletedLoops(), 1);
        // The rest of the loops in quarter steps: 2 * 4 - 5 = 3 for two loops, 3 * 4 - 5 = 7 for
        // three.
        Step(0.25f, c.loops * 4 - 5);
        EXPECT_FLOAT_EQ(value, c.atEnd);
        EXPECT_FALSE(h.IsActive());
        // Each loop reports one step, the last one included, and the completion follows after
        // them.
        std::vector<std::string> expected(c.loops, "step");
        expected.push_back("complete");
        EXPECT_EQ(events, expected);
    }
}

TEST_F(TweenPlayback, OneLongUpdateRunsEveryStepCompleteItPasses) {
    int steps = 0;
    ValueTween(1.0f, 0.1f).SetLoops(5, LoopType::Incremental).OnStepComplete([&] { ++steps; });
    // The third loop ends right at the end of this step, and a loop end that is just reached
    // counts as passed.
    Step(0.3f);  // the first three loops end within this one update
    EXPECT_EQ(steps, 3);
    Step(1.0f);
    EXPECT_EQ(steps, 5);
    // Incremental adds 1 for each loop, so five loops end at 5.
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenPlayback, EndlessLoopsGoOnUntilKilled) {
    bool completed = false;
    TweenHandle h =
        ValueTween(1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // 0.25 is exact in binary, so 400 steps add up to 100 s without drift and the loop count can
    // be compared exactly.
    Step(0.25f, 400);  // 100 seconds
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.CompletedLoops(), 100);
    EXPECT_EQ(h.Duration(), std::numeric_limits<float>::infinity());
    // 100 loops are done, an even number, so the yoyo runs forwards again and stands at 0.25.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    // A plain kill leaves the value where it is and does not run OnComplete.
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenPlayback, CompletingAnEndlessLoopEndsTheCurrentLegAndDies) {
    struct Case {
        LoopType type;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 1.0f},      // loop 3 forwards: its end
        {LoopType::Yoyo, 1.5f, 0.0f},         // loop 2 runs backwards: back at the start
        {LoopType::Yoyo, 2.5f, 1.0f},         // loop 3 forwards again
        {LoopType::Incremental, 2.5f, 3.0f},  // loop 3 ends at 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.seconds);
        TweenManager::Get().Clear();
        value = 0;
        int completes = 0, kills = 0;
        TweenHandle h = ValueTween(1.0f, 1.0f)
                            .SetLoops(-1, c.type)
                            .OnComplete([&] { ++completes; })
                            .OnKill([&] { ++kills; });
        // Turns seconds into quarter steps: 2.5 s is 10 steps and 1.5 s is 6, each ending half way
        // through a loop.
        Step(0.25f, static_cast<int>(c.seconds * 4));
        // An endless tween has no last loop to jump to, so Complete goes to the end of the running
        // one. It still runs OnComplete and OnKill once each.
        h.Complete();
        EXPECT_FLOAT_EQ(value, c.expected);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenPlayback, CallbacksRunInOrder) {
    ValueTween(1.0f, 0.5f)
        .SetLoops(2)
        .OnStart(Note("start"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Each step finishes one loop. Within an update the order is OnUpdate, then OnStepComplete;
    // OnComplete and OnKill follow the last loop alone, and OnStart comes once before everything.
    Step(0.5f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "step", "update", "step",
                                                "complete", "kill"}));
}

TEST_F(TweenPlayback, ScaledAndRealClocks) {
    float scaled = 0, real = 0;
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { real = v; })
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    Time::SetTimeScale(0.0f);
    // Goes through the scene because Step would hand both clocks the same time and never show the
    // time scale.
    scene.Tick(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);  // paused game time
    EXPECT_FLOAT_EQ(real, 0.25f);
    Time::SetTimeScale(0.5f);
    scene.Tick(0.25f);
    // 0.25 s at half speed adds 0.125 to the scaled tween, while the real one has now run 0.25 +
    // 0.25 = 0.5.
    EXPECT_FLOAT_EQ(scaled, 0.125f);
    EXPECT_FLOAT_EQ(real, 0.5f);
}

// A physics-step tween follows the scaled physics clock, whatever the step and the time scale:
// it has run exactly (steps taken x step) seconds after every frame.
TEST_F(TweenPlayback, FixedTweensFollowThePhysicsClock) {
    Time::SetFixedDeltaTime(0.01f);
    Time::SetTimeScale(0.5f);
    float fixedValue = 0, frameValue = 0;
    bool done = false;
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { fixedValue = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .OnComplete([&] { done = true; });
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { frameValue = v; }).SetEase(Ease::Linear);

    uint64_t stepsAtEnd = 0;
    // 130 frames at half speed are about 1.08 s of scaled time, enough for the 1 s tween. The
    // limit ends the loop if the tween never completes.
    for (int frame = 0; frame < 130 && !done; ++frame) {
        // A frame brings about 0.0083 s of scaled time, less than one 0.01 s step, so some frames
        // take no physics step and must leave the value alone.
        scene.Tick(1.0f / 60.0f);
        // Once the tween is done its value stays at 1, so it is compared with the step count only
        // while it runs.
        if (!done) {
            EXPECT_NEAR(fixedValue, Time::fixedStepCount() * 0.01f, 1e-4f);
        }
        stepsAtEnd = Time::fixedStepCount();
    }
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fixedValue, 1.0f);
    EXPECT_EQ(stepsAtEnd, 100u);           // 1 s of scaled time at 0.01 s a step
    EXPECT_NEAR(Time::time(), 1.0, 0.01);  // which took 2 s of real time at half speed
    EXPECT_FLOAT_EQ(frameValue, 1.0f);

    // The step may change while a tween runs; it keeps to the clock.
    done = false;
    fixedValue = 0;
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { fixedValue = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Fixed)
        .OnComplete([&] { done = true; });
    // The step counter keeps running from the first half of the test, so the steps of this tween
    // are counted from here.
    const uint64_t before = Time::fixedStepCount();
    for (int frame = 0; frame < 10; ++frame) scene.Tick(1.0f / 60.0f);
    // Worked out before the step changes, because these steps were 0.01 s long and the later ones
    // are 0.02 s.
    const float ranFirst = (Time::fixedStepCount() - before) * 0.01f;
    Time::SetFixedDeltaTime(0.02f);
    const uint64_t middle = Time::fixedStepCount();
    for (int frame = 0; frame < 10; ++frame) scene.Tick(1.0f / 60.0f);
    // Adds up both stretches, each with its own step length. Using one length for the whole count
    // would give the wrong time.
    EXPECT_NEAR(fixedValue, ranFirst + (Time::fixedStepCount() - middle) * 0.02f, 1e-4f);
}

TEST_F(TweenPlayback, ZeroDurationEndsOnTheFirstUpdate) {
    ValueTween(3.0f, 0.0f).OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(value, 0.0f);  // nothing happens before an update
    // An update that takes no time is enough to finish a tween with no duration.
    Step(0.0f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenPlayback, BadDurationsAreLoggedAndPlayable) {
    LogCapture capture;
    // The negative duration is logged as soon as the tween is made, before any update, and the
    // tween stays playable.
    ValueTween(1.0f, -2.0f);
    EXPECT_TRUE(capture.Contains("duration"));
    // Endless loops of no length could never be played out, so the tween is logged and ended
    // instead, with its value at the end.
    TweenHandle endless = ValueTween(1.0f, 0.0f).SetLoops(-1);
    Step(0.1f);
    EXPECT_TRUE(capture.Contains("loops for ever but lasts no time"));
    EXPECT_FALSE(endless.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenPlayback, TimingIsFixedOnceStarted) {
    LogCapture capture;
    TweenHandle h = ValueTween(1.0f, 1.0f);
    Step(0.25f);
    // The tween is already running, so both calls are refused with one log line each.
    h.SetDelay(5.0f).SetLoops(3);
    EXPECT_EQ(capture.Count("ignored"), 2);
    // Brings the total to 1 s. The tween ends on time, so neither the delay nor the extra loops
    // took effect.
    Step(0.75f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenPlayback, PausePlayRestartAndQueries) {
    TweenHandle h = ValueTween(1.0f, 1.0f).SetLoops(2).SetAutoKill(false);
    // By default the duration covers all loops, 2 * 1 s; passing false gives the length of one
    // loop. Elapsed below works the same way, with 1.25 s overall and 0.25 s in the current loop.
    EXPECT_FLOAT_EQ(h.Duration(), 2.0f);
    EXPECT_FLOAT_EQ(h.Duration(false), 1.0f);
    Step(0.25f, 5);
    EXPECT_FLOAT_EQ(h.Elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(h.Elapsed(false), 0.25f);

    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    h.Play();
    // The paused step does not count: 1.25 + 0.75 = 2 s, the end of the second loop.
    Step(0.25f, 3);
    EXPECT_TRUE(h.IsComplete());  // kept at its end: SetAutoKill(false)
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_FLOAT_EQ(value, 1.0f);

    // Works on a finished tween because it was kept alive. The value goes back to the start at
    // once, without waiting for an update.
    h.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(h.CompletedLoops(), 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenPlayback, ThrowingCallbacksAndSettersAreContained) {
    LogCapture capture;
    int updates = 0;
    TweenHandle loud = ValueTween(1.0f, 1.0f).SetId("Loud").OnUpdate([&] {
        ++updates;
        throw std::runtime_error("boom");
    });
    TweenHandle broken =
        Tweens::Float(*owner, 0, 1, 1, [](float) { throw std::runtime_error("no setter today"); });
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(updates, 2);  // a callback that throws does not stop its tween
    EXPECT_TRUE(loud.IsActive());
    EXPECT_TRUE(capture.Contains("OnUpdate of tween 'Loud' threw: boom"));
    EXPECT_FALSE(broken.IsActive());  // a setter that throws would throw every frame
    // Two updates have passed but the message came once, since the tween was ended by the first
    // throw.
    EXPECT_EQ(capture.Count("no setter today"), 1);
}

TEST_F(TweenPlayback, NoDurationPlaysEveryLoopAtOnceAndWaitsOnlyForItsDelay) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        float atEnd;
    };
    const Case cases[] = {
        {"once", 1, LoopType::Restart, 0, 2.0f},
        {"Restart x3", 3, LoopType::Restart, 0, 2.0f},
        {"Yoyo x2", 2, LoopType::Yoyo, 0, 0.0f},
        {"Incremental x3", 3, LoopType::Incremental, 0, 6.0f},
        {"after a delay", 1, LoopType::Restart, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager::Get().Clear();
        value = 0;
        events.clear();
        ValueTween(2.0f, 0.0f)
            .SetLoops(c.loops, c.type)
            .SetDelay(c.delay)
            .OnStepComplete(Note("step"))
            .OnComplete(Note("complete"));
        if (c.delay > 0) {
            // Half of the delay must not start anything, even though the tween itself takes no
            // time.
            Step(c.delay / 2);
            EXPECT_TRUE(events.empty()) << "still in its delay";
            // The delay ends exactly here, and the whole tween plays in this same update.
            Step(c.delay / 2);
        } else {
            Step(0.0f);
        }
        EXPECT_FLOAT_EQ(value, c.atEnd);
        // Loops are not skipped when they take no time: each one still reports its step before the
        // completion.
        std::vector<std::string> expected(c.loops, "step");
        expected.push_back("complete");
        EXPECT_EQ(events, expected);
    }
}
