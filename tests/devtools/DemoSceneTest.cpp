// The showcase scene as the player's window shows it: the 3D scene and the demo panel render
// with each piece in its expected colour at its place, and a tap on the panel's button counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devtools/DemoPanel.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/DrawingTest.h"

namespace {

struct Rgb {
    int r, g, b;
};

class DemoSceneTest : public testsupport::DrawingTest<540, 960> {
protected:
    static void TearDownTestSuite() {
        engine::UIRenderer::Shutdown();
        DrawingTest::TearDownTestSuite();
    }
    void SetUp() override {
        DrawingTest::SetUp();
        engine::Input::Reset();
        auto demo = engine::Resources::Load<engine::Template>("Demo/DemoScene");
        ASSERT_TRUE(demo);
        root = demo->Instantiate();
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        DrawingTest::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            scene_.Tick(1.0f / 60);
        }
    }
    // Draws a frame as the app does and reads it back, top row first.
    std::vector<uint8_t> Draw() {
        window_->Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(kWidth, kHeight);
        engine::UIRenderer::Render(kWidth, kHeight);
        return engine::ScreenCapture::ReadPixels(kWidth, kHeight);
    }
    // (x, y) from the top-left, as in a viewer.
    static Rgb At(const std::vector<uint8_t>& pixels, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(DemoSceneTest, EveryPieceShowsInItsColourAtItsPlace) {
    Frames(135);  // the panel's sweep is full from 2 s to 2.5 s
    const std::vector<uint8_t> pixels = Draw();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);

    struct Probe {
        const char* what;
        int x, y;
        bool (*ok)(Rgb);
    };
    const Probe probes[] = {
        {"gold radial fill", 115, 245, [](Rgb c) { return c.r > 220 && c.g > 160 && c.b < 110; }},
        {"cyan ring", 474, 245, [](Rgb c) { return c.r < 140 && c.g > 190 && c.b > 220; }},
        {"the ring's hole shows the dark card", 425, 245,
         [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 110; }},
        {"orange button", 190, 265, [](Rgb c) { return c.r > 220 && c.g < 160 && c.b < 80; }},
        {"green ground", 270, 900, [](Rgb c) { return c.g > c.r && c.g > c.b && c.g > 120; }},
        {"red hero", 262, 530, [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 100; }},
    };
    for (const Probe& p : probes) {
        const Rgb c = At(pixels, p.x, p.y);
        EXPECT_TRUE(p.ok(c)) << p.what << " at (" << p.x << ", " << p.y << "): " << c.r << ","
                             << c.g << "," << c.b;
    }
    // The title's letters: near-white pixels across its line, over the dark card.
    int bright = 0;
    for (int y = 55; y < 100; ++y) {
        for (int x = 150; x < 390; ++x) {
            const Rgb c = At(pixels, x, y);
            if (c.r > 230 && c.g > 230 && c.b > 230) ++bright;
        }
    }
    EXPECT_GT(bright, 800) << "the title's text is drawn";
}

TEST_F(DemoSceneTest, TappingTheButtonCountsAndRelabelsIt) {
    Frames(2);
    auto* panel = root->GetComponentInChildren<DemoPanel>();
    ASSERT_NE(panel, nullptr);
    const engine::Vector2 button(270, kHeight - 245);  // pixels from the bottom-left
    for (int tap = 0; tap < 2; ++tap) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(button.x, button.y);
        scene_.Tick(1.0f / 60);
        engine::Input::BeginFrame();
        engine::Input::PointerUp(button.x, button.y);
        scene_.Tick(1.0f / 60);
    }
    EXPECT_EQ(panel->taps, 2);
    ASSERT_NE(panel->CountText(), nullptr);
    EXPECT_NE(panel->CountText()->text().find("2"), std::string::npos);

    // A tap beside the button does nothing.
    engine::Input::BeginFrame();
    engine::Input::PointerDown(20, 20);
    scene_.Tick(1.0f / 60);
    engine::Input::BeginFrame();
    engine::Input::PointerUp(20, 20);
    scene_.Tick(1.0f / 60);
    EXPECT_EQ(panel->taps, 2);
}

}  // namespace
