// With SILK_POWER_PICTURE=<folder>: the four powers as the player sees them, drawn to PNGs
// there for looking at: the dart in flight, stuck in a head and in a wall, the open parachute over
// its enemy, the bomb in flight and its blast, the elastic strand between a held and a flying shot
// and the two enemies it slams together.
#include <gtest/gtest.h>

#include <string>

#include "powers/PowerScenario.h"
#include "support/LevelPicture.h"

namespace powertest {
namespace {

constexpr const char* kSwitch = "SILK_POWER_PICTURE";

class ShotPowerPictureTest : public PowerScenarioTest {
protected:
    /// Draws the scene from `eye` towards `target` into `file`.
    void Snap(const char* file, Vector3 eye, Vector3 target) {
        picture_.Snap(scene, file, eye, target);
    }
    void NextLevel() {
        TearDown();
        SetUp();
        picture_.NewScene();
    }
    /// Runs frames until `shot` has hit (at most 2 s).
    void UntilHit(SilkBehaviour* shot) {
        for (int i = 0; i < 120 && shot && !shot->isHit; ++i) Frames(1);
    }

    testsupport::LevelPicture picture_{kSwitch};
};

TEST_F(ShotPowerPictureTest, Picture) {
    if (!picture_.Wanted()) GTEST_SKIP() << "set " << kSwitch << " to a folder";
    ASSERT_TRUE(picture_.Open());
    const Vector3 side{2.6f, 1.6f, -2.5f};

    // The dart.
    BuildLevel({{"Thug", {0, 0, 0}}});
    Enemy* thug = FoeNamed("Thug");
    SilkBehaviour* dart = Shoot(SuperPower::HeadShot, Vector3{2, 1.5f, 5}.normalized());
    Seconds(0.25f);
    Snap("headshot_flight.png", dart->transform().position() + Vector3{1.2f, 0.4f, -1.6f},
         dart->transform().position());
    UntilHit(dart);
    Frames(6);
    const Vector3 head = thug->head->transform().position();
    Snap("headshot_head.png", head + Vector3{1.6f, 0.8f, -1.8f}, head);

    // The dart in a wall.
    NextLevel();
    BuildLevel({}, R"({ "name": "Wall", "template": "Levels/Pieces/Wall",
                        "position": [0, 1.5, 0], "scale": [4, 3, 0.3] })");
    SilkBehaviour* planted = ShootAt(SuperPower::HeadShot, Muzzle() + Vector3{0.3f, 0.2f, 8});
    UntilHit(planted);
    Frames(6);
    const Vector3 at = planted->transform().position();
    Snap("headshot_wall.png", at + Vector3{1.0f, 0.4f, -1.4f}, at);

    // The parachute.
    NextLevel();
    BuildLevel({{"Thug", {0, 0, 0}}});
    thug = FoeNamed("Thug");
    SilkBehaviour* chute = ShootAt(SuperPower::Parachute, Chest(*thug));
    UntilHit(chute);
    Seconds(0.6f);
    const Vector3 hips = thug->hips->transform().position();
    Snap("parachute.png", hips + Vector3{2.5f, 1.5f, -4.0f}, hips + Vector3{0, 0.8f, 0});

    // The bomb.
    NextLevel();
    BuildLevel({{"Thug", {0, 0, 0}}, {"Other", {1.6f, 0, 1}}});
    thug = FoeNamed("Thug");
    SilkBehaviour* bomb = ShootAt(SuperPower::Explosion, Chest(*thug));
    Seconds(0.2f);
    Snap("explosion_flight.png", bomb->transform().position() + Vector3{0.8f, 0.3f, -1.2f},
         bomb->transform().position());
    UntilHit(bomb);
    Frames(8);
    Snap("explosion_blast.png", thug->transform().position() + side * 2.0f,
         thug->transform().position() + Vector3{0, 1, 0});

    // The elastic pair.
    NextLevel();
    BuildLevel({{"Left", {-1.2f, 0, 0}}, {"Right", {1.2f, 0, 0}}});
    Enemy* left = FoeNamed("Left");
    Enemy* right = FoeNamed("Right");
    UntilHit(ShootAt(SuperPower::ElasticWeb, Chest(*left)));
    ShootAt(SuperPower::ElasticWeb, Chest(*right));
    Seconds(0.2f);
    const Vector3 mid = (left->transform().position() + right->transform().position()) * 0.5f;
    Snap("elastic_strand.png", mid + Vector3{0.5f, 2.2f, -5.5f}, mid + Vector3{0, 1, 0});
    Seconds(0.4f);
    Snap("elastic_pull.png", mid + Vector3{0.5f, 2.2f, -5.5f}, mid + Vector3{0, 1, 0});
}

}  // namespace
}  // namespace powertest
