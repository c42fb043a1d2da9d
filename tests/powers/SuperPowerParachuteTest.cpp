// The parachute on the real templates: the folded canopy opens over the enemy it hits, the
// enemy is dead at once and floats up under it for a second with the canopy upright, then the
// canopy folds away and the enemy takes the level's own weightlessness back.
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "powers/PowerScenario.h"
#include "powers/SuperPower_Parachute.h"

namespace powertest {
namespace {

class SuperPowerParachuteTest : public PowerScenarioTest {};

TEST_F(SuperPowerParachuteTest, TheEnemyDiesFloatsUpForASecondAndGetsTheLevelsWeightBack) {
    struct Case {
        const char* theme;
        bool weightless;  // the level's own setting
    };
    const Case cases[] = {{"Meadow", false}, {"Spacecraft", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        BuildLevel({{"Thug", {0, 0, 0}}}, "", c.theme);
        Enemy* thug = FoeNamed("Thug");
        ASSERT_EQ(game().isWeightlessness, c.weightless);
        SilkBehaviour* shot = ShootAt(SuperPower::Parachute, Chest(*thug));
        ASSERT_TRUE(shot);
        engine::Ref<SceneObject> canopy(shot->prop.Get());
        ASSERT_TRUE(canopy);
        EXPECT_NEAR(canopy->transform().localScale().x, SuperPower_Parachute::kFoldedScale, 1e-4f)
            << "it flies folded";

        // Until it strikes.
        for (int i = 0; i < 120 && !shot->isHit; ++i) Frames(1);
        ASSERT_TRUE(shot->isHit);
        Frames(1);
        EXPECT_FALSE(thug->living) << "dead at once";
        EXPECT_TRUE(thug->isWeightlessness);
        const float startHeight = thug->hips->transform().position().y;

        Seconds(0.5f);
        EXPECT_NEAR(canopy->transform().localScale().x, 1.0f, 1e-3f) << "open";
        const engine::Quaternion upright = canopy->transform().rotation();
        EXPECT_GT(engine::Quaternion::Dot(upright, engine::Quaternion::identity()), 0.9999f)
            << "the canopy stays upright over a tumbling body";
        EXPECT_GT(thug->hips->transform().position().y, startHeight + 0.05f) << "it rises";

        Seconds(0.9f);  // past the second, and the fold
        EXPECT_FALSE(canopy->activeSelf()) << "the canopy folded away";
        EXPECT_EQ(thug->isWeightlessness, c.weightless);
        EXPECT_FLOAT_EQ(thug->WeightlessnessVelocity, SuperPower_Parachute::kEnemyLift);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace powertest
