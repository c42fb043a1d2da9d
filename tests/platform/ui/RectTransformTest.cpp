// RectTransform layout: anchors, pivot, anchored position and size to the local rectangle and
// screen corners; stretching with the parent; a parent's rotation and scale in the corners;
// screen points back into local space.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/math/Quaternion.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

class RectTransformTest : public uitest::UiFixture {};

// The 1080 × 1920 screen is the reference: one canvas unit is one pixel, the canvas centre is
// at (540, 960).
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheCorners) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        RectTransform::Rect rect;      // local, relative to the pivot
        Vector2 bottomLeft, topRight;  // screen pixels
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         {-100, -50, 200, 100},
         {540, 960},
         {740, 1060}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 60},
         {0, -60, 100, 60},
         {20, 1830},
         {120, 1890}},
        {"bottom-right, pivot at the corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {50, 50},
         {-50, 0, 50, 50},
         {1020, 10},
         {1070, 60}},
        {"stretched across with margins",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {-100, 80},
         {-490, -40, 980, 80},
         {50, 920},
         {1030, 1000}},
        {"stretched both ways, pivot low",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 20},
         {-20, -40},
         {0, 0, 1060, 1880},
         {10, 20},
         {1070, 1900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = AddRect(c.what, {}, {});
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.sizeDelta);
        const RectTransform::Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-2f);
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-2f);
        EXPECT_NEAR(corners[1].y, c.topRight.y, 1e-2f) << "second corner is the top-left";
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-2f);
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-2f);
        EXPECT_NEAR(corners[3].x, c.topRight.x, 1e-2f) << "fourth corner is the bottom-right";
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize) {
    RectTransform* parent = AddRect("Parent", {0, 0}, {400, 200});
    RectTransform* fill = AddRect("Fill", {}, {}, &parent->gameObject());
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({-20, -20});  // 10 units of margin all round
    RectTransform* badge = AddRect("Badge", {-5, -5}, {30, 30}, &parent->gameObject());
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});

    parent->SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(fill->rect().width, 580);
    EXPECT_FLOAT_EQ(fill->rect().height, 280);
    Vector3 corners[4];
    badge->GetWorldCorners(corners);
    // The parent spans x 240..840, y 810..1110: the badge centre sits 5 units inside its
    // top-right corner.
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 835, 1e-3f);
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 1105, 1e-3f);

    // Offsets are the same layout seen from the corners.
    EXPECT_EQ(fill->offsetMin(), Vector2(10, 10));
    EXPECT_EQ(fill->offsetMax(), Vector2(-10, -10));
    fill->SetOffsetMin({30, 0});
    EXPECT_FLOAT_EQ(fill->rect().width, 560);
    EXPECT_EQ(fill->offsetMax(), Vector2(-10, -10)) << "the other corner stays";

    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(fill->rect().width, 100);
    EXPECT_FLOAT_EQ(fill->sizeDelta().x, -500);
}

TEST_F(RectTransformTest, ParentRotationAndScaleCarryIntoScreenCorners) {
    RectTransform* parent = AddRect("Parent", {0, 0}, {100, 100});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    RectTransform* child = AddRect("Child", {100, 0}, {20, 10}, &parent->gameObject());

    // 100 units right in the parent = 200 pixels up on the screen after the quarter turn.
    Vector3 corners[4];
    child->GetWorldCorners(corners);
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(centre.x, 540, 1e-2f);
    EXPECT_NEAR(centre.y, 1160, 1e-2f);
    // Its 20 × 10 rectangle turns upright and doubles: 20 wide, 40 tall on the screen; the
    // local bottom-left corner ends up at the bottom-right.
    EXPECT_NEAR(corners[0].x, 550, 1e-2f);
    EXPECT_NEAR(corners[0].y, 1140, 1e-2f);

    // Screen points map back into the rotated, scaled rectangle.
    Vector2 local;
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(*child, {545, 1170}, local));
    EXPECT_NEAR(local.x, 5, 1e-3f);
    EXPECT_NEAR(local.y, -2.5f, 1e-3f);
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(*child, {545, 1170}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*child, {570, 1160}))
        << "inside the unrotated box, outside the turned one";

    // A rectangle scaled to nothing has no local point for any screen point.
    parent->transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(RectTransform::ScreenPointToLocalPointInRectangle(*child, {540, 960}, local));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(*child, {540, 960}));
}

TEST_F(RectTransformTest, LayoutCatchesUpWithAMoveToAnotherParent) {
    RectTransform* left = AddRect("Left", {-300, 0}, {200, 200});
    RectTransform* item = AddRect("Item", {0, 0}, {50, 50});
    item->SetAnchorMin({0, 0});
    item->SetAnchorMax({0, 0});
    item->transform().SetParent(&left->transform(), false);
    // The re-parented item is laid out by the next layout pass (hit test or drawing).
    engine::Canvas::UpdateAllLayouts();
    Vector3 corners[4];
    item->GetWorldCorners(corners);
    EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 140, 1e-3f);  // left's left edge
    EXPECT_NEAR((corners[0].y + corners[2].y) / 2, 860, 1e-3f);  // left's bottom edge
}

}  // namespace
