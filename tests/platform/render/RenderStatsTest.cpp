// RenderStats on the offscreen GL context: the exact calls a tiny scene makes per frame.
#include "platform/render/RenderStats.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/render/RenderFixture.h"
#include "platform/scene/SceneObject.h"

namespace engine::rendertest {
namespace {

// Draws tiny scenes through the fixture's headless window and checks RenderStats against counts
// worked out by hand. The table test warms each scene up with one frame, resets the counters and
// measures the second, so the numbers describe a settled frame. The other two tests cover what
// lasts across frames: totals that add up until a reset, and an observer called per draw until it
// is removed. The counters and the observer are reached through static calls, so each test sets
// its own starting point before it measures.
class RenderStatsTest : public RenderFixture {};

struct Case {
    std::string name;
    // Builds the scene after the camera is made.
    std::function<void(Camera&)> build;
    // Listed as draw calls, triangles, program switches, texture binds.
    RenderStats::Counts expected;
};

// A unit cube is 12 triangles; the sky is one screen-filling triangle.
TEST_F(RenderStatsTest, CountsEveryDrawProgramAndTextureOfAFrame) {
    auto red = [this](Camera&) { MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red()); };
    const Case cases[] = {
        {"one cube", red, {1, 12, 1, 1}},
        {"two cubes sharing a material: one draw of both, its program and texture bound once",
         [this](Camera&) {
             auto shared = std::make_shared<Material>("Standard");
             MakeShape(PrimitiveType::Cube, {-1, 0.5f, 0}, Color(), shared);
             MakeShape(PrimitiveType::Cube, {1, 0.5f, 0}, Color(), shared);
         },
         {1, 24, 1, 1}},
        {"two cubes with their own materials of one shader: one program, two textures",
         [this](Camera&) {
             MakeShape(PrimitiveType::Cube, {-1, 0.5f, 0}, Color::red());
             MakeShape(PrimitiveType::Cube, {1, 0.5f, 0}, Color::green());
         },
         {2, 24, 1, 2}},
        {"a cube behind the camera draws nothing",
         [this](Camera&) {
             // The camera stands at z = -5 and looks towards +z, so a cube at z = -20 is out of
             // view, and not even its program or texture may be bound.
             MakeShape(PrimitiveType::Cube, {0, 0.5f, -20}, Color::red());
         },
         {0, 0, 0, 0}},
        {"an outline asked for is a second draw of the cube, under its own program",
         [this](Camera&) {
             MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
             cube.material()->SetFloat("_OutlineWidth", 0.02f);
             cube.outline = true;
         },
         {2, 24, 2, 1}},
        {"a shadow-casting light adds the caster draw and the shadow map's bind",
         [this](Camera&) {
             // The cube is drawn twice, into the shadow map and then to the screen: 2 × 12 = 24
             // triangles.
             MakeLight(LightShadows::Soft);
             MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
         },
         {2, 24, 2, 2}},
        {"the sky box is one more draw of one triangle",
         [this](Camera& camera) {
             camera.clearFlags = CameraClearFlags::Skybox;
             MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
         },
         {2, 13, 2, 2}},
    };
    for (const Case& c : cases) {
        // All cases share one test's scene, so cubes or a light left from the case before would
        // add to the counts.
        scene_.Clear();
        Camera& camera = MakeCamera();
        c.build(camera);
        Frame();  // uploads and first binds happen here
        RenderStats::Reset();
        Frame();
        const RenderStats::Counts& got = RenderStats::counts();
        EXPECT_EQ(got.drawCalls, c.expected.drawCalls) << c.name;
        EXPECT_EQ(got.triangles, c.expected.triangles) << c.name;
        EXPECT_EQ(got.programSwitches, c.expected.programSwitches) << c.name;
        EXPECT_EQ(got.textureBinds, c.expected.textureBinds) << c.name;
    }
}

TEST_F(RenderStatsTest, CountsAddUpOverFramesUntilReset) {
    MakeCamera();
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    RenderStats::Reset();
    // One cube and no light make one draw of 12 triangles per frame, so two frames give 2 and 24.
    Frame();
    Frame();
    EXPECT_EQ(RenderStats::counts().drawCalls, 2);
    EXPECT_EQ(RenderStats::counts().triangles, 24);
    RenderStats::Reset();
    EXPECT_EQ(RenderStats::counts().drawCalls, 0);
    EXPECT_EQ(RenderStats::counts().triangles, 0);
}

// Lives at namespace scope because the observer below captures nothing and can only reach a
// variable like this.
std::vector<int64_t> gObserved;

TEST_F(RenderStatsTest, TheDrawObserverSeesEachDrawInOrderUntilRemoved) {
    Camera& camera = MakeCamera();
    camera.clearFlags = CameraClearFlags::Skybox;
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    gObserved.clear();
    RenderStats::SetDrawObserver([](int64_t triangles) { gObserved.push_back(triangles); });
    Frame();
    // With the observer still set, the next frame would append 12 and 1 again and the comparison
    // would see four entries.
    RenderStats::SetDrawObserver(nullptr);
    Frame();
    // The opaque cube, then the sky behind it.
    EXPECT_EQ(gObserved, (std::vector<int64_t>{12, 1}));
}

}  // namespace
}  // namespace engine::rendertest
