// TransitionPanel: the show callback runs once, when the circle has closed with the spider down;
// the panel then opens again by itself and deactivates once open, the spider back up; a new
// show during the opening closes again and calls back once more.
#include "ui/TransitionPanel.h"

#include <gtest/gtest.h>

#include "platform/foundation/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {

// Builds the panel's object tree by hand instead of loading the game scene, and drives it through
// Show directly, without a UIManager. Time moves only when a test calls Run, so each check falls
// on a known frame.
class TransitionPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Scene::SetCurrent(&scene);
        engine::SceneObject* root = scene.CreateObject("UIRoot");
        canvas = root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        engine::SceneObject* p = scene.CreateObject("TransitionPanel", &root->transform());
        // The object stays inactive while its children are added, so the panel's creation step
        // can't run before the parts it looks up exist.
        p->SetActive(false);
        auto* rect = p->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the panel over the whole canvas.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        engine::SceneObject* holder = scene.CreateObject("HoleMaskPanel", &p->transform());
        holder->AddComponent<engine::RectTransform>();
        engine::SceneObject* hole = scene.CreateObject("HoleMask", &holder->transform());
        // Half of this width is 1500, the thickness at which the ring reaches its own centre and
        // the hole is shut. The tests expect that number when the callback runs.
        hole->AddComponent<engine::RectTransform>()->SetSizeDelta({3000, 3000});
        ring = hole->AddComponent<CircleImage>();
        ring->fill = false;
        ring->thickness = 0;
        holder->AddComponent<HoleMaskPanel>();
        scene.CreateObject("Center", &p->transform())->AddComponent<engine::RectTransform>();
        engine::SceneObject* net = scene.CreateObject("Net", &p->transform());
        net->AddComponent<engine::RectTransform>();
        net->AddComponent<engine::Image>();
        thread = &net->transform();
        engine::SceneObject* spider = scene.CreateObject("Spider", &p->transform());
        spiderRect = spider->AddComponent<engine::RectTransform>();
        // Half of the height, 130, is where the tests expect the spider to rest: its lower edge
        // then just touches the top of the screen.
        spiderRect->SetSizeDelta({240, 260});
        spider->AddComponent<engine::Image>();
        panel = p->AddComponent<TransitionPanel>();
        panel->canvas = engine::Ref<engine::RectTransform>(canvas);
        // Switching on runs the creation step with the tree and the canvas reference complete.
        // Switching off again gives the hidden state from which Show starts.
        p->SetActive(true);
        p->SetActive(false);
    }
    void TearDown() override {
        // Running tweens are stopped before the scene is cleared, so none is left to work on
        // destroyed objects.
        engine::TweenManager::Get().KillAll();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::EventSystem::Reset();
        engine::Time::Reset();
    }
    // Steps the scene in whole frames of a sixtieth of a second. The added half rounds to the
    // nearest frame: 0.3 s gives 18 frames and 0.75 s gives 45.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.Tick(1.0f / 60);
    }

    engine::Scene scene;
    // The scene owns everything these pointers refer to, so they are valid only until TearDown
    // clears it.
    engine::RectTransform* canvas = nullptr;
    TransitionPanel* panel = nullptr;
    CircleImage* ring = nullptr;
    engine::Transform* thread = nullptr;
    engine::RectTransform* spiderRect = nullptr;
};

TEST_F(TransitionPanelTest, CallsBackOnceWhenClosedThenOpensAndHides) {
    int calls = 0;
    panel->Show()->OnPanelShow(CallBack<>(*panel, [&] {
        ++calls;
        // At the call the screen is closed and the spider hangs in the middle.
        EXPECT_NEAR(ring->thickness, 1500.0f, 1.0f);
        // These checks sit inside the callback because the opening starts moving the parts right
        // afterwards. For a canvas 960 high the spider should be within 40 of -480.
        EXPECT_NEAR(spiderRect->anchoredPosition().y, -canvas->rect().height * 0.5f, 40.0f);
        EXPECT_NEAR(thread->localScale().y, TransitionPanel::kThreadStretch, 0.5f);
    }));
    ASSERT_TRUE(panel->gameObject().activeSelf());
    Run(0.3f);
    EXPECT_EQ(calls, 0) << "not before the circle has closed";
    // Brings the total to 36 frames, so the circle must close between 0.3 s and 0.6 s. The ring
    // still has some thickness then, which shows the opening is under way and not finished.
    Run(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(panel->gameObject().activeSelf()) << "it opens again before it deactivates";
    EXPECT_GT(ring->thickness, 0.0f);
    Run(0.6f);
    EXPECT_EQ(calls, 1) << "once";
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ring->thickness, 0.0f);
    EXPECT_NEAR(spiderRect->anchoredPosition().y, 130.0f, 0.5f) << "back above the top edge";
    EXPECT_NEAR(thread->localScale().y, 1.0f, 1e-4f);
}

TEST_F(TransitionPanelTest, AShowDuringTheOpeningClosesAgainAndCallsBackAgain) {
    int calls = 0;
    panel->Show()->OnPanelShow(CallBack<>(*panel, [&] { ++calls; }));
    Run(0.75f);  // closed, halfway open again
    ASSERT_EQ(calls, 1);
    // The second show arrives while the first opening is still running. If that opening were left
    // to finish, its last step would switch the panel off in the middle of the new closing.
    panel->Show()->OnPanelShow(CallBack<>(*panel, [&] { ++calls; }));
    Run(0.6f);
    EXPECT_EQ(calls, 2);
    Run(0.6f);
    // Both callbacks add to the same counter, so a total still at 2 after the second opening rules
    // out a repeat of either one.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the first opening's end does not linger";
}

}  // namespace
