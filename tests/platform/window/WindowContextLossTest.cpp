// A GL context destroyed and re-created under a drawn scene (as a phone does to a paused app):
// the next frame is the same picture, pixel for pixel, and GL reports no error, so no texture,
// buffer, vertex array, program, framebuffer or sampler of the old context is used again.
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/render/fx/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRenderer.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/DrawingTest.h"

namespace engine {
namespace {

// Builds one scene that needs many kinds of GL object, replaces the GL context under it in two
// ways and compares the frames byte by byte. The helpers fill the scene, and Draw renders it and
// reads it back. Scene time stands still once the reference frame is taken, so a differing byte
// points to the context change and not to animation. The losses run one after the other on the
// same scene, and both are held against the same reference.
constexpr int kW = 180;
constexpr int kH = 320;

class WindowContextLossTest : public testsupport::DrawingTest<kW, kH> {
protected:
    // The UI renderer is shut down before the base class takes down what the suite shares.
    static void TearDownTestSuite() {
        UIRenderer::Shutdown();
        DrawingTest::TearDownTestSuite();
    }
    void SetUp() override {
        DrawingTest::SetUp();
        Resources::SetRoot(SILK_ASSETS_DIR);
    }

    // The overlay is rendered after the world, so it lies on top and can show what a camera drew
    // into a texture in the same frame. Nothing here ticks the scene.
    std::vector<uint8_t> Draw() {
        window_->Clear(0, 0, 0, 1);
        RenderPipeline::RenderFrame(kW, kH);
        UIRenderer::Render(kW, kH);
        return ScreenCapture::ReadPixels(kW, kH);
    }

    Camera* AddCamera(const char* name, Vector3 at) {
        SceneObject* o = scene_.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().LookAt(Vector3(0, 0.5f, 0), Vector3::up());
        return o->AddComponent<Camera>();
    }

    // The picture may be null, as for the sphere, which puts an untextured material in the scene
    // too. Each call makes its own material, while the mesh is the shared primitive.
    void AddShape(PrimitiveType type, Vector3 at, std::shared_ptr<const Texture> picture) {
        SceneObject* o = scene_.CreateObject("Shape");
        o->transform().SetPosition(at);
        o->transform().SetRotation(Quaternion::Euler(0, 30, 0));
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(type);
        auto material = std::make_shared<Material>("Standard");
        material->SetMainTexture(std::move(picture));
        material->SetFloat("_OutlineWidth", 0.02f);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }

    // The new object becomes a child of the given parent, which is how a graphic gets under a
    // mask. The RectTransform is added and sized before the requested component.
    template <class T>
    T* AddToCanvas(SceneObject* parent, const char* name, Vector2 position, Vector2 size) {
        SceneObject* o = scene_.CreateObject(name, &parent->transform());
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return o->AddComponent<T>();
    }
};

TEST_F(WindowContextLossTest, EverythingDrawsTheSameInTheNewContext) {
    LogCapture log;
    // The world: a sky box, a shadowing sun, textured outlined shapes, an effect and a trail.
    AddCamera("Main", {0, 1.5f, -5})->clearFlags = CameraClearFlags::Skybox;
    scene_.CreateObject("Sun")->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    scene_.Find("Sun")->AddComponent<Light>()->shadows = LightShadows::Soft;
    auto checker = std::make_shared<Texture>(8, 8, Color::white());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if ((x + y) % 2) checker->SetPixel(x, y, Color(0.9f, 0.2f, 0.1f));
        }
    }
    AddShape(PrimitiveType::Plane, {0, 0, 0}, checker);
    AddShape(PrimitiveType::Cube, {-0.8f, 0.5f, 0}, checker);
    AddShape(PrimitiveType::Sphere, {0.8f, 0.5f, 0.5f}, nullptr);
    auto effect = Template::Load("Effects/HitSpark");
    ASSERT_TRUE(effect);
    effect->Instantiate(Vector3(0, 1.2f, -1), Quaternion::identity());
    auto* trail = scene_.CreateObject("Trail")->AddComponent<TrailRenderer>();
    trail->time = 5.0f;
    trail->startWidth = trail->endWidth = 0.1f;
    // Eleven ticks carry the trail from x = -1 to x = 1 in steps of 0.2. They take about 0.18 s,
    // far less than the trail's time of 5, and they also advance the spark effect.
    for (int i = 0; i <= 10; ++i) {
        trail->transform().SetPosition({-1.0f + 0.2f * i, 1.8f, -1});
        scene_.Tick(1.0f / 60.0f);
    }

    // A second camera draws into a render target that the overlay shows.
    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera* side = AddCamera("Side", {4, 2, 0});
    side->targetTexture = target;
    side->clearFlags = CameraClearFlags::SolidColor;
    side->backgroundColor = Color(0.1f, 0.1f, 0.3f);
    side->depth = -1;

    // The overlay: a picture of the render target, a masked sprite and text (its font atlas).
    SceneObject* canvas = scene_.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    AddToCanvas<RawImage>(canvas, "Target", {-300, 600}, {400, 400})
        ->SetTexture(target->colorTexture());
    Image* disc = AddToCanvas<Image>(canvas, "Disc", {300, 600}, {300, 300});
    disc->SetSprite(Resources::Load<Sprite>("UI/Circle"));
    // The disc itself is hidden and only cuts its child to shape. The child is 500 wide against
    // the disc's 300, so a mask that stopped working would show as extra green.
    disc->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    AddToCanvas<Image>(&disc->gameObject(), "Inside", {0, 0}, {500, 500})
        ->SetColor(Color(0.2f, 0.9f, 0.3f));
    Text* label = AddToCanvas<Text>(canvas, "Label", {0, -700}, {1000, 200});
    label->SetText("Silk 丝 Strike");
    label->SetFontSize(120);

    Draw();  // lazy builds and uploads happen here
    const std::vector<uint8_t> before = Draw();
    // With no shadow caster, the comparison would say nothing about the shadow pass.
    ASSERT_GT(RenderPipeline::lastFrameStats().shadowCasters, 0);
    // glGetError hands back one recorded error per call, so it is called until none is left. An
    // older error would otherwise be blamed on the first context loss.
    while (glGetError() != GL_NO_ERROR) {
    }

    struct Loss {
        const char* name;
        std::function<bool()> replace;
    };
    // Order matters: the second case starts in the context that the first one made.
    const Loss losses[] = {
        {"the window makes a new context", [] { return window_->RecreateContext(); }},
        // What SDL does on Android when the context did not survive a pause.
        {"SDL made a new one and reports a device reset",
         [] {
             // SDL_GL_CreateContext makes the new context current, so the old handle must be
             // fetched beforehand to be deleted afterwards.
             SDL_GLContext old = SDL_GL_GetCurrentContext();
             if (!SDL_GL_CreateContext(SDL_GL_GetCurrentWindow())) return false;
             SDL_GL_DeleteContext(old);
             SDL_Event reset{};
             reset.type = SDL_RENDER_DEVICE_RESET;
             // SDL copies the event into its queue, where it waits for PollEvents below.
             SDL_PushEvent(&reset);
             Input::BeginFrame();
             return window_->PollEvents();
         }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        ASSERT_TRUE(loss.replace());
        ASSERT_TRUE(window_->HasContext());
        const std::vector<uint8_t> after = Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a stale GL name was used";
        // The loop below indexes both pictures by the length of the first, so unequal sizes must
        // stop the test here.
        ASSERT_EQ(after.size(), before.size());
        int differing = 0;
        // Counts channel values, not pixels: one pixel wrong in red, green and blue adds 3.
        for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << "channel values differ after the context was replaced";
        // The first frame may rebuild resources, and this one draws with them already in place.
        EXPECT_EQ(Draw(), after) << "a second frame in the new context";
    }
    // The capture began before the scene was built, so errors logged while loading or drawing
    // count as well.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
