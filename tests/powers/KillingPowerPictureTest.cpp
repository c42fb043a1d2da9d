// With SILK_POWER_PICTURE=<folder>: the four killing powers drawn at their telling moments, to
// look at: power_flight.png (the four shots in flight, top to bottom venom, fire, ice, black
// hole, flying to the left), venom.png (half dissolved), fire.png (burning), ice_block.png (frozen
// whole), ice_shatter.png (the pieces on the floor), black_hole.png (the enemy going in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyScenario.h"
#include "managers/GameManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/Template.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderPipeline.h"
#include "platform/scene/SceneObject.h"
#include "platform/window/ScreenCapture.h"
#include "platform/window/Window.h"
#include "player/SilkBehaviour.h"
#include "powers/SuperPower.h"
#include "skins/NetSkinName.h"
#include "support/PictureFile.h"
#include "support/PictureStage.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr int kWidth = 540, kHeight = 960;

// Shot makes a web shot already carrying a power and Draw turns the current scene into one PNG;
// the test decides where the shot goes and how much time passes between the two.
class KillingPowerPictureTest : public enemytest::EnemyScenarioTest {
protected:
    // No pool is used here, so the two spawn hooks are called by hand. The power is set first
    // because the shot takes up the active one as it spawns, and it stays active in the game
    // afterwards.
    SilkBehaviour* Shot(SuperPower power, Vector3 at) {
        game().SetSuperPower(power);
        SceneObject* o =
            engine::Template::Load("Player/Silk")->Instantiate(at, engine::Quaternion::identity());
        auto* silk = o->GetComponent<SilkBehaviour>();
        silk->OnInstant();
        silk->OnSpawn({});
        o->SetActive(true);
        return silk;
    }

    // Cameras already in the scene are switched off before the stage is added, so they add nothing
    // to the picture. One more frame runs before rendering, so the image shows the scene a frame
    // later than the caller left it.
    void Draw(engine::Window& window, const std::string& file, Vector3 eye, Vector3 target) {
        for (engine::Camera* other : scene.FindObjectsOfType<engine::Camera>())
            other->SetEnabled(false);
        testsupport::AddPictureStage(scene, eye, target);
        Frames(1);
        window.Clear(0, 0, 0, 1);
        engine::RenderPipeline::RenderFrame(kWidth, kHeight);
        // The path is dereferenced unchecked, which relies on the test having skipped when the
        // variable is unset.
        EXPECT_TRUE(engine::ScreenCapture::SavePng(
            *testsupport::PictureFile("SILK_POWER_PICTURE", file), kWidth, kHeight));
    }
};

TEST_F(KillingPowerPictureTest, Picture) {
    if (!testsupport::PictureFile("SILK_POWER_PICTURE", "")) {
        GTEST_SKIP() << "set SILK_POWER_PICTURE to a folder to draw";
    }
    auto window = engine::Window::Create({.width = kWidth, .height = kHeight, .headless = true});
    ASSERT_TRUE(window);
    engine::Screen::SetSize(kWidth, kHeight);

    // The shots in flight: each carried across the view for a moment so its trail shows.
    BuildLevel("Meadow");
    // Set before the shots are made, since a shot gets its skin model when it spawns.
    SaveManager::KelInstance()->netSkinName = NetSkinName::Normal_Fire;
    const Vector3 centre = enemy->transform().position() + Vector3(0, 1.2f, -3.0f);
    const SuperPower powers[] = {SuperPower::Venom, SuperPower::Fire, SuperPower::Ice,
                                 SuperPower::BlackHole};
    std::vector<SilkBehaviour*> shots;
    // The heights come out as 0.75, 0.25, -0.25 and -0.75 around the centre, which gives the
    // top-to-bottom order of the array.
    for (int i = 0; i < 4; ++i)
        shots.push_back(Shot(powers[i], centre + Vector3(0.6f, 0.75f - 0.5f * i, 0)));
    // Twenty steps of 0.05 carry each shot 1.0 to the left, from 0.6 to -0.4 beside the centre.
    for (int f = 0; f < 20; ++f) {
        for (SilkBehaviour* s : shots) {
            s->transform().SetPosition(s->transform().position() + Vector3(-0.05f, 0, 0));
            s->transform().SetRotation(engine::Quaternion::LookRotation(Vector3::left()));
        }
        Frames(1);
    }
    Draw(*window, "power_flight.png", centre + Vector3(0, 0.2f, -2.2f), centre + Vector3(0, 0, 0));

    // The seconds count from the hit, not from the firing.
    const struct Moment {
        SuperPower power;
        float seconds;
        const char* file;
    } moments[] = {{SuperPower::Venom, 0.6f, "venom.png"},
                   {SuperPower::Fire, 0.9f, "fire.png"},
                   {SuperPower::Ice, 1.9f, "ice_block.png"},
                   {SuperPower::Ice, 2.9f, "ice_shatter.png"},
                   {SuperPower::BlackHole, 0.45f, "black_hole.png"}};
    for (const Moment& m : moments) {
        // Each moment gets a fresh scene, so no earlier power marks the enemy; pointers in shots
        // must not be used from here on.
        TearDown();
        SetUp();
        BuildLevel("Meadow");
        SilkBehaviour* silk = Shot(m.power, Part("spine.002")->transform().position());
        // The hit is delivered directly on the body part where the shot was made, so no flight
        // time enters the timing.
        silk->HitTargetPeople(Part("spine.002"));
        Seconds(m.seconds);
        // Read after the wait, so the camera is aimed at where the enemy is by then.
        const Vector3 at = enemy->transform().position();
        Draw(*window, m.file, at + Vector3(0.8f, 2.0f, -3.6f), at + Vector3(0, 0.8f, 0));
    }
}

}  // namespace
