// VideoButtonHop: two hops around the rest place, a 2 s rest, again while the button is
// interactable; Stop() lands the button and keeps the hop from starting again.
#include "economy/VideoButtonHop.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// The place where the button lands. A hop rises 20 units from here, so its top is at y = -285.
constexpr engine::Vector2 kRest{0, -305};

class VideoButtonHopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        engine::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* object = scene.CreateObject("VideoButton", &canvas->transform());
        rect = object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Image>();
        button = object->AddComponent<engine::Button>();
        // Deliberately away from the rest place, so a test can tell whether Start has moved the
        // button.
        rect->SetAnchoredPosition({40, 0});
    }
    void TearDown() override {
        // The tween manager is shared by all tests, so its tweens are ended while the button they
        // move still exists.
        engine::TweenManager::Get().KillAll();
        engine::Scene::SetCurrent(nullptr);
    }
    void RunUntil(float seconds) {
        // `seconds` is counted from the start of the test, not from the last call or the last
        // Start. The small margin keeps rounding in the summed frame times from adding one frame
        // too many.
        while (elapsed_ + 1e-4f < seconds) {
            scene.Tick(1.0f / 60);
            elapsed_ += 1.0f / 60;
        }
    }
    float Y() const { return rect->anchoredPosition().y; }
    float ScaleX() const { return button->transform().localScale().x; }

    engine::Scene scene;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    float elapsed_ = 0;
};

TEST_F(VideoButtonHopTest, HopsTwiceRestsAndHopsAgainWhileInteractable) {
    VideoButtonHop::Start(*button, kRest);
    EXPECT_EQ(rect->anchoredPosition().x, 0) << "a hop starts from the rest place";
    struct Sample {
        float at;
        float y;
        float scaleX;
    };
    // A round is about 1.1 s of hopping and 2 s of rest, so the next begins near 3.1 s and reaches
    // its first top 0.3 s later, at 3.4 s.
    const Sample samples[] = {
        {0.3f, -285, 0.9f},  // top of the first hop, squashed
        {0.5f, -305, 1},     // landed
        {0.8f, -285, 0.9f},  // top of the second hop
        {1.15f, -305, 1},    // landed for good
        {3.0f, -305, 1},     // resting
        {3.4f, -285, 0.9f},  // the next round
    };
    for (const Sample& s : samples) {
        RunUntil(s.at);
        EXPECT_NEAR(Y(), s.y, 1.5f) << "at " << s.at;
        EXPECT_NEAR(ScaleX(), s.scaleX, 0.03f) << "at " << s.at;
    }
}

TEST_F(VideoButtonHopTest, AButtonThatIsNoLongerInteractableStopsAtTheEndOfItsRound) {
    VideoButtonHop::Start(*button, kRest);
    RunUntil(1.0f);
    button->SetInteractable(false);
    // Another round would have begun near 3.1 s, so a button at rest here shows that the repeat
    // was dropped.
    RunUntil(4.0f);
    EXPECT_NEAR(Y(), -305, 0.01f);
    EXPECT_NEAR(ScaleX(), 1, 0.01f);
    button->SetInteractable(true);
    RunUntil(4.5f);
    EXPECT_NEAR(Y(), -305, 0.01f) << "nothing restarts the hop by itself";
}

TEST_F(VideoButtonHopTest, StopLandsTheButtonAndNoHopFollows) {
    VideoButtonHop::Start(*button, kRest);
    RunUntil(0.3f);
    ASSERT_GT(Y(), -300);
    VideoButtonHop::Stop();
    // Checked without running a frame: Stop puts back both place and scale at once, even from the
    // top of a hop.
    EXPECT_NEAR(Y(), -305, 0.01f);
    EXPECT_NEAR(ScaleX(), 1, 0.01f);
    RunUntil(4.0f);
    EXPECT_NEAR(Y(), -305, 0.01f);
    // Stopped while resting, the hop does not come back either.
    VideoButtonHop::Start(*button, kRest);
    // This start came at 4.0 s, so at 6.0 s both hops are over and the button is in its pause.
    RunUntil(6.0f);
    VideoButtonHop::Stop();
    RunUntil(6.3f);
    EXPECT_NEAR(Y(), -305, 0.01f);
    // A new start after the stop hops again.
    VideoButtonHop::Start(*button, kRest);
    // Started at 6.3 s, so 0.3 s later it is at the top of the first hop.
    RunUntil(6.6f);
    EXPECT_NEAR(Y(), -285, 1.5f);
}

TEST_F(VideoButtonHopTest, AButtonThatIsNotInteractableDoesNotHop) {
    button->SetInteractable(false);
    VideoButtonHop::Start(*button, kRest);
    RunUntil(1.0f);
    // The button has not even been moved to the rest place: Start leaves it exactly where it was.
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{40, 0}));
}

}  // namespace
