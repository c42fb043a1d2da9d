// The play bot at the treasure boxes of the shipped game scene: after a win with three keys it
// opens a box per key through the pointer, takes the extra keys by video on the first showing
// and opens three more, says "No thanks" on the second, and plays on to the next level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/PlayBot.h"
#include "app/PlayBotFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

class PlayBotTreasureBoxTest : public PlayBotFlowTest {
protected:
    void Run(silk::PlayBot& bot, int frames) {
        PlayBotFlowTest::Run(bot, frames, [this] {
            // Every level is played with three keys in hand, from the frame it is built.
            if (levels().currentLevel.Get() != level_) {
                level_ = levels().currentLevel.Get();
                SaveManager::KelInstance()->SetKeyNum(3);
            }
        });
    }
    const LevelBehaviour* level_ = nullptr;
};

TEST_F(PlayBotTreasureBoxTest, OpensABoxPerKeyTakesTheVideoEveryOtherShowingAndPlaysOn) {
    // Gold mode pays the video at once, so the showing's video turn is all the bot's.
    SaveKeys::isGold.Write(true);
    InstantiateScene("Scenes/Game");
    std::ostringstream out;
    silk::PlayBot bot(scene, 3, out);
    Run(bot, 60 * 300);
    EXPECT_TRUE(bot.IsFinished()) << out.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out.str();
    EXPECT_EQ(bot.LevelsWon(), 3) << out.str();
    EXPECT_EQ(bot.TreasureShowings(), 3);
    // 3 + 3 by video, 3, then 3 + 3 by video again.
    EXPECT_EQ(bot.BoxesOpened(), 15);
    EXPECT_TRUE(SaveKeys::isGetSkinInTreasure.Read()) << "the first sixth box paid its skin";
    EXPECT_FALSE(UIManager::FindPanel("TreasureBoxPannel")->isShowIng);
}

}  // namespace
}  // namespace flowtest
