// The humanoid clips drawn: six poses of every clip across each strip, seen from the front
// three-quarter (top row) and from the character's right (bottom row), on a floor. Each pose
// must put the character on screen. With SILK_CLIP_STRIPS=<folder> the strips are written there
// as <clip>.png to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/rig/ClipPoser.h"
#include "platform/anim/rig/HumanoidCharacter.h"
#include "platform/content/Resources.h"
#include "platform/foundation/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"

namespace engine::rigtest {
namespace {

// One cell is also the size of the window, the screen and each rendered frame, so a frame read
// back fills exactly one cell of a sheet: 180 x 240 pixels at 4 bytes each, 172800 bytes.
constexpr int kCellW = 180;
constexpr int kCellH = 240;
constexpr int kPoses = 6;

// Each name serves both as the asset name under Anim/Humanoid/ and as the strip's file name, so
// the spaces matter. The list is built on the first call and the returned reference stays valid.
const std::vector<std::string>& StripClips() {
    static const std::vector<std::string> names = {
        "Idle",       "Walk",     "Walking", "Attack", "Boxing",       "Hit",       "FlyOut",
        "Getting Up", "Stand Up", "Taunt1",  "Taunt2", "Spat In Face", "ReadyFire", "Dance",
        "Jump",       "Damage",   "Death",   "Drag",   "Shoot",        "Defend",    "NoFace"};
    return names;
}

// One headless window serves the whole suite, while the scene, camera, light and floor are made
// anew for each test. Tests add a character, render it through the camera and compare or collect
// the pixels read back.
class HumanoidClipStrip : public testing::Test {
protected:
    // A failed creation is not reported here; the null window is caught by the assertion that
    // opens SetUp.
    static void SetUpTestSuite() {
        window_ = Window::Create({.width = kCellW, .height = kCellH, .headless = true});
    }
    static void TearDownTestSuite() { window_.reset(); }

    // A fatal failure here makes gtest skip the test body, though TearDown still runs. Time,
    // screen size and render settings are process-wide, so they are put in a known state before
    // anything is drawn.
    void SetUp() override {
        ASSERT_TRUE(window_) << "no headless GL context";
        Time::Reset();
        Scene::SetCurrent(&scene_);
        Screen::SetSize(kCellW, kCellH);
        RenderSettings::Reset();

        SceneObject* cam = scene_.CreateObject("Camera");
        cam->SetTag("MainCamera");
        camera_ = cam->AddComponent<Camera>();
        // A flat background keeps the picture without a character uniform behind the floor, so
        // differences from it can be put down to the character.
        camera_->clearFlags = CameraClearFlags::SolidColor;
        camera_->backgroundColor = Color(0.55f, 0.75f, 0.95f, 1);
        camera_->fieldOfView = 30;

        SceneObject* sun = scene_.CreateObject("Sun");
        sun->transform().SetRotation(Quaternion::Euler(45, 200, 0));
        sun->AddComponent<Light>()->shadows = LightShadows::Soft;

        SceneObject* floor = scene_.CreateObject("Floor");
        floor->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(PrimitiveType::Plane);
        auto floorMaterial = std::make_shared<Material>("Standard");
        floorMaterial->SetColor(Color(0.82f, 0.82f, 0.78f, 1));
        floor->AddComponent<MeshRenderer>()->SetSharedMaterial(floorMaterial);
        // A dark line along x at z = 0 under the character makes sliding feet easy to see.
        SceneObject* mark = scene_.CreateObject("Mark");
        // A cube 0.002 high centred at 0.001 spans y 0 to 0.002, so its top lies just above the
        // floor and does not fight with it for depth.
        mark->transform().SetPosition({0, 0.001f, 0});
        mark->transform().SetLocalScale({1.2f, 0.002f, 0.01f});
        mark->AddComponent<MeshFilter>()->mesh = Mesh::SharedPrimitive(PrimitiveType::Cube);
        auto markMaterial = std::make_shared<Material>("Unlit");
        markMaterial->SetColor(Color(0.3f, 0.3f, 0.35f, 1));
        mark->AddComponent<MeshRenderer>()->SetSharedMaterial(markMaterial);
    }
    // Puts the shared screen size and render settings back, so that later tests in the same
    // process do not inherit the small cell size.
    void TearDown() override {
        RenderSettings::Reset();
        Screen::SetSize(540, 960);
    }

    // view 0: front three-quarter; view 1: from the character's right side.
    std::vector<uint8_t> Draw(int view) {
        Transform& t = camera_->transform();
        if (view == 0) {
            t.SetPosition({2.4f, 1.9f, 4.6f});
        } else {
            t.SetPosition({5.3f, 1.2f, 0.0f});
        }
        // Both views aim at 0.95, about the middle of the default 1.8 tall character, which leaves
        // room for raised arms and jumps.
        t.LookAt(Vector3(0, 0.95f, 0), Vector3::up());
        // The frame has to be rendered before the read, and at the same size, or the pixels would
        // not belong to the camera position just set.
        RenderPipeline::RenderFrame(kCellW, kCellH);
        return ScreenCapture::ReadPixels(kCellW, kCellH);
    }

    // Takes the pixels by value and moves them into the texture, so a caller that moves its sheet
    // in must not use it afterwards. The folder is created if needed.
    static void WritePng(const char* folder, const std::string& name, int w, int h,
                         std::vector<uint8_t> rgba) {
        std::filesystem::create_directories(folder);
        Texture png(w, h);
        png.SetPixels(w, h, std::move(rgba));
        const std::vector<uint8_t> bytes = png.EncodeToPNG();
        std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Counts pixels whose red, green and blue differences add up to more than 40; alpha is
    // ignored. A grey of 10 against 25 sums to 45 and counts, while 10 against 23 sums to 39 and
    // does not. The loop stops at the end of the shorter buffer.
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
            const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                          std::abs(a[i + 2] - b[i + 2]);
            if (d > 40) ++n;
        }
        return n;
    }

    // Copies one cell into the sheet with its first pixel at (x0, y0). Nothing is clipped, so the
    // sheet must reach at least kCellW past x0 and kCellH past y0.
    static void Blit(std::vector<uint8_t>& sheet, int sheetW, int x0, int y0,
                     const std::vector<uint8_t>& cell) {
        for (int y = 0; y < kCellH; ++y) {
            for (int x = 0; x < kCellW; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // Pixels are stored row by row, 4 bytes each. In a sheet 1080 wide, the cell
                    // at (180, 240) starts at byte (240 * 1080 + 180) * 4 = 1037520.
                    sheet[(static_cast<size_t>(y0 + y) * sheetW + x0 + x) * 4 + c] =
                        cell[(static_cast<size_t>(y) * kCellW + x) * 4 + c];
                }
            }
        }
    }

    static inline std::unique_ptr<Window> window_;
    Scene scene_;
    Camera* camera_ = nullptr;
};

TEST_F(HumanoidClipStrip, EveryPoseOfEveryClipIsOnScreen) {
    // Null when the variable is unset. The poses are still drawn and checked then; only the
    // writing is left out.
    const char* folder = std::getenv("SILK_CLIP_STRIPS");
    // Both views are drawn before the character exists, as the baseline for every later cell.
    // Creating the character first would put it in the baseline and hide it from the comparison.
    const std::vector<uint8_t> empty[2] = {Draw(0), Draw(1)};

    SceneObject* character = scene_.CreateObject("Character");
    auto* humanoid = character->AddComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid->rig(), nullptr);
    ClipPoser poser(*humanoid->rig(), humanoid->proportions);

    // "(rest)" is not an asset: it leaves the clip null in the loop below, which selects the
    // unposed skeleton, and it gets a strip of its own.
    std::vector<std::string> clips = {"(rest)"};
    clips.insert(clips.end(), StripClips().begin(), StripClips().end());
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        std::shared_ptr<const AnimationClip> clip;
        if (name != "(rest)") {
            clip = Resources::Load<AnimationClip>("Anim/Humanoid/" + name);
            ASSERT_NE(clip, nullptr);
        }
        const int sheetW = kCellW * kPoses, sheetH = kCellH * 2;
        std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4);
        for (int i = 0; i < kPoses; ++i) {
            // For a length of 1.2 s, a looping clip is sampled at 0, 0.2 up to 1.0, since 1.2
            // would repeat the first pose. A clip that does not loop is sampled at 0, 0.24 up to
            // 1.2, so its final pose is seen.
            if (clip) {
                // Looping clips: six even steps of one cycle; others include the last frame.
                const float t = clip->length * static_cast<float>(i) /
                                static_cast<float>(clip->loop ? kPoses : kPoses - 1);
                poser.Pose(*clip, t);
            } else {
                // Clears whatever pose the skeleton holds, so all six cells of this strip show the
                // same rest pose.
                poser.Reset();
            }
            for (int view = 0; view < 2; ++view) {
                const std::vector<uint8_t> cell = Draw(view);
                // The limit is 43200 / 50 = 864 pixels, 2 percent of the cell. A failure does not
                // stop the loop, so the strip is still completed for viewing.
                EXPECT_GT(Differing(cell, empty[view]), kCellW * kCellH / 50)
                    << "pose " << i << " view " << view << " shows no character";
                Blit(sheet, sheetW, i * kCellW, view * kCellH, cell);
            }
        }
        if (folder) WritePng(folder, name, sheetW, sheetH, std::move(sheet));
    }
}

// The five faces on the head, close up from the front and from the front three-quarter: each
// must change the picture (a face that does not show, or shows the same, is a fault).
TEST_F(HumanoidClipStrip, EveryFaceShowsOnTheHead) {
    const char* folder = std::getenv("SILK_CLIP_STRIPS");
    SceneObject* character = scene_.CreateObject("Character");
    auto* humanoid = character->AddComponent<HumanoidCharacter>();
    ASSERT_NE(humanoid->faceRenderer(), nullptr);
    // Neighbours in this list are compared with each other, so the order decides which pairs are
    // checked.
    const char* faces[] = {"Normal", "Hurt", "Dead", "Aiming", "Flying"};
    const int sheetW = kCellW * 5, sheetH = kCellH * 2;
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4);
    // Holds the last picture for each view. Both start empty, so the first face is only drawn and
    // comparison begins with the second.
    std::vector<uint8_t> previous[2];
    for (int f = 0; f < 5; ++f) {
        SCOPED_TRACE(faces[f]);
        auto texture = Resources::Load<Texture>(std::string("Textures/Faces/") + faces[f]);
        ASSERT_NE(texture, nullptr);
        // Only the texture changes between rounds; pose, light and the two camera positions stay
        // the same, so a changed picture comes from the face.
        humanoid->SetFace(texture);
        for (int view = 0; view < 2; ++view) {
            Transform& t = camera_->transform();
            // Sets the camera directly because Draw's positions are too far away for a face. The
            // target height of 1.55 is close to the default face bone at 1.56.
            t.SetPosition(view == 0 ? Vector3(0, 1.62f, 1.4f) : Vector3(0.75f, 1.7f, 1.2f));
            t.LookAt(Vector3(0, 1.55f, 0), Vector3::up());
            RenderPipeline::RenderFrame(kCellW, kCellH);
            std::vector<uint8_t> cell = ScreenCapture::ReadPixels(kCellW, kCellH);
            if (!previous[view].empty()) {
                EXPECT_GT(Differing(cell, previous[view]), 40) << "view " << view;
            }
            Blit(sheet, sheetW, f * kCellW, view * kCellH, cell);
            // The move empties the cell, so it has to come after the comparison and the copy into
            // the sheet.
            previous[view] = std::move(cell);
        }
    }
    if (folder) WritePng(folder, "Faces", sheetW, sheetH, std::move(sheet));
}

}  // namespace
}  // namespace engine::rigtest
