// A web shot in flight as the player sees it: from behind a stand-in heroine, under the sky,
// over the ground, the ball a few metres out with its strand back to her wrist. The pixels along
// the strand and at the ball must stand out from what is behind them. With SILK_WEB_PICTURE set
// the frame is written as a PNG to the path it names, for looking at.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "managers/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/window/ScreenCapture.h"
#include "player/CreatMesh.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"
#include "support/DrawingTest.h"
#include "support/TempDir.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// The tests here read the drawn frame back as bytes and judge it by comparing pixels: a point on
// the web must differ from the same point in a second frame drawn without it. The fixture lends
// the scene, the frame size and an empty data directory; the helpers below build the figure and
// measure the pixels.
class WebShotPictureTest : public testsupport::DrawingTest<540, 960> {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // TearDown undoes this in reverse: Prefs is closed while the override still stands, then
        // the override is cleared, and the base goes last.
        engine::DataDirectory::SetOverride(data_.Path());
        engine::Prefs::Close();
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        DrawingTest::TearDown();
    }

    // Builds one coloured primitive. The mesh is shared between shapes, but the material is made
    // anew for each call, so setting its colour touches no other shape. The scale is local, so a
    // scaled parent would stretch the shape further.
    SceneObject* Shape(const char* name, engine::PrimitiveType type, Vector3 at, Vector3 scale,
                       Color color, engine::Transform* parent = nullptr) {
        SceneObject* o = scene_.CreateObject(name, parent);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(scale);
        o->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::SharedPrimitive(type);
        auto material = std::make_shared<engine::Material>("Standard");
        material->SetColor(color);
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        return o;
    }

    /// Colour of pixel (x, y), y from the bottom (the read-back rows run top to bottom).
    Color At(const std::vector<uint8_t>& pixels, int x, int y) const {
        // Flips y to the row order of the read-back: y = 0 is row kHeight - 1 and y = kHeight - 1
        // is row 0. Each pixel takes four bytes, of which the fourth is ignored. Nothing checks
        // the range here, so callers must pass a point inside the frame.
        const size_t row = static_cast<size_t>(kHeight - 1 - y);
        const uint8_t* p = &pixels[(row * kWidth + static_cast<size_t>(x)) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    }
    /// The largest colour difference (summed over r, g, b) between two frames within `radius`
    /// pixels of `at`.
    float Contrast(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vector3 at,
                   int radius) const {
        // The window is a square of side 2 * radius + 1, so radius 3 looks at 49 pixels. If it
        // lies wholly off the frame the result stays 0, which fails a "greater than" check.
        float best = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(std::lround(at.x)) + dx;
                const int y = static_cast<int>(std::lround(at.y)) + dy;
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const Color p = At(a, x, y), q = At(b, x, y);
                // The sum runs from 0 to 3: white (1, 1, 1) against (0.5, 0.6, 0.8) gives 0.5 +
                // 0.4 + 0.2 = 1.1.
                best = std::max(best,
                                std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b));
            }
        }
        return best;
    }
    /// The brightest pixel (mean of r, g, b) within `radius` pixels of `at`.
    float Brightest(const std::vector<uint8_t>& pixels, Vector3 at, int radius) const {
        float best = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = static_cast<int>(std::lround(at.x)) + dx;
                const int y = static_cast<int>(std::lround(at.y)) + dy;
                // At indexes without a check, so points off the frame must be dropped before it is
                // called.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                const Color c = At(pixels, x, y);
                best = std::max(best, (c.r + c.g + c.b) / 3.0f);
            }
        }
        return best;
    }

    // Being a member, the directory exists before SetUp takes its path and is still there when
    // TearDown runs.
    testsupport::TempDir data_{"silk-web-picture"};
};

TEST_F(WebShotPictureTest, AWebInFlightShowsItsBallAndStrand) {
    // Made before anything is loaded, so that errors from loading, spawning and the first drawing
    // all count in the check further down.
    engine::LogCapture log;
    SceneObject* managers = scene_.CreateObject("Managers");
    managers->AddComponent<GameManager>();
    managers->AddComponent<SaveManager>();

    engine::RenderSettings::skybox = engine::Resources::Load<engine::Material>("Materials/Sky");
    SceneObject* sun = scene_.CreateObject("Sun");
    sun->transform().SetRotation(engine::Quaternion::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();

    SceneObject* ground = scene_.CreateObject("Ground");
    ground->transform().SetLocalScale({4, 1, 4});
    ground->AddComponent<engine::MeshFilter>()->mesh =
        engine::Mesh::SharedPrimitive(engine::PrimitiveType::Plane);
    ground->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Load<engine::Material>("Materials/Ground"));

    // The heroine from behind: body, head and the right arm raised towards the shot.
    SceneObject* heroine = scene_.CreateObject("Player");
    auto* player = heroine->AddComponent<PlayerControl>();
    // The component is needed only as the player handed to OnSpawn and SetNowNet, so it is
    // switched off before the first tick.
    player->SetEnabled(false);
    Shape("Body", engine::PrimitiveType::Capsule, {0, 0.8f, 0}, {0.34f, 0.42f, 0.26f},
          Color(0.78f, 0.1f, 0.14f), &heroine->transform());
    Shape("Head", engine::PrimitiveType::Sphere, {0, 1.45f, 0}, Vector3::one() * 0.24f,
          Color(0.8f, 0.12f, 0.16f), &heroine->transform());
    SceneObject* arm = Shape("Arm", engine::PrimitiveType::Capsule, {0.2f, 1.15f, 0.1f},
                             {0.08f, 0.2f, 0.08f}, Color(0.1f, 0.16f, 0.5f), &heroine->transform());
    arm->transform().SetRotation(engine::Quaternion::Euler(70, 0, -10));
    // A bare point with no mesh: the web is given it as its wrist, and its screen position is
    // later the near end of the strand.
    SceneObject* wrist = scene_.CreateObject("Wrist", &heroine->transform());
    wrist->transform().SetPosition({0.24f, 1.2f, 0.3f});

    SceneObject* eye = scene_.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0.55f, 1.95f, -1.7f});
    // Must follow SetPosition, because the direction is worked out from where the camera stands:
    // from (0.55, 1.95, -1.7) to (0.1, 1.2, 5) is (-0.45, -0.75, 6.7), forward and slightly down
    // past the heroine's shoulder.
    eye->transform().LookAt(Vector3{0.1f, 1.2f, 5});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::Skybox;

    auto silk = engine::Template::Load("Player/Silk");
    ASSERT_TRUE(silk);
    SceneObject* o = silk->Instantiate(Vector3{0.24f, 1.2f, 0.35f}, engine::Quaternion::identity());
    auto* shot = o->GetComponent<SilkBehaviour>();
    ASSERT_NE(shot, nullptr);
    shot->OnInstant();
    // std::any remembers the exact type put in, so the null is cast to SceneObject*; a bare
    // nullptr would be stored as std::nullptr_t and could not be read back as a SceneObject*.
    shot->OnSpawn({std::any(wrist), std::any(player), std::any(static_cast<SceneObject*>(nullptr)),
                   std::any(false)});
    o->SetActive(true);
    player->SetNowNet(shot);
    shot->Spin(Vector3{-0.06f, 0.05f, 1});

    // Fourteen fixed steps make 14 / 60 = 0.233 s, the same in each run whatever the speed of the
    // machine.
    for (int f = 0; f < 14; ++f) scene_.Tick(1.0f / 60.0f);  // a quarter second out
    engine::RenderPipeline::RenderFrame(kWidth, kHeight);
    const std::vector<uint8_t> pixels = engine::ScreenCapture::ReadPixels(kWidth, kHeight);
    // A variable that is set but empty counts as unset. The picture is saved before the second
    // RenderFrame, so it shows the web.
    if (const char* path = std::getenv("SILK_WEB_PICTURE"); path && *path) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng(path, kWidth, kHeight));
    }
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    // The scene without the web, for comparison: what is behind each point.
    o->SetActive(false);
    shot->silking->gameObject().SetActive(false);
    engine::RenderPipeline::RenderFrame(kWidth, kHeight);
    const std::vector<uint8_t> behind = engine::ScreenCapture::ReadPixels(kWidth, kHeight);

    const Vector3 ball = camera->WorldToScreenPoint(shot->silk->transform().position());
    const Vector3 hand = camera->WorldToScreenPoint(wrist->transform().position());
    ASSERT_TRUE(ball.x > 0 && ball.x < kWidth && ball.y > 0 && ball.y < kHeight);
    // Brightness alone could come from a pale background and contrast alone from a dark ball, so
    // both are checked.
    EXPECT_GT(Brightest(pixels, ball, 1), 0.85f) << "the ball's core is bright white";
    EXPECT_GT(Contrast(pixels, behind, ball, 3), 0.6f) << "the ball stands out";
    // The points are spaced evenly on the screen, not in metres; a straight line in space stays
    // straight when projected, so they still fall on a straight strand. With the hand at (300,
    // 400) and the ball at (260, 500), t = 0.5 gives (280, 450). Radius 1 forgives one pixel of
    // rounding.
    for (float t : {0.3f, 0.5f, 0.7f, 0.9f}) {
        const Vector3 p = hand + (ball - hand) * t;
        EXPECT_GT(Contrast(pixels, behind, p, 1), 0.5f)
            << "the strand shows at " << t << " of the way to the ball";
    }
}

}  // namespace
