// Bezier: a jump driven by real frames calls back in the frame its duration elapses and lands a
// frame later; the arc rises `hight` / 2 at mid-jump; a callback may chain the next jump.
#include "movement/Bezier.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

namespace {

using engine::Vector3;

class BezierTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
        bezier_ = scene_.CreateObject("Jumper")->AddComponent<Bezier>();
    }
    // One test leaves the time scale at 0, which would otherwise carry over into tests that
    // follow.
    void TearDown() override { engine::Time::Reset(); }

    Vector3 Position() const { return bezier_->transform().position(); }

    engine::Scene scene_;
    Bezier* bezier_ = nullptr;
};

TEST_F(BezierTest, IdleBezierLeavesTheObjectAlone) {
    bezier_->transform().SetPosition({1, 2, 3});
    for (int i = 0; i < 5; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(Position(), Vector3(1, 2, 3));
    // 10 is the resting value of the timer: it is there before a jump and again after the landing.
    EXPECT_EQ(bezier_->timer, 10.0f);
}

struct JumpCase {
    int fps;
    float ztime;
    // Equals fps times ztime, for example 30 * 2.0 = 60 or 60 * 0.5 = 30.
    int callbackFrame;  // frames after Jump in which the duration has elapsed
};

class BezierJump : public BezierTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(BezierJump, CallsBackWhenTheDurationElapsesAndLandsOneFrameLater) {
    const JumpCase& c = GetParam();
    const Vector3 start(0, 1, 0), end(10, 1, 4);
    bezier_->ztime = c.ztime;
    // Serves first as a call counter and then holds the frame number. A second call would raise
    // the stored frame, say 60, to 61 and fail the check for 1.
    int calledInFrame = 0;
    Vector3 positionAtCallback;
    int frame = 0;
    bezier_->Jump(start, end, 6.0f, [&] {
        ++calledInFrame;
        EXPECT_EQ(calledInFrame, 1) << "the callback ran twice";
        calledInFrame = frame;
        positionAtCallback = Position();
    });

    for (frame = 1; frame <= c.callbackFrame; ++frame) {
        scene_.Tick(1.0f / c.fps);
        if (frame == 1) {
            EXPECT_EQ(Position(), start) << "the first frame places the start point";
        }
        // The first frame shows progress 0, so frame n shows (n - 1) / callbackFrame. With 60
        // frames the half-way point is frame 31, where 30 / 60 = 0.5.
        if (frame == c.callbackFrame / 2 + 1) {
            // Half-way along the curve the arc is half the control point's height above the line.
            EXPECT_NEAR(Position().y, 1.0f + 3.0f, 1e-3f);
        }
    }
    EXPECT_EQ(calledInFrame, c.callbackFrame);
    // In the callback frame the object was placed for the progress before it, 59 / 60 in the first
    // case, so it is still short of the end.
    EXPECT_GT(Vector3::Distance(positionAtCallback, end), 1e-3f)
        << "the object is not yet on the end point when the callback runs";
    // The timer has reached full progress, but the position for it is written in the next frame.
    EXPECT_EQ(bezier_->timer, 1.0f);

    scene_.Tick(1.0f / c.fps);
    EXPECT_EQ(Position(), end);
    EXPECT_EQ(bezier_->timer, 10.0f);

    // Moved off the end point so that any further write by the component would show.
    bezier_->transform().SetPosition({0, 0, 0});
    scene_.Tick(1.0f / c.fps);
    EXPECT_EQ(Position(), Vector3(0, 0, 0)) << "idle again after landing";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BezierJump,
                         testing::Values(JumpCase{60, 1.0f, 60}, JumpCase{30, 2.0f, 60},
                                         JumpCase{60, 0.5f, 30}, JumpCase{144, 1.0f, 144},
                                         JumpCase{120, 2.0f, 240}));

TEST_F(BezierTest, CallbackCanChainTheNextJump) {
    const Vector3 a(0, 0, 0), b(4, 0, 0), c(4, 0, 8);
    bezier_->ztime = 0.5f;
    int landings = 0;
    bezier_->Jump(a, b, 3.0f, [&] {
        ++landings;
        // Starts a jump from inside the running callback, so Bezier has to take new points and a
        // new callback at that moment without losing them when the first call returns.
        bezier_->Jump(b, c, 3.0f, [&] { ++landings; });
    });
    // 0.5 s at 60 frames a second is 30 frames, so the first callback falls in the last of these.
    for (int i = 0; i < 30; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(landings, 1);
    scene_.Tick(1.0f / 60);
    EXPECT_EQ(Position(), b) << "the chained jump starts where the first ended";
    // The second jump was requested in frame 30 and needs 30 frames, so its callback has run by
    // the end of this loop in frame 61.
    for (int i = 0; i < 30; ++i) scene_.Tick(1.0f / 60);
    EXPECT_EQ(landings, 2);
    scene_.Tick(1.0f / 60);
    EXPECT_EQ(Position(), c);
}

TEST_F(BezierTest, PausedClockHoldsTheJump) {
    // Without a callback the jump still runs.
    bezier_->Jump({0, 0, 0}, {6, 0, 0}, 2.0f, nullptr);
    for (int i = 0; i < 20; ++i) scene_.Tick(1.0f / 60);
    const float timer = bezier_->timer;
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) scene_.Tick(1.0f / 60);
    // Exact equality is right here, because at scale 0 each frame adds nothing to the timer.
    EXPECT_EQ(bezier_->timer, timer);
}

TEST(BezierType, DurationIsAnAuthoredField) {
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find("Bezier");
    ASSERT_NE(type, nullptr);
    // Authored content addresses these fields by name, so renaming a member also changes what
    // templates must contain.
    for (const char* name : {"p0", "p1", "p2", "timer", "ztime"}) {
        EXPECT_NE(type->FindField(name), nullptr) << name;
    }
}

}  // namespace
