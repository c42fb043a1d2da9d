// Text on screen: the game's words drawn by the overlay renderer into a real (headless) GL
// frame at the phone's 540 x 960 — bright and crisp where the letters are, dark elsewhere.
// With SILK_TEXT_PICTURE=<folder> the picture is kept there as text_demo.png, for a look.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"

namespace engine {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class TextRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        window = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    }
    static void TearDownTestSuite() {
        UIRenderer::Shutdown();
        window.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(window);
        Scene::SetCurrent(&scene);
        Screen::SetSize(kWidth, kHeight);
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { Scene::SetCurrent(nullptr); }

    Text* Label(const std::string& s, int size, Vector2 position, Vector2 box) {
        SceneObject* o = scene.CreateObject("Label", &canvas->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(box);
        auto* t = o->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetAlignment(TextAnchor::MiddleCenter);
        return t;
    }
    // The text's rectangle in pixels of the read-back picture (rows top first).
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    static PixelBox Box(const Text* t) {
        Vector3 c[4];
        t->rectTransform()->GetWorldCorners(c);
        return {static_cast<int>(c[0].x), kHeight - static_cast<int>(c[1].y),
                static_cast<int>(c[2].x), kHeight - static_cast<int>(c[0].y)};
    }

    static inline std::unique_ptr<Window> window;
    Scene scene;
    SceneObject* canvas = nullptr;
};

TEST_F(TextRenderTest, GameWordsAreBrightAndSharpOnADarkScreen) {
    Text* victory = Label("VICTORY!", 120, {0, 700}, {1000, 200});
    Text* win = Label("胜利！", 120, {0, 480}, {1000, 200});
    // The rest of the picture shows the game's other kinds of text.
    Text* outlined = Label("Daily\nReward", 72, {-250, 220}, {460, 220});
    outlined->SetColor({1, 0.85f, 0.2f, 1});
    outlined->SetOutlineColor({0.35f, 0.12f, 0, 1});
    outlined->SetOutlineWidth(6);
    Text* shadowed = Label("每日奖励", 72, {250, 220}, {460, 220});
    shadowed->SetShadowColor({0, 0, 0, 0.8f});
    shadowed->SetShadowOffset({4, -6});
    shadowed->SetOutlineColor({0.1f, 0.3f, 0.8f, 1});
    shadowed->SetOutlineWidth(4);
    Label("+20   x5   LEVEL 12   1/3", 56, {0, 20}, {1000, 100});
    Text* hint =
        Label("Enemies holding bombs have <color='red'>!</color> on them ,shoot them first", 44,
              {0, -200}, {900, 160});
    hint->SetAlignment(TextAnchor::UpperLeft);
    Label("举着炸弹的敌人带有<color='red'>!</color>，先攻击他们", 44, {0, -380}, {520, 160})
        ->SetAlignment(TextAnchor::UpperLeft);
    Text* fit = Label("Watch the video to get double rewards_观看视频获得双倍奖励", 60, {0, -620},
                      {420, 110});
    fit->SetResizeTextForBestFit(true);
    fit->SetResizeTextMaxSize(60);
    fit->SetOutlineColor({0, 0, 0, 0.7f});
    fit->SetOutlineWidth(3);

    window->Clear(0.06f, 0.07f, 0.10f, 1);
    UIRenderer::Render(kWidth, kHeight);
    const std::vector<uint8_t> pixels = ScreenCapture::ReadPixels(kWidth, kHeight);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    if (auto file = testsupport::PictureFile("SILK_TEXT_PICTURE", "text_demo.png")) {
        EXPECT_TRUE(ScreenCapture::SavePng(*file, kWidth, kHeight));
    }

    const auto red = [&](int x, int y) {
        return pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    };
    for (const Text* t : {victory, win}) {
        const PixelBox b = Box(t);
        int bright = 0, middle = 0, dark = 0, brightest = 0;
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                const int v = red(x, y);
                brightest = std::max(brightest, v);
                (v > 200 ? bright : v > 40 ? middle : dark) += 1;
            }
        }
        EXPECT_EQ(brightest, 255) << t->text();  // full coverage inside the strokes
        EXPECT_GT(bright, 3000) << t->text();    // 60 px letters cover thousands of pixels
        EXPECT_GT(dark, bright) << t->text();    // but not the whole box
        // Sharp edges: few pixels between dark and bright (about a fifth of the bright ones
        // here). Glyphs off the pixel grid, or sampled between texels, blur to a third and more.
        EXPECT_LT(middle, bright / 4) << t->text();
    }
    // Above the first line and below the box of "胜利！" the screen is background.
    for (int x = 0; x < kWidth; x += 7) {
        EXPECT_LT(red(x, 5), 40) << x;
        EXPECT_LT(red(x, Box(win).y1 + 2), 40) << x;
    }
}

}  // namespace
}  // namespace engine
