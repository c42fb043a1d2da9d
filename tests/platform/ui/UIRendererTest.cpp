// Drawing the overlay on a real headless GL context: a screen with a three-quarter radial
// fill and a button shows the expected colours (and the pressed tint), graphics sharing a
// texture share a draw call, a steady frame rebuilds nothing, and masks clip. With
// SILK_UI_PICTURES=<folder> the frames are kept there (ui_demo.png, ui_demo_pressed.png,
// ui_masks.png).
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "platform/content/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRenderer.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
};

class UIRendererTest : public uitest::UiFixture {
protected:
    static void SetUpTestSuite() {
        window = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    }
    static void TearDownTestSuite() {
        engine::UIRenderer::Shutdown();
        window.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(window);
        UiFixture::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);  // canvas scale 0.5
        engine::Resources::SetRoot(SILK_ASSETS_DIR);
    }

    Image* AddImage(const std::string& name, Vector2 position, Vector2 size, Color color,
                    engine::SceneObject* parent = nullptr) {
        auto* image = AddRect(name, position, size, parent)->gameObject().AddComponent<Image>();
        image->SetColor(color);
        return image;
    }
    void Draw() {
        window->Clear(0, 0, 0, 1);
        engine::UIRenderer::Render(kWidth, kHeight);
        pixels = engine::ScreenCapture::ReadPixels(kWidth, kHeight);
    }
    // The pixel at (x, y) from the bottom-left, as the overlay counts.
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Rgb actual, Rgb expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 6) << what;
        EXPECT_NEAR(actual.g, expected.g, 6) << what;
        EXPECT_NEAR(actual.b, expected.b, 6) << what;
    }

    static inline std::unique_ptr<engine::Window> window;
    std::vector<uint8_t> pixels;
};

constexpr Rgb kBackground{26, 26, 77};  // (0.1, 0.1, 0.3)
constexpr Rgb kRed{230, 38, 38};        // (0.9, 0.15, 0.15)
constexpr Rgb kYellow{255, 204, 0};

TEST_F(UIRendererTest, RadialFillAndButtonShowTheirColours) {
    Image* back = AddImage("Back", {0, 0}, {0, 0}, Color(0.1f, 0.1f, 0.3f));
    back->rectTransform()->SetAnchorMin({0, 0});
    back->rectTransform()->SetAnchorMax({1, 1});

    // A disc 600 units wide, three quarters filled clockwise from the top: the top-left
    // quarter stays empty. On this screen: centre (270, 630), radius 150 pixels.
    Image* dial = AddImage("Dial", {0, 300}, {600, 600}, Color(0.9f, 0.15f, 0.15f));
    dial->SetSprite(engine::Resources::Load<engine::Sprite>("UI/Circle"));
    dial->SetType(Image::Type::Filled);
    dial->SetFillMethod(Image::FillMethod::Radial360);
    dial->SetFillOrigin(2);
    dial->SetFillAmount(0.75f);

    Image* buttonImage = AddImage("PlayBtn", {0, 300}, {400, 160}, Color(1, 0.8f, 0));
    buttonImage->rectTransform()->SetAnchorMin({0.5f, 0});
    buttonImage->rectTransform()->SetAnchorMax({0.5f, 0});
    buttonImage->SetSprite(engine::Resources::Load<engine::Sprite>("UI/Button"));
    buttonImage->SetType(Image::Type::Sliced);
    auto* button = buttonImage->gameObject().AddComponent<engine::Button>();
    Image* coin = AddImage("Coin", {-120, 0}, {96, 96}, Color::white(), &buttonImage->gameObject());
    coin->SetSprite(engine::Resources::Load<engine::Sprite>("UI/Atlas/Main#Coin"));

    Idle();
    Draw();
    if (auto file = testsupport::PictureFile("SILK_UI_PICTURES", "ui_demo.png")) {
        ASSERT_TRUE(engine::ScreenCapture::SavePng(*file, kWidth, kHeight));
    }
    ExpectNear(At(195, 705), kBackground, "the empty quarter (top-left)");
    ExpectNear(At(345, 705), kRed, "top-right quarter");
    ExpectNear(At(345, 555), kRed, "bottom-right quarter");
    ExpectNear(At(195, 555), kRed, "bottom-left quarter");
    ExpectNear(At(270 + 145, 630 + 145), kBackground, "outside the disc, inside its square");
    ExpectNear(At(300, 150), kYellow, "the button");
    ExpectNear(At(172, 78), kBackground, "the button's rounded corner");
    const Rgb coinFace = At(210, 150);
    EXPECT_GT(coinFace.r, 200);
    EXPECT_LT(coinFace.b, 120) << "the atlas coin over the button";
    EXPECT_LE(engine::UIRenderer::lastStats().drawCalls, 4) << "one per texture in a row";

    // Held down for 0.1 s the button shows its pressed tint.
    Down({300, 150});
    for (int i = 0; i < 6; ++i) Idle();
    Draw();
    if (auto file = testsupport::PictureFile("SILK_UI_PICTURES", "ui_demo_pressed.png")) {
        ASSERT_TRUE(engine::ScreenCapture::SavePng(*file, kWidth, kHeight));
    }
    const Color pressed = button->colors.pressedColor;
    ExpectNear(
        At(300, 150),
        {static_cast<int>(255 * pressed.r + 0.5f), static_cast<int>(204 * pressed.g + 0.5f), 0},
        "pressed tint");
}

TEST_F(UIRendererTest, GraphicsBatchByTextureWithoutChangingThePicture) {
    // 200 icons in a grid, alternating between two atlas sprites (one texture), then between
    // two pictures: separate icons never overlap, so each texture is one call.
    auto atlasCoin = engine::Resources::Load<engine::Sprite>("UI/Atlas/Main#Coin");
    auto atlasCircle = engine::Resources::Load<engine::Sprite>("UI/Atlas/Main#Circle");
    auto fileCoin = engine::Resources::Load<engine::Sprite>("UI/Coin");
    std::vector<Image*> icons;
    for (int i = 0; i < 200; ++i) {
        Image* icon = AddImage(
            "Icon", {static_cast<float>(i % 20) * 50 - 475, static_cast<float>(i / 20) * 50 - 250},
            {40, 40}, Color::white());
        icon->SetSprite(i % 2 ? atlasCoin : atlasCircle);
        icons.push_back(icon);
    }
    Draw();
    EXPECT_EQ(engine::UIRenderer::lastStats().graphics, 200);
    EXPECT_EQ(engine::UIRenderer::lastStats().drawCalls, 1);
    EXPECT_EQ(engine::UIRenderer::lastStats().rebuilt, 200);
    Draw();
    EXPECT_EQ(engine::UIRenderer::lastStats().rebuilt, 0) << "nothing changed";
    for (int i = 0; i < 200; i += 2) icons[static_cast<size_t>(i)]->SetSprite(fileCoin);
    Draw();
    EXPECT_EQ(engine::UIRenderer::lastStats().drawCalls, 2);

    icons[0]->transform().SetLocalScale({2, 2, 1});
    icons[1]->transform().SetLocalEulerAngles({0, 0, 30});
    icons[2]->rectTransform()->SetAnchoredPosition({0, 400});
    Draw();
    EXPECT_EQ(engine::UIRenderer::lastStats().rebuilt, 0) << "moves never rebuild meshes";

    // Overlapping graphics keep their order: white, coin, white stacked at one spot must
    // show the last white square on top and need three calls.
    for (Image* icon : icons) icon->gameObject().SetActive(false);
    AddImage("Under", {0, 0}, {200, 200}, Color::red());
    AddImage("Middle", {0, 0}, {200, 200}, Color::white())->SetSprite(fileCoin);
    AddImage("Over", {0, 0}, {100, 100}, Color::blue());
    Draw();
    EXPECT_EQ(engine::UIRenderer::lastStats().drawCalls, 3);
    ExpectNear(At(270, 480), {0, 0, 255}, "the last one is on top");
}

TEST_F(UIRendererTest, MasksClipChildrenToTheirShape) {
    constexpr Rgb kGreen{0, 255, 0};
    // Left: a hidden disc mask 200 units wide (100 pixels) over a big green square.
    Image* disc = AddImage("Disc", {-270, 0}, {200, 200}, Color::white());
    disc->SetSprite(engine::Resources::Load<engine::Sprite>("UI/Circle"));
    disc->gameObject().AddComponent<engine::Mask>()->showMaskGraphic = false;
    AddImage("Inside", {0, 0}, {400, 400}, Color::green(), &disc->gameObject());
    // Right: a rectangle mask, no graphic needed.
    engine::RectTransform* box = AddRect("Box", {270, 0}, {200, 200});
    box->gameObject().AddComponent<engine::RectMask2D>();
    AddImage("Clipped", {0, 0}, {400, 400}, Color::green(), &box->gameObject());
    Draw();
    if (auto file = testsupport::PictureFile("SILK_UI_PICTURES", "ui_masks.png")) {
        ASSERT_TRUE(engine::ScreenCapture::SavePng(*file, kWidth, kHeight));
    }

    // Disc centre (135, 480), radius 50 pixels; box centre (405, 480), 100 pixels square.
    ExpectNear(At(135, 480), kGreen, "inside the disc");
    ExpectNear(At(135 + 45, 480 + 45), {0, 0, 0}, "square corner outside the disc");
    ExpectNear(At(135 + 80, 480), {0, 0, 0}, "outside the mask");
    ExpectNear(At(405 + 45, 480 + 45), kGreen, "inside the box");
    ExpectNear(At(405 + 60, 480), {0, 0, 0}, "outside the box");
    ExpectNear(At(405, 480 + 90), {0, 0, 0}, "above the box");
}

}  // namespace
