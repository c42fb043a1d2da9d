// Particles and trails through the real pipeline on the offscreen GL context: a burst in front
// of the camera colours the pixels it covers (blended or additive), a trail leaves a band along
// its path, and every effect under assets/Effects shows up in a gallery render (written as a
// PNG when SILK_FX_GALLERY names a file, for looking at).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/fx/ParticleSystem.h"
#include "platform/render/fx/TrailRenderer.h"
#include "support/DrawingTest.h"

namespace engine::rendertest {
namespace {

// Renders effects off screen and judges them by counting pixels that differ from the background,
// so emission, drawing, shader and blending are checked together. The first fixture puts a
// motionless burst or a moving trail before the camera and reads back a frame. The second loads
// eight effect templates from the assets folder, ticks the scene for a moment and samples a square
// around each spawn point. Counts are compared with loose minimums rather than exact images. In
// both, objects have to be set up before the frame is drawn, and pixels are read only afterwards.
class ParticleRenderTest : public RenderFixture {
protected:
    // A still ball of particles at the camera's target.
    ParticleSystem& MakeBurst(ParticleBlendMode blend, Color color, const char* texture) {
        SceneObject* o = scene_.CreateObject("Burst");
        // The object stays inactive until every field is written, because activation is what
        // starts the system; activated earlier, it would start with default settings.
        o->SetActive(false);
        o->transform().SetPosition({0, 0.5f, 0});
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->randomSeed = 5;
        ps->emission.rateOverTime = 0.0f;
        // Equal ends of the count range give exactly 40 particles, and with the rate at zero and
        // no start speed they stay where the sphere placed them.
        ps->emission.bursts = {ParticleBurst{0.0f, {40.0f, 40.0f}, 1, 0.1f}};
        ps->shape.shapeType = ParticleShapeType::Sphere;
        ps->shape.radius = 0.5f;
        ps->startSpeed = {0.0f, 0.0f};
        ps->startSize = {0.35f, 0.35f};
        ps->startColors = {color};
        ps->texture = texture;
        ps->blendMode = blend;
        o->SetActive(true);
        return *ps;
    }
};

TEST_F(ParticleRenderTest, ABurstInFrontOfTheCameraColoursThePixels) {
    struct Case {
        ParticleBlendMode blend;
        Color color;
    };
    // Alpha blending replaces the background, so covered pixels turn nearly pure red. Additive
    // blending only adds light, so green rises well above the background while red stays where it
    // was.
    for (const Case& c : {Case{ParticleBlendMode::Alpha, Color(1, 0, 0)},
                          Case{ParticleBlendMode::Additive, Color(0, 1, 0)}}) {
        MakeCamera();
        ParticleSystem& ps = MakeBurst(c.blend, c.color, "HardDot");
        const auto pixels = Frame();
        int tinted = 0;
        // The window is 56 by 56 pixels, 3136 in all, so the 150 tinted pixels required below are
        // about 5 percent of it.
        for (int y = 20; y < 76; ++y) {
            for (int x = 20; x < 76; ++x) {
                Color p = At(pixels, x, y);
                bool hit = c.blend == ParticleBlendMode::Alpha
                               ? p.r > 0.9f && p.b < 0.1f
                               : p.g > kBackground.g + 0.4f && p.r < kBackground.r + 0.05f;
                tinted += hit ? 1 : 0;
            }
        }
        EXPECT_GT(tinted, 150) << static_cast<int>(c.blend);
        EXPECT_TRUE(Near(At(pixels, 2, 2), kBackground)) << "the corner is untouched";
        EXPECT_TRUE(Near(At(pixels, kSize - 3, kSize - 3), kBackground));

        // Removing the particles must bring the background back at the centre, which shows that
        // the tint came from them and that no old quads are drawn again.
        ps.Clear();
        EXPECT_TRUE(Near(At(Frame(), kSize / 2, kSize / 2), kBackground)) << "cleared";
        // Empties the scene so the next blend mode starts without this camera and burst.
        scene_.Clear();
    }
}

TEST_F(ParticleRenderTest, ATrailLeavesABandAlongItsPathOnly) {
    MakeCamera();
    TrailRenderer* trail = scene_.CreateObject("Web")->AddComponent<TrailRenderer>();
    // The walk below takes 21 ticks, about 0.35 s, so with 5 s the start of the band is still
    // there when the frame is drawn.
    trail->time = 5.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->minVertexDistance = 0.05f;
    trail->colorGradient.colorKeys = {{0.0f, Color(1, 1, 0)}};
    // Left to right across the middle of the view.
    for (int i = 0; i <= 20; ++i) {
        // Each step is 0.15 units, three times the minimum vertex distance, so no step is too
        // short to count; x runs from -1.5 to 1.5.
        trail->transform().SetPosition({-1.5f + 0.15f * i, 0.5f, 0});
        scene_.Tick(1.0f / 60.0f);
    }
    const auto pixels = Frame();
    const int row = kSize / 2;
    int yellow = 0;
    for (int x = 0; x < kSize; ++x) {
        Color p = At(pixels, x, row);
        yellow += p.r > 0.8f && p.g > 0.8f && p.b < 0.3f ? 1 : 0;
    }
    EXPECT_GT(yellow, kSize / 3) << "the band crosses the view";
    EXPECT_TRUE(Near(At(pixels, kSize / 2, row + 20), kBackground)) << "above the band";
    EXPECT_TRUE(Near(At(pixels, kSize / 2, row - 20), kBackground)) << "below the band";
}

// The gallery: every effect template, spawned in a grid in a portrait view, a moment after
// it starts. Each must put something on screen in its cell.
class EffectGalleryTest : public testsupport::DrawingTest<540, 960> {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The root must be set before the test body runs, since the templates are loaded by
        // relative names such as Effects/Blood.
        Resources::SetRoot(SILK_ASSETS_DIR);
    }
};

TEST_F(EffectGalleryTest, EveryEffectShowsInItsCell) {
    const char* effects[] = {"HitSpark",  "Blood",  "WaterSplash", "Explosion",
                             "CoinBurst", "Hearts", "Confetti",    "Smoke"};
    const Color background(0.36f, 0.56f, 0.78f);
    SceneObject* camObject = scene_.CreateObject("Camera");
    camObject->transform().SetPosition({0, 2.5f, -11});
    camObject->transform().LookAt(Vector3(0, 0.2f, 0));
    Camera* camera = camObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;

    // Capturing starts before the templates are loaded, so errors from loading, ticking and
    // rendering all reach the check further down.
    LogCapture log;
    std::vector<Vector3> spots;
    for (int i = 0; i < 8; ++i) {
        // Two columns and four rows: the integer division i / 2 gives the row. For i = 5 that is
        // row 2, so x = 1.6 and y = 3.6 - 5 - 0.6 = -2.
        Vector3 at(i % 2 == 0 ? -1.6f : 1.6f, 3.6f - 2.5f * (i / 2) - 0.6f, 0);
        spots.push_back(at);
        auto effect = Template::Load(std::string("Effects/") + effects[i]);
        ASSERT_TRUE(effect) << effects[i];
        effect->Instantiate(at, Quaternion::identity());
    }
    // Ten frames are about 0.17 s, time for the effects to emit and spread a little before the
    // picture is taken.
    for (int f = 0; f < 10; ++f) scene_.Tick(1.0f / 60.0f);
    RenderPipeline::RenderFrame(kWidth, kHeight);
    const std::vector<uint8_t> pixels = ScreenCapture::ReadPixels(kWidth, kHeight);
    if (const char* path = std::getenv("SILK_FX_GALLERY")) {
        EXPECT_TRUE(ScreenCapture::SavePng(path, kWidth, kHeight));
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    for (int i = 0; i < 8; ++i) {
        // The sample centre lies half a unit above the spawn point.
        Vector3 centre = camera->WorldToScreenPoint(spots[i] + Vector3(0, 0.5f, 0));
        int changed = 0;
        // Every second pixel from -40 to 40 gives 41 by 41, or 1681 samples, of which more than 40
        // must differ from the background.
        for (int dy = -40; dy <= 40; dy += 2) {
            for (int dx = -40; dx <= 40; dx += 2) {
                int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                // Samples outside the picture are skipped, which keeps the index below in range;
                // they count as unchanged.
                if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
                // Screen y runs opposite to the buffer's rows, so y = 0 reads the last row, 959.
                // Each pixel takes four bytes.
                const uint8_t* p = &pixels[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4];
                float d = std::fabs(p[0] / 255.0f - background.r) +
                          std::fabs(p[1] / 255.0f - background.g) +
                          std::fabs(p[2] / 255.0f - background.b);
                // The three channel differences are summed, so a small shift in all of them counts
                // as much as a larger one in a single channel.
                changed += d > 0.15f ? 1 : 0;
            }
        }
        EXPECT_GT(changed, 40) << effects[i] << " is not visible in its cell";
    }
}

}  // namespace
}  // namespace engine::rendertest
