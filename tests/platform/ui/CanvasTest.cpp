// Canvas scaling from the 1080 × 1920 reference to the phone shapes and the desktop window:
// scale factor, canvas size in units, and where anchored rectangles land in screen pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CanvasTest : public uitest::UiFixture {};

TEST_F(CanvasTest, ScalesTheReferenceLayoutToEachScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    const Case cases[] = {
        {1080, 2160, 0, 1.0f, {1080, 2160}},            // tall phone: extra height
        {1080, 1920, 0, 1.0f, {1080, 1920}},            // the reference itself
        {1536, 2048, 0, 1536.0f / 1080, {1080, 1440}},  // tablet: less height
        {540, 960, 0, 0.5f, {1080, 1920}},              // the desktop window
        {1536, 2048, 1, 2048.0f / 1920, {1440, 1920}},  // matching the height instead
        // Half-way: the geometric mean of the width and height scales, not the average.
        {1080,
         2160,
         0.5f,
         std::sqrt(2160.0f / 1920),
         {1080 / std::sqrt(1.125f), 2160 / std::sqrt(1.125f)}},
    };

    auto* panel = AddRect("Panel", {0, 0}, {0, 0});
    panel->SetAnchorMin({0, 0});
    panel->SetAnchorMax({1, 1});
    auto* button = AddRect("PlayBtn", {0, 300}, {400, 160});
    button->SetAnchorMin({0.5f, 0});
    button->SetAnchorMax({0.5f, 0});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine::Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        canvas->UpdateLayout();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const auto r = canvas->rectTransform()->rect();
        EXPECT_NEAR(r.width, c.canvasSize.x, 0.05f);
        EXPECT_NEAR(r.height, c.canvasSize.y, 0.05f);

        // A full-stretch panel covers the screen exactly.
        Vector3 corners[4];
        panel->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[0].y, 0, 0.01f);
        EXPECT_NEAR(corners[2].x, w, 0.05f);
        EXPECT_NEAR(corners[2].y, h, 0.05f);

        // The bottom-anchored button: horizontally centred, 300 units up, 400 × 160 units.
        button->GetWorldCorners(corners);
        const float s = c.scale;
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, w / 2, 0.05f);
        EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 300 * s, 0.05f);
        EXPECT_NEAR(corners[2].x - corners[0].x, 400 * s, 0.05f);
        EXPECT_NEAR(corners[2].y - corners[0].y, 160 * s, 0.05f);
    }
}

TEST_F(CanvasTest, RootCanvasesAreOrderedBySortingOrderThenEnableOrder) {
    auto addCanvas = [&](const char* name, int order) {
        engine::SceneObject* o = scene.CreateObject(name);
        o->AddComponent<engine::RectTransform>();
        auto* c = o->AddComponent<engine::Canvas>();
        c->sortingOrder = order;
        return c;
    };
    engine::Canvas* top = addCanvas("Top", 5);
    engine::Canvas* below = addCanvas("Below", -1);
    engine::Canvas* alsoZero = addCanvas("AlsoZero", 0);
    // A canvas nested in another is drawn with its root, not on its own.
    engine::SceneObject* nested = scene.CreateObject("Nested", &canvasObject->transform());
    nested->AddComponent<engine::RectTransform>();
    nested->AddComponent<engine::Canvas>()->sortingOrder = 100;

    const auto& sorted = engine::Canvas::SortedRootCanvases();
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[0], below);
    EXPECT_EQ(sorted[1], canvas);
    EXPECT_EQ(sorted[2], alsoZero);
    EXPECT_EQ(sorted[3], top);

    top->gameObject().SetActive(false);
    EXPECT_EQ(engine::Canvas::SortedRootCanvases().size(), 3u);
}

}  // namespace
