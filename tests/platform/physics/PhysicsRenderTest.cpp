// A stack of boxes knocked over by a heavy ball, simulated and drawn headless: the picture
// (physics.png in the folder SILK_PHYSICS_PICTURE names, when set) shows the boxes toppling;
// the test checks that the tower fell and that the boxes lie on the floor where the camera
// sees them.
#include <memory>

#include "platform/foundation/Screen.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/PictureFile.h"

using namespace engine;
using namespace engine::physicstest;

namespace {

constexpr int kWidth = 480, kHeight = 320;

class PhysicsRenderTest : public PhysicsFixture {
protected:
    static void SetUpTestSuite() {
        window_ = Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    }
    static void TearDownTestSuite() { window_.reset(); }
    void SetUp() override {
        PhysicsFixture::SetUp();
        Screen::SetSize(kWidth, kHeight);
        RenderSettings::Reset();
    }
    void TearDown() override {
        PhysicsFixture::TearDown();
        Screen::SetSize(540, 960);
    }

    /// A drawn primitive of unit size scaled to `size`; the collider follows the scale.
    SceneObject* Shape(PrimitiveType type, Vector3 position, Vector3 size, Color color,
                       float mass) {
        SceneObject* o = scene_.CreateObject("Shape");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(size);
        o->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(type);
        auto material = std::make_shared<Material>("Standard");
        material->SetColor(color);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        if (type == PrimitiveType::Sphere)
            o->AddComponent<SphereCollider>();
        else
            o->AddComponent<BoxCollider>();
        if (mass > 0) o->AddComponent<RigidBody>()->SetMass(mass);
        return o;
    }

    static inline std::unique_ptr<Window> window_;
};

}  // namespace

TEST_F(PhysicsRenderTest, StackOfBoxesFallsOver) {
    ASSERT_TRUE(window_) << "no headless GL context";
    SceneObject* cam = scene_.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 4, -11});
    cam->transform().LookAt(Vector3(0, 1.2f, 0));
    cam->AddComponent<Camera>()->fieldOfView = 50;
    SceneObject* sun = scene_.CreateObject("Sun");
    sun->transform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun->AddComponent<Light>();

    Shape(PrimitiveType::Cube, {0, -0.25f, 0}, {30, 0.5f, 30}, Color(0.55f, 0.55f, 0.5f, 1), 0);
    const Color colours[] = {Color(0.9f, 0.2f, 0.2f, 1),  Color(0.95f, 0.6f, 0.1f, 1),
                             Color(0.9f, 0.85f, 0.2f, 1), Color(0.3f, 0.8f, 0.3f, 1),
                             Color(0.2f, 0.5f, 0.9f, 1),  Color(0.6f, 0.3f, 0.8f, 1)};
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(Shape(PrimitiveType::Cube, {0.03f * i, 0.4f + 0.8f * i, 0},
                              {0.8f, 0.8f, 0.8f}, colours[i], 1.0f));
    }
    SceneObject* ball = Shape(PrimitiveType::Sphere, {-4, 2.5f, 0}, {1, 1, 1}, Color::white(), 8);
    Body(ball).SetVelocity({6, 0, 0});

    // The picture is taken mid-fall, the checks once everything has come down.
    Step(60);
    RenderPipeline::RenderFrame(kWidth, kHeight);
    if (auto file = testsupport::PictureFile("SILK_PHYSICS_PICTURE", "physics.png")) {
        EXPECT_TRUE(ScreenCapture::SavePng(*file, kWidth, kHeight));
    }
    const float topWhileFalling = boxes.back()->transform().position().y;
    EXPECT_LT(topWhileFalling, 4.4f);
    Step(150);

    EXPECT_LT(boxes.back()->transform().position().y, 2.0f);  // the tower is no longer standing
    int onFloor = 0;
    for (SceneObject* b : boxes) onFloor += b->transform().position().y < 1.0f;
    EXPECT_GE(onFloor, 3);
    for (SceneObject* b : boxes) EXPECT_GT(b->transform().position().y, 0.3f);  // none sank
}
