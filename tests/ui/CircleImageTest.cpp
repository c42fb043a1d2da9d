// CircleImage: the drawn arc (segment counts, closing only at a full circle, disc vs ring), the
// thickness clamp, the crossing hit test, and a touch through the hole reaching what lies below.
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "ui/CircleImage.h"

namespace {

using engine::Vector2;

class CircleImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        engine::Screen::SetSize(1080, 1920);
        canvasObject = scene.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::Scene::SetCurrent(nullptr);
        engine::Screen::SetSize(540, 960);
    }

    CircleImage* AddCircle(float size, bool fill, float thickness, float fillPercent) {
        engine::SceneObject* o = scene.CreateObject("Circle", &canvasObject->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({size, size});
        auto* circle = o->AddComponent<CircleImage>();
        circle->fill = fill;
        circle->thickness = thickness;
        circle->fillPercent = fillPercent;
        circle->segements = 30;
        return circle;
    }
    static void Draw(CircleImage* circle) {
        engine::VertexHelper vh;
        circle->OnPopulateMesh(vh);
    }

    engine::Scene scene;
    engine::SceneObject* canvasObject = nullptr;
};

TEST_F(CircleImageTest, ArcCoversWholeSegmentsAndClosesOnlyAtAFullCircle) {
    struct Case {
        bool fill;
        float fillPercent;
        int vertices;  // of the drawn mesh
        int triangles;
        size_t outline;  // points of the outer outline
    };
    const Case cases[] = {
        // A full disc: centre + 30 outline points, 30 fan triangles, the last joined to the first.
        {true, 1.0f, 31, 30, 30},
        // Half a disc: 15 whole segments, 16 outline points, open.
        {true, 0.5f, 17, 15, 16},
        // 0.99 of a ring truncates to 29 segments and stays open: 30 points on each outline.
        {false, 0.99f, 60, 58, 30},
        // A full ring: 30 quads between the outlines, closed.
        {false, 1.0f, 60, 60, 30},
        // Nothing to draw below one segment.
        {false, 0.02f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CircleImage* circle = AddCircle(200, c.fill, 20, c.fillPercent);
        engine::VertexHelper vh;
        circle->OnPopulateMesh(vh);
        EXPECT_EQ(vh.currentVertCount(), c.vertices) << c.fill << " " << c.fillPercent;
        EXPECT_EQ(vh.currentIndexCount(), c.triangles * 3) << c.fill << " " << c.fillPercent;
        EXPECT_EQ(circle->outterVertices.size(), c.outline) << c.fill << " " << c.fillPercent;
        EXPECT_EQ(circle->innerVertices.size(), c.fill ? 0u : c.outline);
        if (!circle->outterVertices.empty()) {
            // Outer radius = width × pivot x; the first point is at angle 0.
            EXPECT_NEAR(circle->outterVertices[0].x, 100.0f, 1e-4f);
            EXPECT_NEAR(circle->outterVertices[0].y, 0.0f, 1e-4f);
        }
        if (!c.fill && c.vertices > 0) {
            EXPECT_NEAR(circle->innerVertices[0].x, 80.0f, 1e-4f);
        }
    }
}

TEST_F(CircleImageTest, ThicknessIsClampedToHalfTheWidthEachFrame) {
    CircleImage* circle = AddCircle(200, false, 500, 1);
    scene.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(circle->thickness, 100.0f);
    circle->thickness = -3;
    scene.Tick(1.0f / 60);
    EXPECT_FLOAT_EQ(circle->thickness, 0.0f);
}

TEST_F(CircleImageTest, RingCatchesTouchesOnlyBetweenItsOutlines) {
    CircleImage* ring = AddCircle(200, false, 20, 1);
    Draw(ring);
    struct Case {
        Vector2 local;
        bool hit;
    };
    const Case cases[] = {
        {{0, 0}, false},    // the hole
        {{50, 0}, false},   // still in the hole
        {{90, 0}, true},    // on the ring, right
        {{-90, 3}, true},   // on the ring, left
        {{0, -90}, true},   // on the ring, bottom
        {{99, 99}, false},  // the rectangle's corner, outside the circle
        {{150, 0}, false},  // outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ring->ContainsLocalPoint(c.local), c.hit) << c.local.x << "," << c.local.y;
    }
    CircleImage* disc = AddCircle(200, true, 20, 1);
    Draw(disc);
    EXPECT_TRUE(disc->ContainsLocalPoint({0, 0}));
    EXPECT_FALSE(disc->ContainsLocalPoint({99, 99}));
}

TEST_F(CircleImageTest, TouchInsideTheHoleReachesWhatLiesBelow) {
    // Below: a full-screen image; above it a sprite-backed ring in the screen's centre.
    engine::SceneObject* back = scene.CreateObject("Back", &canvasObject->transform());
    auto* backRect = back->AddComponent<engine::RectTransform>();
    backRect->SetAnchorMin({0, 0});
    backRect->SetAnchorMax({1, 1});
    backRect->SetSizeDelta({0, 0});
    back->AddComponent<engine::Image>();
    CircleImage* ring = AddCircle(400, false, 50, 1);
    auto texture = std::make_shared<engine::Texture>(8, 8);
    ring->sprite = engine::Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f});
    scene.Tick(1.0f / 60);
    Draw(ring);

    const Vector2 centre(540, 960);
    auto top = [](Vector2 p) {
        const auto hits = engine::EventSystem::RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    EXPECT_EQ(top(centre), "Back") << "the hole lets the touch through";
    EXPECT_EQ(top(centre + Vector2(180, 0)), "Circle") << "the ring catches it";

    // Without a sprite the whole rectangle counts.
    ring->sprite = nullptr;
    EXPECT_EQ(top(centre), "Circle");
}

TEST_F(CircleImageTest, RoundButtonNeverDrawnYetCatchesItsFirstTap) {
    // A round button shown this frame: its mesh is built when the overlay next draws, and the
    // first tap may come before that.
    engine::SceneObject* back = scene.CreateObject("Back", &canvasObject->transform());
    auto* backRect = back->AddComponent<engine::RectTransform>();
    backRect->SetAnchorMin({0, 0});
    backRect->SetAnchorMax({1, 1});
    backRect->SetSizeDelta({0, 0});
    back->AddComponent<engine::Image>();
    CircleImage* ring = AddCircle(400, false, 50, 1);
    ring->sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture>(8, 8), {0, 0, 8, 8}, {0.5f, 0.5f});
    auto top = [](Vector2 p) {
        const auto hits = engine::EventSystem::RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    const Vector2 centre(540, 960);
    ASSERT_TRUE(ring->outterVertices.empty()) << "not drawn yet";
    EXPECT_EQ(top(centre + Vector2(180, 0)), "Circle") << "the ring takes the tap";
    EXPECT_EQ(top(centre), "Back") << "the hole still lets it through";

    // Drawn once, then made thicker: the tap follows the ring as it is now.
    Draw(ring);
    ring->thickness = 150;
    EXPECT_EQ(top(centre + Vector2(100, 0)), "Circle");
}

}  // namespace
