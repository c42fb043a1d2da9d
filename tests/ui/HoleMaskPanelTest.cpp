// HoleMaskPanel: a scale runs over its duration to the target thickness and calls back at the
// end (at once for a zero duration); the glow appears with the scale its table gives.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CircleImage.h"
#include "ui/HoleMaskPanel.h"

namespace {

// Checks the hole mask's scale animation on a small hand-built scene instead of the game's own.
// The fixture makes a canvas, a panel, a 3000 by 3000 ring and a glow image, and the tests start a
// scale on the panel, tick the scene and read the ring's thickness and the glow. Thickness is the
// scale times 1500, half the ring's width, so each expected value follows from the scale asked
// for.
class HoleMaskPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        engine::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        panelObject = scene.CreateObject("HolePanel", &canvas->transform());
        panelObject->AddComponent<engine::RectTransform>();
        engine::SceneObject* hole = scene.CreateObject("HoleMask", &panelObject->transform());
        hole->AddComponent<engine::RectTransform>()->SetSizeDelta({3000, 3000});
        ring = hole->AddComponent<CircleImage>();
        ring->fill = false;
        ring->thickness = 0;
        engine::SceneObject* glowObject = scene.CreateObject("Light", &panelObject->transform());
        glowObject->AddComponent<engine::RectTransform>();
        glow = glowObject->AddComponent<engine::Image>();
        // Added once the ring child exists with its size and zero thickness, since the first test
        // expects the full thickness of 1500 before any tick has run.
        panel = panelObject->AddComponent<HoleMaskPanel>();
        panel->light = engine::Ref<engine::Image>(glow);
    }
    // The scene is a member and is destroyed after this, so the current-scene pointer is cleared
    // while it is still valid.
    void TearDown() override { engine::Scene::SetCurrent(nullptr); }
    void Run(float seconds) {
        // Adds up time in floats, so rounding can cost an extra frame. The tests leave margins
        // around their end times for this reason.
        for (float t = 0; t < seconds; t += 1.0f / 60) scene.Tick(1.0f / 60);
    }

    engine::Scene scene;
    engine::SceneObject* panelObject = nullptr;
    CircleImage* ring = nullptr;
    engine::Image* glow = nullptr;
    HoleMaskPanel* panel = nullptr;
};

TEST_F(HoleMaskPanelTest, ScaleReachesItsTargetAndCallsBackOnce) {
    EXPECT_FLOAT_EQ(panel->_fullThickness, 1500.0f);
    int done = 0;
    panel->DoScaleFromTo({10, 20}, 0, 1, 0.5f)->OnComplete(CallBack<>(*panel, [&] { ++done; }));
    EXPECT_TRUE(panel->isShowing);
    EXPECT_FALSE(glow->enabled()) << "the glow hides while the hole moves";
    Run(0.25f);
    // A steady scale would be near 750 here; the wide band also allows an eased one.
    EXPECT_GT(ring->thickness, 400.0f);
    EXPECT_LT(ring->thickness, 1100.0f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(ring->thickness, 1500.0f);
    EXPECT_FALSE(panel->_isInScaleTween);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel->_holeMaskRect->anchoredPosition(), engine::Vector2(10, 20));
    panel->HidePanel();
    EXPECT_FALSE(panel->isShowing);
    EXPECT_FLOAT_EQ(ring->thickness, 1500.0f) << "hiding leaves the ring as it is";
}

TEST_F(HoleMaskPanelTest, ANonPositiveDurationEndsOnTheFirstUpdate) {
    for (const float duration : {0.0f, -0.5f}) {
        SCOPED_TRACE(duration);
        // Both durations share one panel, so the ring is opened again to make the second pass
        // reach the target by itself.
        ring->thickness = 0;
        int done = 0;
        panel->DoScaleTo({0, 0}, 0.94f, duration)->OnComplete(CallBack<>(*panel, [&] { ++done; }));
        // Even a zero duration must not finish inside DoScaleTo, because OnComplete is attached
        // only after that call returns.
        EXPECT_EQ(done, 0) << "the callback given after the call still runs";
        scene.Tick(1.0f / 60);
        EXPECT_FALSE(panel->_isInScaleTween);
        // 0.94 of 1500.
        EXPECT_FLOAT_EQ(ring->thickness, 1410.0f);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(glow->enabled());
        EXPECT_FLOAT_EQ(glow->transform().localScale().x, 1.0f);
        Run(0.5f);
        EXPECT_EQ(done, 1) << "calls back once";
    }
}

TEST_F(HoleMaskPanelTest, GlowScaleFollowsHowFarTheHoleClosed) {
    struct Case {
        float toScale;
        float glowScale;
    };
    // Scales outside the listed steps, fully closed and fully open included, give a glow scale of
    // 0 while the image itself stays enabled.
    const Case cases[] = {{0.93f, 1.14f}, {0.94f, 1.0f}, {0.95f, 0.75f}, {0.96f, 0.75f},
                          {1.0f, 0.0f},   {0.0f, 0.0f},  {0.5f, 0.0f}};
    for (const Case& c : cases) {
        panel->DoScaleTo({0, 0}, c.toScale, 0.5f);
        Run(0.6f);
        EXPECT_TRUE(glow->enabled()) << c.toScale;
        EXPECT_FLOAT_EQ(glow->transform().localScale().x, c.glowScale) << c.toScale;
        // Together with the 0.6 s above this makes 1 s, past the 0.5 s scale and the 0.3 s fill
        // that follows it.
        Run(0.4f);
        EXPECT_FLOAT_EQ(glow->fillAmount(), 1.0f) << "the glow ring fills in over 0.3 s";
    }
}

}  // namespace
