// The play bot's parry: a shooter standing off to the side of the screen (the bot has no enemy
// in view to aim at) can only be beaten by knocking his own bullet back, and the bot does it by
// tapping the bullet once it flies into view, before it reaches her.
#include <gtest/gtest.h>

#include <sstream>

#include "app/PlayBot.h"
#include "enemies/Enemy.h"
#include "persistence/SaveKeys.h"
#include "platform/input/Input.h"
#include "props/ArmedScenario.h"
#include "props/BulletBehaviour.h"

namespace armedtest {
namespace {

class PlayBotParryTest : public ArmedScenarioTest {};

TEST_F(PlayBotParryTest, TheBotTapsAnIncomingBulletAndItsKnockBackBeatsTheShooter) {
    SaveKeys::FirstKnife.Write(true);
    BuildLevel({{"Shooter", "Shooter", {7, 0, 0}}});
    Enemy* shooter = FoeNamed("Shooter");
    const int before = player->hp;
    std::ostringstream out;
    silk::PlayBot bot(scene, 1, out);
    bool parried = false;
    for (int f = 0; f < 60 * 30 && shooter->living && !bot.IsFinished(); ++f) {
        engine::Input::BeginFrame();
        bot.Update(1.0f / 60);
        Step();
        for (BulletBehaviour* b : Bullets()) parried = parried || b->isCanAttackEnemy;
    }
    EXPECT_TRUE(parried) << "no bullet was knocked back";
    EXPECT_FALSE(shooter->living) << "the shooter outlived the fight";
    EXPECT_EQ(player->hp, before) << "a bullet reached her";
}

}  // namespace
}  // namespace armedtest
