// The content-production tools: icon shots written per model (and what they show), the pivot
// reset, the render-queue override at start, and the Space-key screenshot.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "devtools/CameraRenderShot.h"
#include "devtools/RenderCaptureDemo.h"
#include "devtools/ResetModelPivot.h"
#include "devtools/SetMatRenderQueue.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "support/DrawingTest.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::Vector3;

// Draws into a 128 x 128 target and steps scene_ by hand. The tools take their output folder from
// the process-wide content root, so each test runs with that root pointed into its own scratch
// folder and puts the old one back afterwards.
class RenderShotTest : public testsupport::DrawingTest<128, 128> {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        engine::Input::Reset();
        // The tools write below the content root: point it at a scratch folder.
        oldRoot = engine::Resources::Root();
        // The root is a subfolder, not the scratch folder itself, because the screenshot tool
        // writes beside the root: its folder then still falls inside the scratch folder.
        engine::Resources::SetRoot(content.Path() / "assets");
        std::filesystem::create_directories(content.Path() / "assets");
    }
    void TearDown() override {
        // The root, the input state and the current scene outlive a test, so the root goes back to
        // its old value and the current-scene pointer is dropped before the next test begins.
        engine::Resources::SetRoot(oldRoot);
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        DrawingTest::TearDown();
    }
    // Returns the model switched off, so a test that needs it visible or ticking must activate it.
    // The mesh is shared between models of one type, but each gets its own material, so colours
    // don't mix. "Unlit" lets the colour reach the picture without a light in the scene.
    engine::SceneObject* Model(const char* name, engine::Transform* parent, Color color,
                               engine::PrimitiveType type) {
        engine::SceneObject* o = scene_.CreateObject(name, parent);
        o->SetActive(false);
        o->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::SharedPrimitive(type);
        auto material = std::make_shared<engine::Material>("Unlit");
        material->SetColor(color);
        o->AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        return o;
    }
    void Run(float seconds) {
        // Time advances in fixed steps, independent of the machine's speed: Run(1.2f) is about 72
        // ticks.
        for (float t = 0; t < seconds; t += 1.0f / 60) scene_.Tick(1.0f / 60);
    }

    testsupport::TempDir content;
    std::filesystem::path oldRoot;
};

// The tool's list starts with the parent, so ActiveGos is entry 0, RedCube 1 and BlueBall 2, and
// files are numbered by that index. That is why the first icon is 1.png.
TEST_F(RenderShotTest, ActiveModeWritesOneIconPerModelBelowTheRoot) {
    engine::SceneObject* rig = scene_.CreateObject("IconRig");
    engine::SceneObject* cameraObject = scene_.CreateObject("ShotCamera", &rig->transform());
    // The models stay at the origin, so stepping the camera back along z puts them in the middle
    // of the picture.
    cameraObject->transform().SetPosition({0, 0, -3});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    engine::SceneObject* active = scene_.CreateObject("ActiveGos", &rig->transform());
    Model("RedCube", &active->transform(), Color(1, 0, 0), engine::PrimitiveType::Cube);
    Model("BlueBall", &active->transform(), Color(0, 0, 1), engine::PrimitiveType::Sphere);

    auto* shot = rig->AddComponent<CameraRenderShot>();
    shot->_camera = engine::Ref<engine::Camera>(camera);
    shot->renderTexture = std::make_shared<engine::RenderTexture>(256, 256, true);
    shot->StartShot();
    // Long enough for both models; the assertion after it stops the test before it looks for files
    // that are not written yet.
    Run(1.2f);
    ASSERT_TRUE(shot->finished());

    const std::filesystem::path folder =
        content.Path() / "assets" / "_Texture" / "UI" / "RenderShot";
    EXPECT_EQ(shot->OutputFolder(), folder);
    EXPECT_FALSE(std::filesystem::exists(folder / "0.png")) << "the root itself is not shot";
    struct Expect {
        const char* file;
        int r, b;
    };
    for (const Expect& e : {Expect{"1.png", 255, 0}, Expect{"2.png", 0, 255}}) {
        int w = 0, h = 0, n = 0;
        unsigned char* png = stbi_load((folder / e.file).string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(png, nullptr) << e.file;
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 256);
        // stbi_load was asked for 4 channels, so a pixel is 4 bytes and row 128, column 128 starts
        // at byte (128 * 256 + 128) * 4 = 131584. Byte 0 of it is red, byte 2 blue.
        const unsigned char* centre = png + (128 * 256 + 128) * 4;
        EXPECT_NEAR(centre[0], e.r, 10) << e.file << ": the model fills the centre";
        EXPECT_NEAR(centre[2], e.b, 10) << e.file;
        // Byte 3 is the alpha of the very first pixel, a corner that neither model reaches.
        EXPECT_EQ(png[3], 0) << e.file << ": the corner keeps the camera's clear alpha";
        stbi_image_free(png);
    }
    // The list of sprites keeps a null entry for the parent, so one index serves objects, sprites,
    // renderTextures and file names.
    ASSERT_EQ(shot->sprites.size(), 3u);
    EXPECT_EQ(shot->sprites[0], nullptr);
    ASSERT_NE(shot->sprites[1], nullptr);
    EXPECT_EQ(shot->sprites[1]->texture(), shot->renderTextures[1]);
    ASSERT_EQ(shot->objects.size(), 3u);
    EXPECT_EQ(shot->objects[0]->name(), "ActiveGos");
    EXPECT_FALSE(shot->objects[2]->activeSelf()) << "each model is hidden again after its shot";
}

// A tool that shoots whole models (the skin icons) names each file after its model, shoots
// only the models themselves (not their parts, which would be switched off one by one) and
// writes where it is told.
TEST_F(RenderShotTest, WholeModelsAreShotUnderTheirOwnNamesIntoTheGivenFolder) {
    engine::SceneObject* rig = scene_.CreateObject("IconRig");
    engine::SceneObject* cameraObject = scene_.CreateObject("ShotCamera", &rig->transform());
    cameraObject->transform().SetPosition({0, 0, -3});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0, 0, 0, 0);
    engine::SceneObject* active = scene_.CreateObject("ActiveGos", &rig->transform());
    engine::SceneObject* red =
        Model("Red", &active->transform(), Color(1, 0, 0), engine::PrimitiveType::Cube);
    engine::SceneObject* hat =
        Model("Hat", &red->transform(), Color(0, 1, 0), engine::PrimitiveType::Sphere);
    hat->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    // Model() returns it switched off. Turned on here, it shows at the end whether the tool
    // touched it, since a model is hidden after its own shot.
    hat->SetActive(true);
    Model("Blue", &active->transform(), Color(0, 0, 1), engine::PrimitiveType::Sphere)
        ->SetActive(false);

    // A second scratch folder, separate from the content one, so that output landing in the wrong
    // place can be told apart.
    testsupport::TempDir out("silk-shot-out");
    auto* shot = rig->AddComponent<CameraRenderShot>();
    shot->_camera = engine::Ref<engine::Camera>(camera);
    shot->renderTexture = std::make_shared<engine::RenderTexture>(256, 256, true);
    shot->outputRoot = out.Path();
    shot->path = "Icons/Models";
    shot->nameFilesByObject = true;
    shot->directChildrenOnly = true;
    shot->StartShot();
    Run(1.2f);
    ASSERT_TRUE(shot->finished());

    ASSERT_EQ(shot->objects.size(), 3u) << "ActiveGos, Red and Blue; not Red's hat";
    const std::filesystem::path folder = out.Path() / "Icons" / "Models";
    EXPECT_TRUE(std::filesystem::exists(folder / "Red.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Blue.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "1.png"));
    EXPECT_FALSE(std::filesystem::exists(content.Path() / "assets" / "Icons"))
        << "nothing is written into the content";
    EXPECT_TRUE(hat->activeSelf()) << "a model's parts keep their own state";
}

TEST_F(RenderShotTest, PivotResetCentresTheMeshOnItsBounds) {
    engine::SceneObject* model = scene_.CreateObject("Prop");
    // A mesh of its own instead of SharedPrimitive, because its vertices are moved below and a
    // shared mesh would change for its other users too.
    auto mesh =
        std::make_shared<engine::Mesh>(*engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube));
    for (Vector3& v : mesh->vertices) v = v + Vector3(1, 0, 0);
    mesh->MarkChanged();
    model->AddComponent<engine::MeshFilter>()->mesh = mesh;
    // A copy by value: the reset edits the same mesh in place, so a reference would compare the
    // result with itself.
    const std::vector<Vector3> before = mesh->vertices;

    auto* reset = scene_.CreateObject("Tool")->AddComponent<ResetModelPivot>();
    reset->Model = engine::Ref<engine::SceneObject>(model);
    reset->MyResetModelPivot();
    ASSERT_EQ(mesh->vertices.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // The bounds were centred on x = 1, so the reset takes 1 from each x: a vertex at 1 + d
        // returns to d. On y the centre was already 0, so nothing moves.
        EXPECT_NEAR(mesh->vertices[i].x, before[i].x - 1, 1e-5f);
        EXPECT_NEAR(mesh->vertices[i].y, before[i].y, 1e-5f);
    }
    EXPECT_NEAR(mesh->bounds().center.x, 0, 1e-5f);
}

TEST_F(RenderShotTest, PivotResetRebuildsTheMeshColliderAroundTheMovedMesh) {
    engine::SceneObject* model = scene_.CreateObject("Prop");
    auto mesh =
        std::make_shared<engine::Mesh>(*engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube));
    for (Vector3& v : mesh->vertices) v = v + Vector3(2, 0, 0);
    mesh->MarkChanged();
    model->AddComponent<engine::MeshFilter>()->mesh = mesh;
    auto* old = model->AddComponent<engine::MeshCollider>();
    old->SetSharedMesh(mesh);
    // A Ref turns false once its component is destroyed, which the raw pointer could not show.
    engine::Ref<engine::MeshCollider> oldRef(old);

    auto* reset = scene_.CreateObject("Tool")->AddComponent<ResetModelPivot>();
    reset->Model = engine::Ref<engine::SceneObject>(model);
    reset->MyResetModelPivot();
    // Checked after a tick, so a removal that waits for the end of the frame has happened by then.
    scene_.Tick(1.0f / 60);
    EXPECT_FALSE(oldRef) << "the old collider is replaced";
    auto* fresh = model->GetComponent<engine::MeshCollider>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->sharedMesh, mesh);
    EXPECT_NEAR(fresh->bounds().center.x, 0, 1e-3f) << "the new collider sits on the pivot";
}

TEST_F(RenderShotTest, RenderQueueIsSetOnEveryMaterialAtStart) {
    engine::SceneObject* o = Model("Glow", nullptr, Color(1, 1, 1), engine::PrimitiveType::Quad);
    o->SetActive(true);
    auto* renderer = o->GetComponent<engine::MeshRenderer>();
    // A second material, so that setting just the first one would fail the test.
    renderer->sharedMaterials.push_back(std::make_shared<engine::Material>("Unlit"));
    o->AddComponent<SetMatRenderQueue>();
    scene_.Tick(1.0f / 60);
    // materials() gives the renderer's own instances, which carry the new queue, while
    // sharedMaterials still holds the originals with 2000.
    for (engine::Material* m : renderer->materials()) EXPECT_EQ(m->renderQueue(), 3002);
    EXPECT_EQ(renderer->sharedMaterials[0]->renderQueue(), 2000) << "the shared asset is untouched";
}

TEST_F(RenderShotTest, SpaceRequestsAScreenshotBesideTheContentFolder) {
    scene_.CreateObject("Shots")->AddComponent<RenderCaptureDemo>();
    // Must exist before the tick, since the line it looks for is logged while the request is
    // handled.
    engine::LogCapture log;
    // The frame is opened before the key event, so the press counts as new in the tick that
    // follows.
    engine::Input::BeginFrame();
    engine::Input::KeyDownEvent(engine::KeyCode::Space);
    scene_.Tick(1.0f / 60);
    window_->Clear(0.2f, 0.4f, 0.6f, 1);
    // The tick only files the request; the picture is written here, from what the window holds,
    // and the result is the number written.
    EXPECT_EQ(engine::ScreenCapture::TakeRequestedScreenshots(128, 128), 1);

    const std::filesystem::path folder = content.Path() / "SilkStrike_Screenshot" / "128x128";
    EXPECT_EQ(RenderCaptureDemo::Folder(), folder);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // The middle of the name varies, so only its ends are checked, and the log must then quote the
    // exact name found on disk.
    EXPECT_TRUE(name.starts_with("128x128_") && name.ends_with(".png")) << name;
    EXPECT_TRUE(log.Contains("***Screenshot" + name + "***"));
}

}  // namespace
