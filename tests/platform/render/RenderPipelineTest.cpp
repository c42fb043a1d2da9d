// RenderPipeline on the offscreen GL context: what reaches the pixels. Lit colour and sky,
// dissolve, the shadow map, queue order, culling masks, render targets with PNG capture, and
// dynamic meshes that change between frames.
#include "platform/render/RenderPipeline.h"

#include "platform/render/GL.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"

namespace engine::rendertest {
namespace {

// Draws small scenes into the fixture's 96 by 96 window and judges them by a few sampled pixels.
// Each test adds a camera, light and shapes, then calls Frame(), which renders and reads the
// window back; At() picks a pixel counted from the bottom-left. The scene is new for each test but
// the window is shared by the suite, so tests that expect pixels to stay untouched clear them to a
// known colour first. Several tests change one setting between two frames, so that a difference in
// the picture can be put down to that setting.
class RenderPipelineTest : public RenderFixture {};

TEST_F(RenderPipelineTest, LitRedCubeShowsRedInTheMiddleAndSkyInTheCorner) {
    MakeCamera(CameraClearFlags::Skybox);
    MakeLight();
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    const auto pixels = Frame();

    // The camera aims at (0, 0.5, 0), the cube's own centre, so the middle pixel lands on the
    // cube. The limits are loose because lighting changes the exact red.
    const Color centre = At(pixels, kSize / 2, kSize / 2);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.35f);
    EXPECT_LT(centre.b, 0.35f);
    // The top corner looks up into the default sky: blue above the horizon, not the clear
    // colour and not black.
    const Color corner = At(pixels, 1, kSize - 2);
    EXPECT_GT(corner.b, corner.r);
    EXPECT_GT(corner.b, 0.5f);
    EXPECT_FALSE(Near(corner, kBackground, 0.05f));
}

TEST_F(RenderPipelineTest, FullDissolveShowsTheBackgroundWhereTheSurfaceWas) {
    MakeCamera();
    MakeLight();
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    // Shows that the cube covers the middle pixel before dissolving; without this, the background
    // found later would prove nothing.
    ASSERT_FALSE(Near(At(Frame(), kSize / 2, kSize / 2), kBackground));

    cube.material()->SetFloat("_DissolveValue", 0.5f);
    const auto half = Frame();
    int burnt = 0;
    // Counts background pixels over 36 columns of the middle row. The span has to stay inside the
    // cube's outline, or background beside the cube would count as burnt.
    for (int x = 30; x < 66; ++x) burnt += Near(At(half, x, kSize / 2), kBackground) ? 1 : 0;
    EXPECT_GT(burnt, 0) << "half dissolved: some of the surface is gone";
    EXPECT_LT(burnt, 36) << "half dissolved: some of the surface is left";

    cube.material()->SetFloat("_DissolveValue", 1.0f);
    const auto gone = Frame();
    for (int x = 30; x < 66; x += 5) EXPECT_TRUE(Near(At(gone, x, kSize / 2), kBackground)) << x;
}

TEST_F(RenderPipelineTest, ShadowDarkensTheGroundBesideACubeAndNowhereElse) {
    Camera& camera = MakeCamera();
    // From the side and above, so the ground behind the cube (from the light) is in view.
    camera.transform().SetPosition({7, 6, 0.5f});
    camera.transform().LookAt(Vector3(0, 0, 0.5f));
    Light& light = MakeLight();
    light.transform().SetRotation(Quaternion::Euler(45, 0, 0));  // the shadow falls towards +z
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color(0.5f, 0.5f, 0.5f));
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(0.5f, 0.5f, 0.5f));

    // The light falls at 45 degrees, so the cube's back top edge (y 1, z 0.5) throws its shadow to
    // z = 1.5. The ground at z = 1.2 is inside it, while z = -1.5 is in front of the cube, on the
    // side the light comes from.
    const Vector3 shaded = camera.WorldToScreenPoint({0, 0, 1.2f});
    const Vector3 lit = camera.WorldToScreenPoint({0, 0, -1.5f});
    const auto withShadow = Frame();
    light.shadows = LightShadows::None;
    const auto without = Frame();

    const int sx = static_cast<int>(shaded.x), sy = static_cast<int>(shaded.y);
    const int lx = static_cast<int>(lit.x), ly = static_cast<int>(lit.y);
    // Comparing the same pixel with and without shadows cancels out the ordinary shading, leaving
    // only what the shadow map changes.
    EXPECT_LT(Brightness(At(withShadow, sx, sy)), Brightness(At(without, sx, sy)) - 0.1f);
    EXPECT_NEAR(Brightness(At(withShadow, lx, ly)), Brightness(At(without, lx, ly)), 0.02f);
}

// The fixture's camera at (0, 1, -5) looks along +z over a 10 × 10 ground that receives but
// casts nothing; the sun shines down at 45° towards +z. One cube, placed and sized per case,
// that receives no shadow itself.
struct CasterCase {
    const char* name;
    Vector3 position;
    float size;
    bool casts;
};

class ShadowCasterTest : public RenderFixture, public testing::WithParamInterface<CasterCase> {};

TEST_P(ShadowCasterTest, OnlyCastersWhoseShadowCanReachTheViewDrawIntoTheMap) {
    const CasterCase& c = GetParam();
    MakeCamera();
    Light& light = MakeLight();
    light.transform().SetRotation(Quaternion::Euler(45, 0, 0));
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color(0.5f, 0.5f, 0.5f)).castShadows = false;
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, c.position, Color::red());
    cube.transform().SetLocalScale(Vector3::one() * c.size);
    cube.receiveShadows = false;  // only the ground can take its shadow
    Frame();
    EXPECT_EQ(RenderPipeline::lastFrameStats().shadowCasters, c.casts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowCasterTest,
    testing::Values(CasterCase{"InView", {0, 0.5f, 0}, 1, true},
                    // Out of view, its shadow falls onto the ground in front of the camera.
                    CasterCase{"AboveAndBehindTheCamera", {0, 3, -6}, 1, true},
                    CasterCase{"FarToTheSide", {30, 0.5f, 0}, 1, false},
                    // In view, but its shadow falls beyond every receiver.
                    CasterCase{"BeyondTheGround", {0, 0.5f, 30}, 1, false},
                    CasterCase{"SmallerThanTheCasterSize", {0, 0.5f, 0}, 0.2f, false}),
    [](const testing::TestParamInfo<CasterCase>& info) { return info.param.name; });

TEST_F(RenderPipelineTest, ACasterOutOfViewStillShadowsTheGroundInView) {
    Camera& camera = MakeCamera();
    Light& light = MakeLight();
    light.transform().SetRotation(Quaternion::Euler(45, 0, 0));
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, Color(0.5f, 0.5f, 0.5f)).castShadows = false;
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 3, -6}, Color::red());
    ASSERT_LT(camera.WorldToScreenPoint({0, 3, -6}).z, 0.0f) << "the cube is behind the camera";

    const Vector3 shaded = camera.WorldToScreenPoint({0, 0, -3});
    const int sx = static_cast<int>(shaded.x), sy = static_cast<int>(shaded.y);
    const auto withCaster = Frame();
    cube.castShadows = false;
    const auto without = Frame();
    EXPECT_LT(Brightness(At(withCaster, sx, sy)), Brightness(At(without, sx, sy)) - 0.1f);
}

TEST_F(RenderPipelineTest, OpaqueDrawsOfOneProgramAreDrawnTogether) {
    MakeCamera();
    // Lit and unlit cubes alternating from near to far: front to back alone would switch
    // programs at every draw.
    auto unlit = std::make_shared<Material>("Unlit");
    for (int i = 0; i < 6; ++i) {
        const Vector3 at = {i * 0.3f - 0.75f, 0.5f, i * 1.5f};
        MakeShape(PrimitiveType::Cube, at, Color::red(), i % 2 ? unlit : nullptr);
    }
    Frame();
    // The three lit cubes have a material each; the unlit ones share theirs and go as one.
    EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, 4);
    EXPECT_EQ(RenderPipeline::lastFrameStats().programBinds, 2);
}

TEST_F(RenderPipelineTest, AnObjectScaledToNothingCostsNoDrawButAFlatOneDraws) {
    MakeCamera();
    MakeLight(LightShadows::None);
    auto outlined = std::make_shared<Material>("Standard");
    outlined->SetFloat("_OutlineWidth", 0.02f);
    MeshRenderer& gone = MakeShape(PrimitiveType::Sphere, {-0.5f, 0.5f, 0}, Color(), outlined);
    gone.outline = true;
    MeshRenderer& flat = MakeShape(PrimitiveType::Cube, {0.5f, 0.5f, 0}, Color::red());
    struct Case {
        const char* what;
        Vector3 goneScale;
        Vector3 flatScale;
        int draws;
    } cases[] = {
        {"both shown, the sphere with its outline", Vector3::one(), Vector3::one(), 3},
        {"the sphere shrunk away", Vector3::zero(), Vector3::one(), 1},
        {"the cube squashed flat still shows", Vector3::zero(), {1, 0, 1}, 1},
        {"squashed to a line it is still drawn", Vector3::zero(), {0, 0, 1}, 1},
        {"both gone", Vector3::zero(), Vector3::zero(), 0},
    };
    for (const Case& c : cases) {
        gone.transform().SetLocalScale(c.goneScale);
        flat.transform().SetLocalScale(c.flatScale);
        Frame();
        EXPECT_EQ(RenderPipeline::lastFrameStats().drawCalls, c.draws) << c.what;
    }
}

TEST_F(RenderPipelineTest, TransparentQueueDrawsAfterOpaqueWithBlending) {
    MakeCamera();
    MakeLight(LightShadows::None);
    auto glass = std::make_shared<Material>("UnlitTransparent");
    glass->SetColor({0, 1, 0, 0.5f});
    // The transparent quad is nearer, and it is enabled first: only the queue can put it last.
    MeshRenderer& quad = MakeShape(PrimitiveType::Quad, {0, 0.5f, -1.5f}, Color(), glass);
    // The quad at z = -1.5 stands between the camera and the cube's front face at z = -0.5, and
    // the larger scale makes it cover the middle of the view.
    quad.transform().SetLocalScale({2, 2, 2});
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());

    const Color mixed = At(Frame(), kSize / 2, kSize / 2);
    // Half-transparent green over the red cube gives green near 0.5 and half the cube's red. If
    // the cube were painted over the glass, the green would be missing; if the glass hid the cube,
    // the red would be.
    EXPECT_GT(mixed.g, 0.4f);
    EXPECT_GT(mixed.r, 0.2f) << "the cube behind shows through the glass";
}

TEST_F(RenderPipelineTest, CullingMaskHidesObjectsOnExcludedLayers) {
    Camera& camera = MakeCamera();
    MakeLight(LightShadows::None);
    MeshRenderer& cube = MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    cube.gameObject().SetLayer(5);

    // Bit n of the mask stands for layer n: -1 has all bits set, ~(1 << 5) all but the cube's
    // layer, 1 << 5 that layer alone, and 1 << 4 only its neighbour.
    struct Case {
        int mask;
        bool visible;
    } cases[] = {{-1, true}, {~(1 << 5), false}, {1 << 5, true}, {1 << 4, false}};
    for (const Case& c : cases) {
        camera.cullingMask = c.mask;
        const bool drawn = !Near(At(Frame(), kSize / 2, kSize / 2), kBackground);
        EXPECT_EQ(drawn, c.visible) << "mask " << std::hex << c.mask;
    }
}

TEST_F(RenderPipelineTest, TargetTextureReceivesTheCameraAndReadsBackAsPng) {
    Camera& camera = MakeCamera();
    MakeLight(LightShadows::None);
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    auto target = std::make_shared<RenderTexture>(32, 32);
    camera.targetTexture = target;

    // The window keeps what it had: the camera drew elsewhere.
    glClearColor(0, 0, 0, 1);
    // Black differs from the camera's clear colour, so even a stray clear of the window would show
    // in the middle pixel.
    glClear(GL_COLOR_BUFFER_BIT);
    const auto screen = Frame();
    EXPECT_TRUE(Near(At(screen, kSize / 2, kSize / 2), Color::black()));

    RenderTexture::SetActive(target);
    Texture picture(1, 1);
    // Reads from the render texture made active above, and resizes the 1 by 1 picture to 32 by 32,
    // as the width check confirms.
    picture.ReadPixels(0, 0, 32, 32);
    // The active target is shared state, so it is released before anything else reads or draws.
    RenderTexture::SetActive(nullptr);
    ASSERT_EQ(picture.width(), 32);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    std::shared_ptr<Texture> decoded = Texture::Decode(png.data(), png.size(), "capture");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 32);
    EXPECT_EQ(decoded->height(), 32);
    const Color centre = decoded->GetPixel(16, 16);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.35f);
    // Storing eight bits per channel rounds by at most about 0.002, well within the 0.02 tolerance
    // of Near().
    EXPECT_TRUE(Near(decoded->GetPixel(0, 0), kBackground)) << "corner shows the clear colour";
}

TEST_F(RenderPipelineTest, ViewportRectConfinesTheCameraToItsPartOfTheScreen) {
    Camera& camera = MakeCamera();
    // The right half of the window: x from 48 to 95 at full height. Its middle column is 48 + 24 =
    // 72, which is kSize * 3 / 4.
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    MakeLight(LightShadows::None);
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto pixels = Frame();
    EXPECT_TRUE(Near(At(pixels, 10, kSize / 2), Color::black())) << "left half untouched";
    EXPECT_GT(At(pixels, kSize * 3 / 4, kSize / 2).r, 0.5f) << "cube centred in the right half";
}

TEST_F(RenderPipelineTest, DynamicMeshReuploadsWhenMarkedChanged) {
    MakeCamera();
    MakeLight(LightShadows::None);
    // A copy, because the vertices and colours are edited below and the shared cube must not
    // change for its other users.
    auto strand = std::make_shared<Mesh>(*Mesh::SharedPrimitive(PrimitiveType::Cube));
    strand->MarkDynamic();
    auto unlit = std::make_shared<Material>("Unlit");
    MeshRenderer& r = MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color(), unlit);
    // Replaces the shared cube that MakeShape() put in the filter. The Color() passed there has no
    // effect, as a material was given.
    r.GetComponent<MeshFilter>()->mesh = strand;

    // One colour per vertex. With an unlit material the pixel can be compared with the plain
    // colour.
    strand->colors.assign(strand->vertices.size(), Color::red());
    strand->MarkChanged();
    EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), Color::red()));

    strand->colors.assign(strand->vertices.size(), Color::blue());
    strand->MarkChanged();
    EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), Color::blue()));

    // Moved away and back with MarkChanged alone: the culling bounds follow the vertices.
    for (Vector3& v : strand->vertices) v.x += 10.0f;
    strand->MarkChanged();
    EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), kBackground));
    for (Vector3& v : strand->vertices) v.x -= 10.0f;
    // The return trip is the real test of the bounds: if they had stayed around x = 10, the cube
    // would be culled although its vertices are back in view.
    strand->MarkChanged();
    EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), Color::blue()));
}

// Objects that appear mid-level with materials no frame has drawn yet (outlined, transparent,
// particles, webs) draw at once without compiling: the first frame built every program.
TEST_F(RenderPipelineTest, NewMaterialsAfterTheFirstFrameCompileNothing) {
    Camera& camera = MakeCamera();
    Light& light = MakeLight(LightShadows::None);
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    Frame();
    const uint64_t built = ShaderProgram::BuildCount();

    light.shadows = LightShadows::Soft;
    RenderSettings::skybox = std::make_shared<Material>("Skybox");
    struct Case {
        const char* shader;
        const char* property;
        float value;
    };
    const Case cases[] = {{"Standard", "_OutlineWidth", 0.05f},
                          {"Unlit", nullptr, 0},
                          {"UnlitTransparent", nullptr, 0},
                          {"Particles", "_Additive", 1},
                          {"Net", "_BurnAmount", 0.5f}};
    float x = -2;
    for (const Case& c : cases) {
        auto material = std::make_shared<Material>(c.shader);
        if (c.property) material->SetFloat(c.property, c.value);
        MakeShape(PrimitiveType::Sphere, {x, 0.5f, 0}, Color::white(), material);
        x += 1;
    }
    camera.clearFlags = CameraClearFlags::Skybox;
    Frame();
    EXPECT_EQ(ShaderProgram::BuildCount(), built);
    EXPECT_GT(RenderPipeline::lastFrameStats().shadowCasters, 0) << "the shadow pass ran";
}

TEST_F(RenderPipelineTest, WithoutACameraTheAppsClearColourStays) {
    MakeShape(PrimitiveType::Cube, {0, 0.5f, 0}, Color::red());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // White must survive although the scene holds a visible shape: with no camera, Frame() may
    // neither clear nor draw.
    EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), Color::white()));
}

}  // namespace
}  // namespace engine::rendertest
