// Small neighbouring draws that bind the same state go to GL as one: the same pixels and
// triangles for fewer calls, and nothing joined that would look different.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/RenderFixture.h"
#include "platform/render/RenderStats.h"

namespace engine::rendertest {
namespace {

// Builds small scenes, renders them through the fixture and compares what the renderer counted and
// showed. Draw carries the whole measurement: it sets the joining switch, zeroes the counters,
// renders one frame and copies the pixels and counts into a Result. The tests build a scene, call
// Draw and compare Results, either with joining off and on, or with a changed renderer, material,
// limit or position. RenderSettings and RenderStats are static state, so the switch stays as the
// last Draw left it and the counts have to be copied out before the next reset.
class DrawJoiningTest : public RenderFixture {
protected:
    struct Result {
        std::vector<uint8_t> pixels;
        int draws = 0;
        int64_t triangles = 0;
    };

    // The reset has to come before Frame and the counts be read after it, or the numbers would
    // take in earlier frames. The scene is not touched, so two calls in a row differ in the switch
    // alone.
    Result Draw(bool join) {
        RenderSettings::mergeSmallDraws = join;
        RenderStats::Reset();
        Result r;
        r.pixels = Frame();
        r.draws = RenderStats::counts().drawCalls;
        r.triangles = RenderStats::counts().triangles;
        return r;
    }

    // The largest difference of any channel of any pixel, in 1/255 steps.
    static int LargestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int worst = 0;
        // Walks the bytes both buffers have. A pair of 200 and 197 gives 3, and the largest such
        // gap is kept.
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        }
        return worst;
    }

    // Makes a new material on each call, so pieces share one when they are given the same pointer,
    // not when they are made with the same arguments.
    std::shared_ptr<Material> Shared(const char* shader, Color color) {
        auto m = std::make_shared<Material>(shader);
        m->SetColor(color);
        return m;
    }
};

TEST_F(DrawJoiningTest, JoinedDrawsShowTheSamePictureAndTrianglesForFewerCalls) {
    struct Case {
        const char* what;
        bool transparent;
        bool shadows;
        bool twoMaterials;
        // In the first case five shapes are drawn twice, into the shadow map and into the picture,
        // which makes 10. Joined, that leaves one draw for the casters, one for the white floor
        // and one for the four red cubes.
        int apartDraws, joinedDraws;
    } cases[] = {
        // The floor and the four cubes, each also cast into the shadow map; the casters share
        // the depth-only program whatever their materials, so all five go as one.
        {"opaque cubes of one material, casting on a floor", false, true, false, 10, 3},
        {"overlapping see-through quads of one material, blended in depth order", true, false,
         false, 4, 1},
        // Sorted by material, each pair goes as one.
        {"two materials alternating from near to far", false, false, true, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty scene, so the camera, the light and the shapes are made
        // again.
        scene_.Clear();
        MakeCamera();
        MakeLight(c.shadows ? LightShadows::Soft : LightShadows::None);
        if (c.shadows) {
            MeshRenderer& floor = MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color::white());
            floor.transform().SetLocalScale({3, 1, 3});
        }
        auto first = c.transparent ? Shared("UnlitTransparent", {0, 1, 0, 0.4f})
                                   : Shared("Standard", Color::red());
        auto second = Shared("Standard", Color::blue());
        for (int i = 0; i < 4; ++i) {
            // The pieces run from (-0.5, 0.6, -1) to (0.55, 0.6, 0.8). The step of 0.35 in x is
            // less than their size of 0.7, so neighbours overlap, which is what makes the blending
            // order show.
            const Vector3 at = {i * 0.35f - 0.5f, 0.6f, i * 0.6f - 1.0f};
            // Pieces 1 and 3 take the second material, so the two materials alternate in depth and
            // the pairs can join only once the draws are grouped by material.
            const bool other = c.twoMaterials && i % 2 == 1;
            MeshRenderer& r = MakeShape(c.transparent ? PrimitiveType::Quad : PrimitiveType::Cube,
                                        at, Color(), other ? second : first);
            // Turns of 0, 20, 40 and 60 degrees give the pieces different transforms, so a joined
            // draw that used one transform for the lot would show a different picture.
            r.transform().SetLocalRotation(Quaternion::Euler(0, i * 20.0f, 0));
            r.transform().SetLocalScale(Vector3::one() * 0.7f);
        }
        // Both frames come from the same unchanged scene, so a difference between them can come
        // only from the switch.
        const Result apart = Draw(false);
        const Result joined = Draw(true);
        // One step of 255 is allowed per channel, so the pictures need not match bit for bit.
        EXPECT_LE(LargestDifference(apart.pixels, joined.pixels), 1);
        EXPECT_EQ(joined.triangles, apart.triangles);
        EXPECT_EQ(apart.draws, c.apartDraws);
        EXPECT_EQ(joined.draws, c.joinedDraws);
    }
}

TEST_F(DrawJoiningTest, DrawsThatWouldLookDifferentJoinedDrawAlone) {
    MakeCamera();
    MakeLight(LightShadows::None);
    struct Case {
        const char* what;
        // Receives the second cube and the material both cubes share. A change to the renderer
        // sets the cubes apart from each other, while a change to the material reaches both. The
        // lambdas capture nothing, which lets them convert to a plain function pointer.
        void (*change)(MeshRenderer& second, Material& material);
        int draws;
    } cases[] = {
        {"two plain cubes of one material join", [](MeshRenderer&, Material&) {}, 1},
        {"a mirrored cube turns its winding round in GL",
         [](MeshRenderer& r, Material&) {
             // One negative axis reverses the order in which the corners appear on screen, though
             // a mirrored cube has the same outline.
             r.transform().SetLocalScale({-1, 1, 1});
         },
         2},
        {"a cube that takes no shadow sets another uniform",
         [](MeshRenderer& r, Material&) { r.receiveShadows = false; }, 2},
        {"a dissolving material reads its noise in object space",
         [](MeshRenderer&, Material& m) { m.SetFloat("_DissolveValue", 0.3f); }, 2},
        {"outlined pieces keep their own draws for the outline pass",
         [](MeshRenderer& r, Material& m) {
             // Both cubes get the width through the shared material, but the flag is set on the
             // second alone. The three draws are the two cubes and one outline.
             m.SetFloat("_OutlineWidth", 0.02f);
             r.outline = true;
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_.Clear();
        MakeCamera();
        auto material = Shared("Standard", Color::red());
        MakeShape(PrimitiveType::Cube, {-0.6f, 0.5f, 0}, Color(), material);
        MeshRenderer& second = MakeShape(PrimitiveType::Cube, {0.6f, 0.5f, 0}, Color(), material);
        // Changes the pair after both shapes exist and before the frame that is counted.
        c.change(second, *material);
        EXPECT_EQ(Draw(true).draws, c.draws);
    }
}

TEST_F(DrawJoiningTest, AMeshOverTheLimitDrawsAlone) {
    MakeCamera();
    MakeLight(LightShadows::None);
    auto material = Shared("Standard", Color::red());
    MakeShape(PrimitiveType::Sphere, {-0.6f, 0.5f, 0}, Color(), material);
    MakeShape(PrimitiveType::Sphere, {0.6f, 0.5f, 0}, Color(), material);
    // Two equal spheres joined under the limit in force give the triangle count from which the
    // next limit is worked out.
    const Result small = Draw(true);
    EXPECT_EQ(small.draws, 1);
    // Half the joined count is one sphere, and one less puts the limit just below it. If the pair
    // had 200 triangles, the limit would be 99 against 100 for a sphere.
    RenderSettings::mergeMaxTriangles = static_cast<int>(small.triangles / 2) - 1;
    const Result large = Draw(true);
    EXPECT_EQ(large.draws, 2);
    // The limit changes how the triangles are split into calls, not how many are drawn.
    EXPECT_EQ(large.triangles, small.triangles);
}

TEST_F(DrawJoiningTest, OnlyPiecesShownAndInViewAreInTheJoinedDraw) {
    MakeCamera();
    MakeLight(LightShadows::None);
    auto material = Shared("Standard", Color::red());
    MeshRenderer& left = MakeShape(PrimitiveType::Cube, {-0.6f, 0.5f, 0}, Color(), material);
    MakeShape(PrimitiveType::Cube, {0.6f, 0.5f, 0}, Color(), material);
    MeshRenderer& far = MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(), material);
    // Six faces of two triangles, so the triangle count tells how many cubes are in the draw.
    const int64_t cube = 12;
    struct Case {
        const char* what;
        // The cases run in order on one scene, and each sets both the shown state and the
        // position, so the last one undoes what the earlier ones did.
        bool leftShown;
        Vector3 farAt;
        int64_t triangles;
    } cases[] = {
        {"all three in view", true, {0, 0.5f, 0}, 3 * cube},
        {"one behind the camera is culled", true, {0, 0.5f, -20}, 2 * cube},
        {"one hidden leaves the draw", false, {0, 0.5f, -20}, cube},
        {"shown again it comes back", true, {0, 0.5f, 0}, 3 * cube},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        left.gameObject().SetActive(c.leftShown);
        far.transform().SetPosition(c.farAt);
        const Result r = Draw(true);
        EXPECT_EQ(r.triangles, c.triangles);
        // One cube or more is expected as a single draw, and a case without triangles would expect
        // none. The four cases hold 36, 24, 12 and 36 triangles, so each expects 1.
        EXPECT_EQ(r.draws, c.triangles > cube ? 1 : (c.triangles > 0 ? 1 : 0));
    }
    // Removed for good: the piece's renderer goes with it and the draw holds the other two.
    Scene::Destroy(&far.gameObject());
    // A tick of zero seconds passes between the Destroy and the count. The last case left the
    // other two cubes shown and in view, so 24 triangles remain.
    scene_.Tick(0.0f);
    EXPECT_EQ(Draw(true).triangles, 2 * cube);
}

}  // namespace
}  // namespace engine::rendertest
