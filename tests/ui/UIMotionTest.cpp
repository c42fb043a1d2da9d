// The two looping control motions: UIJumpTween's double hop on its timer and ShakeButton's
// wiggle, its loop, and stop / restart.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/ShakeButton.h"
#include "ui/UIJumpTween.h"

namespace {

// Puts one control on a canvas, attaches a looping motion to it and samples its position, scale
// and angle at chosen moments. RunUntil ticks the scene in fixed frames up to a time counted from
// the start of the test, so the numbers in a test read as one timeline and have to rise. The
// tweens live in a global manager, which TearDown empties before the scene goes away.
class UIMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        control = scene.CreateObject("Reward", &canvas->transform());
        rect = control->AddComponent<engine::RectTransform>();
        // A resting height other than 0 shows that hops are relative: a hop of 80 peaks at 180 and
        // lands back on 100.
        rect->SetAnchoredPosition({0, 100});
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        engine::Scene::SetCurrent(nullptr);
    }
    // Runs frames until `seconds` of game time have passed since the start of the test.
    void RunUntil(float seconds) {
        // The slack absorbs rounding in the summed frame times. Without it, 18 frames adding up to
        // just under 0.3 would cost one frame too many. A time already passed runs no frames.
        while (elapsed_ + 1e-4f < seconds) {
            scene.Tick(1.0f / 60);
            elapsed_ += 1.0f / 60;
        }
    }
    // Euler angles may come back as 0 to 360; this maps them to -180 to 180, so 353 reads as -7.
    float ZAngle() const {
        float z = control->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    engine::Scene scene;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* control = nullptr;
    engine::RectTransform* rect = nullptr;
    float elapsed_ = 0;
};

TEST_F(UIMotionTest, JumpHopsTwiceAfterTheDelayThenEveryLoop) {
    control->AddComponent<UIJumpTween>();
    struct Sample {
        float at;
        float y;
        float scaleY;
    };
    // The first jump begins at 2 s and the loop is 3 s, so the peak at 2.3 s comes again at 5.3 s.
    const Sample samples[] = {
        {1.9f, 100, 1},      // waiting out the first delay
        {2.3f, 180, 1.15f},  // top of the first hop, stretched
        {2.5f, 100, 1},      // landed
        {2.8f, 180, 1.15f},  // top of the second hop
        {3.2f, 100, 1},      // landed for good
        {4.9f, 100, 1},      // waiting for the next loop (3 s after the first jump began)
        {5.3f, 180, 1.15f},
    };
    for (const Sample& s : samples) {
        RunUntil(s.at);
        // The tolerance covers a sample that falls a frame beside the exact peak or landing.
        EXPECT_NEAR(rect->anchoredPosition().y, s.y, 2.0f) << "at " << s.at;
        EXPECT_NEAR(control->transform().localScale().y, s.scaleY, 0.03f) << "at " << s.at;
    }
}

TEST_F(UIMotionTest, InactiveJumpStaysPut) {
    control->AddComponent<UIJumpTween>()->active = false;
    RunUntil(3);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100);
}

TEST_F(UIMotionTest, ShakeGrowsRocksAndRestsOnALoop) {
    control->AddComponent<ShakeButton>();
    RunUntil(0.3f);
    EXPECT_NEAR(control->transform().localScale().x, 1.1f, 0.01f);
    RunUntil(0.35f);
    EXPECT_NEAR(ZAngle(), -7, 0.5f);
    RunUntil(0.45f);
    EXPECT_NEAR(ZAngle(), 7, 0.5f);
    RunUntil(1.0f);
    EXPECT_NEAR(ZAngle(), 0, 0.5f);
    RunUntil(1.5f);
    EXPECT_NEAR(control->transform().localScale().x, 1.0f, 0.01f) << "resting";
    // This is 2 s after the first sample at 0.3 s, and the control is back at the same grown size.
    RunUntil(2.3f);
    EXPECT_NEAR(control->transform().localScale().x, 1.1f, 0.01f) << "the loop restarted";
}

TEST_F(UIMotionTest, StoppedShakeRestsAndRestartPlaysFromTheStart) {
    auto* shake = control->AddComponent<ShakeButton>();
    // Stops in mid-wiggle, between the swing to -7 at 0.35 s and the one to 7 at 0.45 s, so there
    // is a pose to undo.
    RunUntil(0.4f);
    shake->StopShake();
    // Checked without a tick in between: stopping restores scale and angle at once.
    EXPECT_EQ(control->transform().localScale(), engine::Vector3::one());
    EXPECT_NEAR(ZAngle(), 0, 1e-3f);
    RunUntil(1.0f);
    EXPECT_EQ(control->transform().localScale(), engine::Vector3::one()) << "stays stopped";
    shake->RestartShake();
    // 0.3 s after the restart at 1.0 s, the same point as 0.3 s in a fresh shake.
    RunUntil(1.3f);
    EXPECT_NEAR(control->transform().localScale().x, 1.1f, 0.01f);
}

TEST_F(UIMotionTest, ShakeWithoutAutoShakeDoesNotMove) {
    auto* shake = control->AddComponent<ShakeButton>();
    shake->isEnableAutoShake = false;
    // The component was added with the flag at its default, so it is switched off and on to make
    // it enable again with auto shake cleared.
    shake->SetEnabled(false);
    shake->SetEnabled(true);
    RunUntil(1.0f);
    EXPECT_EQ(control->transform().localScale(), engine::Vector3::one());
}

}  // namespace
