// Image geometry: filled images (radial and linear) cover exactly the part their amount asks
// for, sliced images keep their corners, and the sprite's size and shape drive SetNativeSize
// and preserveAspect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "UiFixture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace {

using engine::Image;
using engine::Vector2;

// Triangle areas and point coverage of a built mesh.
float Area(const engine::VertexHelper& vh) {
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

bool Covers(const engine::VertexHelper& vh, Vector2 p) {
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const auto a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        auto side = [&](auto p0, auto p1) {
            return (p1.x - p0.x) * (p.y - p0.y) - (p1.y - p0.y) * (p.x - p0.x);
        };
        const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
        const bool hasNeg = d0 < 0 || d1 < 0 || d2 < 0;
        const bool hasPos = d0 > 0 || d1 > 0 || d2 > 0;
        if (!(hasNeg && hasPos)) return true;
    }
    return false;
}

class ImageTest : public uitest::UiFixture {
protected:
    Image* AddImage(Vector2 size) {
        return AddRect("Image", {}, size)->gameObject().AddComponent<Image>();
    }
};

TEST_F(ImageTest, FilledImagesCoverWhatTheirAmountAsksFor) {
    // A 200 × 200 image centred on its pivot; the sample points sit in its four quadrants.
    const Vector2 bottomLeft{-50, -50}, bottomRight{50, -50}, topLeft{-50, 50}, topRight{50, 50};
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float coverage;  // of the whole rectangle
        std::vector<Vector2> covered, uncovered;
    };
    const Case cases[] = {
        {"radial 360 empty",
         Image::FillMethod::Radial360,
         0,
         true,
         0,
         0,
         {},
         {bottomLeft, topRight}},
        // From the bottom edge, clockwise: down, then round to the left.
        {"radial 360 quarter",
         Image::FillMethod::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {bottomLeft},
         {bottomRight, topLeft, topRight}},
        {"radial 360 quarter, other way",
         Image::FillMethod::Radial360,
         0,
         false,
         0.25f,
         0.25f,
         {bottomRight},
         {bottomLeft, topLeft, topRight}},
        {"radial 360 full",
         Image::FillMethod::Radial360,
         0,
         true,
         1,
         1,
         {bottomLeft, bottomRight, topLeft, topRight},
         {}},
        // From the top, three quarters clockwise: only the top-left quarter stays empty.
        {"radial 360 three quarters from the top",
         Image::FillMethod::Radial360,
         2,
         true,
         0.75f,
         0.75f,
         {topRight, bottomRight, bottomLeft},
         {topLeft}},
        {"horizontal half from the left",
         Image::FillMethod::Horizontal,
         0,
         true,
         0.5f,
         0.5f,
         {bottomLeft, topLeft},
         {bottomRight, topRight}},
        {"vertical half from the top",
         Image::FillMethod::Vertical,
         1,
         true,
         0.5f,
         0.5f,
         {topLeft, topRight},
         {bottomLeft, bottomRight}},
        // Around the bottom edge's middle, clockwise from the left: the left half.
        {"radial 180 half",
         Image::FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {topLeft, bottomLeft},
         {topRight, bottomRight}},
        // Around the bottom-left corner, counter-clockwise from the bottom edge.
        {"radial 90 half",
         Image::FillMethod::Radial90,
         0,
         false,
         0.5f,
         0.5f,
         {bottomRight, {80, 20}},
         {topLeft, {20, 80}}},
    };
    Image* image = AddImage({200, 200});
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const engine::VertexHelper& vh = image->UpdateMesh();
        EXPECT_NEAR(Area(vh) / (200 * 200), c.coverage, 1e-4f);
        for (Vector2 p : c.covered) EXPECT_TRUE(Covers(vh, p)) << p.x << "," << p.y;
        for (Vector2 p : c.uncovered) EXPECT_FALSE(Covers(vh, p)) << p.x << "," << p.y;
        // Texture coordinates follow the position: the visible part shows the same part of
        // the sprite as an unfilled image would.
        for (const engine::UIVertex& v : vh.vertices()) {
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 100) / 200, 1e-4f);
        }
    }
    image->SetFillAmount(7);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "clamped";
}

TEST_F(ImageTest, SlicedImagesKeepTheirCornersAndSqueezeWhenSmall) {
    auto texture = std::make_shared<engine::Texture>(96, 96);
    auto sprite =
        engine::Sprite::Create(texture, {0, 0, 96, 96}, {0.5f, 0.5f}, 100, {32, 32, 32, 32});
    Image* image = AddImage({400, 160});
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    const engine::VertexHelper& vh = image->UpdateMesh();
    ASSERT_EQ(vh.currentVertCount(), 36) << "nine quads";
    // The first quad is the bottom-left corner at its pixel size with the corner's uv box.
    const auto& v = vh.vertices();
    EXPECT_FLOAT_EQ(v[0].position.x, -200);
    EXPECT_FLOAT_EQ(v[2].position.x, -168);
    EXPECT_FLOAT_EQ(v[2].position.y, -48);
    EXPECT_NEAR(v[2].uv.x, 1.0f / 3, 1e-5f);
    EXPECT_NEAR(Area(vh), 400 * 160, 1e-2f);

    image->SetFillCenter(false);
    EXPECT_EQ(image->UpdateMesh().currentVertCount(), 32);
    EXPECT_NEAR(Area(image->UpdateMesh()), 400 * 160 - (400 - 64) * (160 - 64), 1e-2f);

    // Smaller than its borders: the corners shrink in proportion and still meet.
    image->SetFillCenter(true);
    image->rectTransform()->SetSizeDelta({40, 40});
    const engine::VertexHelper& small = image->UpdateMesh();
    EXPECT_FLOAT_EQ(small.vertices()[2].position.x, 0);
    EXPECT_NEAR(Area(small), 40 * 40, 1e-3f);
}

TEST_F(ImageTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    auto texture = std::make_shared<engine::Texture>(128, 64);
    auto sprite = engine::Sprite::Create(texture, {64, 0, 64, 32});
    EXPECT_EQ(sprite->outerUV(), engine::Vector4(0.5f, 0, 1, 0.5f));
    Image* image = AddImage({100, 100});
    image->SetSprite(sprite);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), Vector2(64, 32));

    image->rectTransform()->SetSizeDelta({100, 100});
    image->SetPreserveAspect(true);
    const auto& v = image->UpdateMesh().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].position.x, -50);
    EXPECT_FLOAT_EQ(v[0].position.y, -25) << "a 2:1 sprite fits as 100 × 50, centred";
    EXPECT_FLOAT_EQ(v[2].position.y, 25);
    EXPECT_FLOAT_EQ(v[2].uv.x, 1);
}

TEST_F(ImageTest, MeshIsRebuiltOnlyWhenSomethingItShowsChanged) {
    Image* image = AddImage({100, 100});
    image->UpdateMesh();
    const uint64_t builds = engine::Graphic::meshBuildCount();
    image->UpdateMesh();
    image->SetTintColor(engine::Color(1, 0, 0, 1));  // tints apply at draw time
    image->UpdateMesh();
    EXPECT_EQ(engine::Graphic::meshBuildCount(), builds);

    image->rectTransform()->SetSizeDelta({120, 100});
    EXPECT_FLOAT_EQ(image->UpdateMesh().vertices()[2].position.x, 60);
    image->SetColor(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(image->UpdateMesh().vertices()[0].color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(engine::Graphic::meshBuildCount(), builds + 2);
}

}  // namespace
