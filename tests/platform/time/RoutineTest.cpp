// Routines: waits on the scaled and real clocks, frames and physics steps, nesting, ownership
// by the component (disable or destroy ends them and frees their frames) and failures.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Counts live instances, to see that a routine's frame (and what it holds) is freed.
struct Token {
    // Goes up in both constructors and down in the destructor, so zero means no Token is left, not
    // even one held by a suspended routine.
    static int live;
    Token() { ++live; }
    // Passing a Token by value into a routine makes copies, and with no move constructor declared
    // a move lands here too. Without this count the destructors would drive `live` below zero.
    Token(const Token&) { ++live; }
    ~Token() { --live; }
};
int Token::live = 0;

class Runner : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    // The by-value `token` is copied into the coroutine frame, so `Token::live` shows whether that
    // frame still exists. Calling this only builds the routine; "begin" is recorded once
    // StartRoutine accepts it, with no frame needed.
    Routine Waits(float seconds, Token token) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("scaled");
        co_await WaitForSecondsRealtime(seconds);
        steps.push_back("real");
        (void)token;
    }
    // Chains three kinds of wait, each leaving a mark in `steps`, so the test can tell which wait
    // the routine is held at.
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFixedStep();
        steps.push_back(Time::inFixedTimeStep() ? "in fixed step" : "not in fixed step");
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
    }
    Routine Inner(std::string name) {
        steps.push_back(name + " start");
        co_await NextFrame();
        steps.push_back(name + " end");
    }
    // Each co_await holds this routine until the inner one has run to its end, so "b start" cannot
    // come before "a end".
    Routine Outer() {
        co_await Inner("a");
        co_await Inner("b");
        steps.push_back("outer end");
    }
    // Waits a frame first, so the exception is raised while the scene ticks and not inside
    // StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("bad routine");
    }
    // An exception leaving an awaited routine comes out of the co_await expression, where an
    // ordinary try block can catch it.
    Routine OuterOfThrow() {
        try {
            co_await Throws();
        } catch (const std::exception& e) {
            steps.push_back(std::string("caught ") + e.what());
        }
    }
    // Filled in by the test from what StartRoutine returns. StopsItself reads it only after its
    // first wait, by which time the assignment has been made.
    RoutineHandle self;
    Routine StopsItself() {
        co_await NextFrame();
        StopRoutine(self);
        steps.push_back("after stop");  // still runs to the next wait
        // The stop takes hold at this wait: the routine is not resumed, and the step below is not
        // recorded.
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The clock is static and outlives a test, so it is reset before the scene is used.
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        runner = scene.CreateObject("R")->AddComponent<Runner>();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene.Tick(dt);
    }
    Scene scene;
    Runner* runner = nullptr;
};

}  // namespace

// At 1/60 s a frame, 29 frames give 0.483 s, just short of the 0.5 s wait. The 120 frames at scale
// zero add 2 s of real time but nothing to the scaled clock, so the routine stays at its first
// wait.
TEST_F(RoutineTest, ScaledWaitStallsAtTimeScaleZeroRealWaitDoesNot) {
    runner->StartRoutine(runner->Waits(0.5f, Token{}));
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));
    Frames(29);
    EXPECT_EQ(runner->steps.size(), 1u);
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_EQ(runner->steps.size(), 1u);
    Time::SetTimeScale(1.0f);
    // Brings the scaled clock to 31/60 = 0.517 s. The frame beyond the exact 30 keeps float
    // rounding from deciding the result.
    Frames(2);
    ASSERT_EQ(runner->steps.size(), 2u);
    Time::SetTimeScale(0.0f);
    // The real wait began only when the scaled one ended, so it needs its own 0.5 s: 31 frames
    // give 0.517 s although the time scale is zero.
    Frames(31);
    EXPECT_EQ(runner->steps.back(), "real");
    EXPECT_EQ(Token::live, 0);
}

TEST_F(RoutineTest, FramesPhysicsStepsAndConditions) {
    // Moves the frame count to 1 before the start, so the routine's first resumption falls in
    // frame 2.
    Frames(1);
    runner->StartRoutine(runner->Frames());
    Frames(1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame 2"}));
    Frames(3);  // a physics step comes every 0.02 s
    ASSERT_EQ(runner->steps.size(), 2u);
    EXPECT_EQ(runner->steps[1], "in fixed step");
    // With `flag` still false, further frames must not get the routine past WaitUntil.
    Frames(5);
    EXPECT_EQ(runner->steps.size(), 2u);
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(runner->steps.back(), "flag");
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutinesRunInOrder) {
    runner->StartRoutine(runner->Outer());
    Frames(3);
    EXPECT_EQ(runner->steps,
              (std::vector<std::string>{"a start", "a end", "b start", "b end", "outer end"}));
}

// Disabling frees the routine within the SetEnabled call, before another tick, and enabling again
// does not revive it: 120 frames cover 2 s, twice the wait, yet "scaled" is not added. Destroying
// is checked only after one more frame.
TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerEndsItsRoutines) {
    runner->StartRoutine(runner->Waits(1.0f, Token{}));
    EXPECT_EQ(Token::live, 1);
    runner->SetEnabled(false);
    EXPECT_EQ(Token::live, 0) << "the frame must be freed when the owner is disabled";
    runner->SetEnabled(true);
    Frames(120);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"begin"}));

    runner->StartRoutine(runner->Waits(1.0f, Token{}));
    Scene::Destroy(&runner->gameObject());
    Frames(1);
    EXPECT_EQ(Token::live, 0);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveComponentCannotStartARoutine) {
    LogCapture capture;
    runner->gameObject().SetActive(false);
    // The refused start gives a handle that tests false. The body has not run, and the frame with
    // its Token is gone by the end of the statement.
    EXPECT_FALSE(runner->StartRoutine(runner->Waits(0.1f, Token{})));
    EXPECT_TRUE(runner->steps.empty());
    EXPECT_EQ(Token::live, 0);
    EXPECT_TRUE(capture.Contains("was not started"));
}

// The same exception takes two paths: with no caller to catch it, it is logged, while the one
// caught in OuterOfThrow is not. Hence exactly one error for two throws.
TEST_F(RoutineTest, FailuresAreLoggedOrCaughtByTheCaller) {
    LogCapture capture;
    runner->StartRoutine(runner->Throws());
    runner->StartRoutine(runner->OuterOfThrow());
    Frames(2);
    EXPECT_TRUE(capture.Contains("bad routine"));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"caught bad routine"}));
}

// The first frame resumes the routine, which stops itself and still records "after stop"; the
// other two frames show that it does not come back.
TEST_F(RoutineTest, ARoutineCanStopItself) {
    runner->self = runner->StartRoutine(runner->StopsItself());
    Frames(3);
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"after stop"}));
    EXPECT_FALSE(scene.routines().IsRunning(runner->self));
}
