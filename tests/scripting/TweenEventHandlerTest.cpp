// TweenEventHandler: counts a field up by a fixed step per frame sized from the smoothed frame
// time, completes once past the target (at once for a target below the start), logs "time ...",
// and refuses fields it cannot tween with one error.
#include "scripting/TweenEventHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Runs TweenEventHandler against a probe component whose fields are looked up by name, advancing
// the scene one tick at a time. A test starts a tween, ticks scene_, then reads the field, the
// handler's rate and start flag, and the number of completions. Engine time is shared between
// tests and sizes the step, so the fixture resets it on both sides of each test. Refusals are
// checked through captured log entries, with one error expected for each refused call.
class TweenProbe : public engine::Component {
public:
    float speed = 0.0f;
    int count = 0;
    double weight = 0.0;
    // This flag and the label below are registered like the numbers, so refusing them tests their
    // type and not a failed lookup.
    bool flag = false;
    std::string label;

    // The strings given here are the names a tween can find, so they must match those the tests
    // pass.
    static void Describe(engine::TypeBuilder<TweenProbe>& t) {
        t.Field("speed", &TweenProbe::speed);
        t.Field("count", &TweenProbe::count);
        t.Field("weight", &TweenProbe::weight);
        t.Field("flag", &TweenProbe::flag);
        t.Field("label", &TweenProbe::label);
    }
};
SILK_COMPONENT(TweenProbe);

// Has a speed field like the probe above but is never registered, which leaves registration as the
// reason for its refusal.
class UnregisteredProbe : public engine::Component {
public:
    float speed = 0.0f;
};

namespace {

class TweenEventHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        // The smoothed frame time outlives a test; left at 1/30 by an earlier one, it would double
        // the steps expected at 60 frames per second.
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        probe_ = scene_.CreateObject("Probe")->AddComponent<TweenProbe>();
        handler_ = scene_.CreateObject("Handler")->AddComponent<TweenEventHandler>();
    }
    void TearDown() override { engine::Time::Reset(); }

    // Ticks at `fps` until the tween completes (or `maxFrames`); returns the completing frame.
    int RunToCompletion(int fps, int maxFrames = 1000) {
        // Frames count from 1, and -1 means the tween never completed. The completion count must
        // be zero on entry, or the first tick returns at once.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            scene_.Tick(1.0f / fps);
            if (completions_ > 0) return frame;
        }
        return -1;
    }

    std::function<void()> CountCompletion() {
        // Counts instead of setting a flag, so a second completion is noticed.
        return [this] { ++completions_; };
    }

    engine::Scene scene_;
    TweenProbe* probe_ = nullptr;
    TweenEventHandler* handler_ = nullptr;
    int completions_ = 0;
};

TEST_F(TweenEventHandlerTest, CountsUpByOneStepPerFrameAndCompletesOncePastTheTarget) {
    engine::LogCapture log;
    probe_->speed = 2.0f;
    handler_->tween<TweenProbe>(*probe_, "speed", 3.0f, 0.5f, CountCompletion());
    const float rate = 1.0f / 30.0f;  // (3 - 2) / (0.5 s / (1/60 s))
    EXPECT_NEAR(handler_->rate, rate, 1e-6f);
    EXPECT_EQ(probe_->speed, 2.0f) << "nothing moves before the first frame";

    float previous = probe_->speed;
    int frame = 0;
    // The cap turns a tween that never completes into a failed check instead of a hang.
    while (completions_ == 0 && frame < 100) {
        scene_.Tick(1.0f / 60);
        ++frame;
        // The completing frame is left out, since it need not move the field by a step.
        if (completions_ == 0) {
            EXPECT_NEAR(probe_->speed - previous, rate, 1e-5f) << "frame " << frame;
            previous = probe_->speed;
        }
    }
    // 30 steps reach the target (within float rounding), at most one more passes it, and the
    // frame after that completes.
    EXPECT_GE(frame, 31);
    EXPECT_LE(frame, 32);
    EXPECT_EQ(completions_, 1);
    // The field is not pulled back to the target: it ends above 3 by at most one step, about
    // 3.033.
    EXPECT_GT(probe_->speed, 3.0f);
    EXPECT_LT(probe_->speed, 3.0f + rate + 1e-5f);
    EXPECT_FALSE(handler_->start);
    EXPECT_EQ(log.Count("time "), 1);
    EXPECT_NEAR(handler_->time, frame / 60.0f, 1e-4f);

    // Ten more frames must neither move the field nor call back again.
    const float final = probe_->speed;
    for (int i = 0; i < 10; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(probe_->speed, final);
    EXPECT_EQ(completions_, 1);
}

TEST_F(TweenEventHandlerTest, TargetBelowTheStartCompletesOnTheFirstFrameUntouched) {
    engine::LogCapture log;
    probe_->speed = 5.0f;
    handler_->tween<TweenProbe>(*probe_, "speed", 2.0f, 1.0f, CountCompletion());
    EXPECT_EQ(RunToCompletion(60), 1);
    EXPECT_EQ(probe_->speed, 5.0f);
    // Matches the start of the logged time, so one frame's 0.0167 fits as well as a plain 0.
    EXPECT_TRUE(log.Contains("time 0"));
}

TEST_F(TweenEventHandlerTest, TargetEqualToTheStartCompletesInsteadOfRunningForEver) {
    probe_->speed = 4.0f;
    // The step is (4 - 4) / 60 = 0, so the field can never get past the target by counting.
    handler_->tween<TweenProbe>(*probe_, "speed", 4.0f, 1.0f, CountCompletion());
    EXPECT_EQ(RunToCompletion(60), 1);
    EXPECT_EQ(probe_->speed, 4.0f);
}

TEST_F(TweenEventHandlerTest, StepIsSizedFromTheSmoothedFrameTime) {
    for (int i = 0; i < 120; ++i) scene_.Tick(1.0f / 30);  // the smoothed time settles on 1/30
    handler_->tween<TweenProbe>(*probe_, "speed", 1.0f, 1.0f, CountCompletion());
    EXPECT_NEAR(handler_->rate, 1.0f / 30.0f, 1e-4f);
    int frame = RunToCompletion(30);
    // One second at 1/30 s a frame is 30 steps, then the frames that pass the target and complete.
    // A step sized for 1/60 s would need about 60.
    EXPECT_GE(frame, 31);
    EXPECT_LE(frame, 32);
}

TEST_F(TweenEventHandlerTest, IntAndDoubleFieldsTweenToo) {
    // Ten frames for a distance of 10 gives a step of 1, which an int field can hold without
    // losing a fraction.
    handler_->tween<TweenProbe>(*probe_, "count", 10.0f, 10.0f / 60.0f, CountCompletion());
    ASSERT_GT(RunToCompletion(60), 0);
    EXPECT_GE(probe_->count, 10);
    EXPECT_LE(probe_->count, 11);

    // RunToCompletion stops on any completion, so the first tween's must be cleared before the
    // second starts.
    completions_ = 0;
    handler_->tween<TweenProbe>(*probe_, "weight", 0.5f, 0.25f, CountCompletion());
    ASSERT_GT(RunToCompletion(60), 0);
    EXPECT_GT(probe_->weight, 0.5);
    // The step is 0.5 / 15, about 0.033, so one step too many still ends near 0.533.
    EXPECT_LT(probe_->weight, 0.6);
}

TEST_F(TweenEventHandlerTest, CallbackCanStartTheNextTween) {
    handler_->tween<TweenProbe>(*probe_, "speed", 1.0f, 0.1f, [this] {
        ++completions_;
        // Starts on the same handler from inside its own callback, so ending the first tween must
        // not wipe out the second.
        handler_->tween<TweenProbe>(*probe_, "speed", 2.0f, 0.1f, [this] { completions_ += 10; });
    });
    for (int i = 0; i < 40 && completions_ < 11; ++i) scene_.Tick(1.0f / 60);
    // The first callback adds 1 and the second 10, so 11 means that each ran exactly once.
    EXPECT_EQ(completions_, 11);
    EXPECT_GT(probe_->speed, 2.0f);
}

TEST_F(TweenEventHandlerTest, DestroyedTargetEndsTheTweenWithoutCompleting) {
    handler_->tween<TweenProbe>(*probe_, "speed", 10.0f, 1.0f, CountCompletion());
    scene_.Tick(1.0f / 60);
    engine::Scene::Destroy(&probe_->gameObject());
    // A hundred frames outlast the 60 the tween would have needed, so a late completion would be
    // seen.
    for (int i = 0; i < 100; ++i) scene_.Tick(1.0f / 60);
    EXPECT_FALSE(handler_->start);
    EXPECT_EQ(completions_, 0);
}

struct RefusedCase {
    const char* field;
    // Only a part of the logged text, enough to tell an unknown name from a field of the wrong
    // type.
    const char* message;
};

class TweenEventHandlerRefuses : public TweenEventHandlerTest,
                                 public testing::WithParamInterface<RefusedCase> {};

TEST_P(TweenEventHandlerRefuses, FieldsItCannotTweenWithOneError) {
    // Must exist before the tween call, because the refusal is logged during it.
    engine::LogCapture log;
    handler_->tween<TweenProbe>(*probe_, GetParam().field, 5.0f, 1.0f, CountCompletion());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(GetParam().message)) << log.Entries().front().message;
    EXPECT_EQ(log.Entries().front().tag, "TweenEventHandler");
    EXPECT_FALSE(handler_->start);
    for (int i = 0; i < 5; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(completions_, 0);
    // Also shows that "Speed" did not fall through to the field named speed.
    EXPECT_EQ(probe_->speed, 0.0f);
    EXPECT_FALSE(probe_->flag);
}

INSTANTIATE_TEST_SUITE_P(Fields, TweenEventHandlerRefuses,
                         testing::Values(RefusedCase{"missing", "has no field"},
                                         RefusedCase{"Speed", "has no field"},  // names are exact
                                         RefusedCase{"flag", "not a number"},
                                         RefusedCase{"label", "not a number"}));

TEST_F(TweenEventHandlerTest, UnregisteredTypeIsRefusedWithOneError) {
    auto* unregistered = scene_.CreateObject("Other")->AddComponent<UnregisteredProbe>();
    // Captured only after the component is added, so the single error counted belongs to the tween
    // call.
    engine::LogCapture log;
    handler_->tween<UnregisteredProbe>(*unregistered, "speed", 5.0f, 1.0f, CountCompletion());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("not registered"));
    EXPECT_FALSE(handler_->start);
}

}  // namespace
