// With SILK_PROP_PICTURE=<folder>: each striking prop in the level it stands in, seen from
// behind the heroine's stand point with that position's enemies gathered in its reach, before
// the web (<prop>_ready.png) and in the middle of its strike (<prop>_strike.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "platform/foundation/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "props/PropBase.h"
#include "support/PictureFile.h"
#include "support/PictureStage.h"

namespace {

using engine::Vector3;

// The window, Screen, the rendered frame and the saved PNG share this one size, a 9:16 portrait,
// so change it only here.
constexpr int kWidth = 540, kHeight = 960;

class MeleePropPictureTest : public flowtest::GameFlowTest {
protected:
    // Steps one frame before drawing, so each picture shows the scene a frame later than the
    // caller's own count. The file path is dereferenced unchecked, which relies on the test having
    // skipped when the variable is unset.
    void Draw(engine::Window& window, const std::string& file) {
        Frames(1);
        window.Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(kWidth, kHeight);
        EXPECT_TRUE(engine::ScreenCapture::SavePng(
            *testsupport::PictureFile("SILK_PROP_PICTURE", file), kWidth, kHeight));
    }
};

TEST_F(MeleePropPictureTest, Picture) {
    // The empty file name only asks whether a folder is set; asking before the window is made lets
    // an ordinary run end without one.
    if (!testsupport::PictureFile("SILK_PROP_PICTURE", "")) {
        GTEST_SKIP() << "set SILK_PROP_PICTURE to a folder to draw";
    }
    auto window = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    ASSERT_TRUE(window);
    engine::Screen::SetSize(kWidth, kHeight);

    const struct Sight {
        const char* level;
        const char* position;
        const char* file;
        float strikeSeconds;
        std::vector<Vector3> gather;  // where the position's enemies stand, in the prop's space
    } sights[] = {
        {"Levels/Meadow_2",
         "CombatPos2",
         "saw",
         0.9f,
         {{-1.0f, 0, 0}, {0.4f, 0, 0.1f}, {1.6f, 0, 0}}},
        {"Levels/Meadow_2",
         "CombatPos3",
         "knife",
         0.3f,
         {{-0.8f, 0, 0}, {0.1f, 0, 0.4f}, {0.8f, 0, -0.3f}}},
        {"Levels/Harbor_2",
         "CombatPos3",
         "hammer",
         0.4f,
         {{-0.7f, 0, 0}, {0.1f, 0, 0.3f}, {0.7f, 0, -0.2f}}},
        {"Levels/Harbor_2",
         "CombatPos2",
         "spikes",
         0.15f,
         {{0, 0, -0.8f}, {0.3f, 0, 0.2f}, {-0.2f, 0, 1.0f}}},
        {"Levels/Harbor_2",
         "CombatPos1",
         "fist",
         0.3f,
         {{0.2f, 0, 0}, {0.3f, 0, 1.1f}, {-0.1f, 0, -1.0f}}},
    };
    for (const Sight& s : sights) {
        SCOPED_TRACE(s.file);
        // Sights share levels (Meadow_2 serves two, Harbor_2 three), so each builds its level anew
        // instead of inheriting moved enemies and a triggered prop.
        Restart();
        BuildScene({s.level});
        Frames(30);
        CombatPostion* position = nullptr;
        for (CombatPostion* p : scene.FindObjectsOfType<CombatPostion>())
            if (p->gameObject().name() == s.position) position = p;
        ASSERT_TRUE(position);
        PropBase* prop = position->prop.Get();
        ASSERT_TRUE(prop);
        // The index advances only when an enemy is placed: with a list of null, A, B, A takes the
        // first point and B the second. Enemies beyond the last point stay where they are.
        size_t i = 0;
        for (auto& e : position->enemyList) {
            Enemy* enemy = e.Get();
            if (!enemy || i >= s.gather.size()) continue;
            enemy->transform().SetPosition(prop->transform().TransformPoint(s.gather[i++]));
        }
        Frames(30);
        const Vector3 stand = position->playerPos->transform().position();
        // Comes before the stage is added, so that a camera the stage brings is not switched off
        // too.
        for (engine::Camera* other : scene.FindObjectsOfType<engine::Camera>())
            other->SetEnabled(false);
        // The eye's offset follows the world axes and does not turn with the position.
        testsupport::AddPictureStage(scene, stand + Vector3(0, 3.2f, -4.5f),
                                     prop->transform().position() + Vector3(0, 1.2f, 0));
        Draw(*window, std::string(s.file) + "_ready.png");
        prop->TriggerProp(nullptr);
        // Counts 60 frames to the second: the spikes' 0.15 s gives 9 frames, and Draw adds a
        // tenth.
        for (int f = 0; f < static_cast<int>(s.strikeSeconds * 60); ++f) Frames(1);
        Draw(*window, std::string(s.file) + "_strike.png");
    }
}

}  // namespace
