// The bot on the classic victory screen and the skin collection screen of the game scene: it
// takes the triple award by video one win and the plain award the next, boosts the skin bar by
// video on every other showing of the collection screen, takes a completed skin by video, and
// its lines' paid numbers add up to the saved balance.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ads/VideoManager.h"
#include "app/PlayBot.h"
#include "economy/VictoryPannel.h"
#include "managers/GameFlowFixture.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "skins/CollectSkinPanel.h"
#include "skins/SkinDataManager.h"
#include "support/SignedInToday.h"

namespace flowtest {
namespace {

class PlayBotEndScreensTest : public GameFlowTest {
protected:
    /// The game scene from saved level 5 (levels 5 and 6 hold no coin bag) with the classic
    /// victory screen in use.
    void Start(int progress) {
        SaveKeys::Level.Write(5);
        SaveKeys::isGold.Write(true);
        SaveKeys::isGetFirstNetSKin.Write(true);
        SaveKeys::nowGatherSpiderSkinProgress.Write(progress);
        testsupport::SignedInToday();
        InstantiateScene("Scenes/Game");
        VideoManager::KelInstance()->isUseNewVictoryPanel = false;
    }
    /// Runs the bot to its end, counting the showings of both screens.
    void Play(silk::PlayBot& bot) {
        bool classicUp = false;
        bool collectUp = false;
        for (int f = 0; f < 60 * 240 && !bot.IsFinished(); ++f) {
            engine::Input::BeginFrame();
            bot.Update(1.0f / 60);
            Step();
            const bool c = VictoryPannel::Panel() && VictoryPannel::Panel()->isShowIng;
            const bool s = CollectSkinPanel::Panel() && CollectSkinPanel::Panel()->isShowIng;
            classicShown += c && !classicUp;
            collectShown += s && !collectUp;
            classicUp = c;
            collectUp = s;
        }
    }
    /// The award ("N coins") and the "N paid" of each of the bot's lines, in order.
    std::vector<std::pair<int, int>> AwardAndPaid() const {
        std::vector<std::pair<int, int>> lines;
        const std::string text = out_.str();
        const std::regex line(R"((\d+) coins, (-?\d+) paid)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
             it != std::sregex_iterator(); ++it) {
            lines.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
        }
        return lines;
    }

    int classicShown = 0;
    int collectShown = 0;
    std::ostringstream out_;
};

TEST_F(PlayBotEndScreensTest, PlaysTheClassicScreenAndTheCollectionScreenByTurns) {
    Start(30);
    silk::PlayBot bot(scene, 2, out_);
    Play(bot);
    ASSERT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out_.str();
    EXPECT_EQ(classicShown, 2);
    EXPECT_EQ(collectShown, 2);
    // The first showing boosts (30 + 10 + 10), the second goes on (+ 10).
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 60);
    // No coin bag in these levels: what a level pays is its award, three times by video.
    const auto lines = AwardAndPaid();
    ASSERT_EQ(lines.size(), 2u) << out_.str();
    EXPECT_GT(lines[0].first, 0);
    EXPECT_EQ(lines[0].second, 3 * lines[0].first) << out_.str();
    EXPECT_EQ(lines[1].second, lines[1].first) << out_.str();
    EXPECT_EQ(lines[0].second + lines[1].second, SaveKeys::CoinNumber.Read());
}

TEST_F(PlayBotEndScreensTest, TakesACompletedSkinByVideo) {
    Start(90);
    const SpiderSkinName skin =
        SkinDataManager::KelInstance()->GetOneNoHaveSpiderSkinName(1, GetMethod::PassLevel);
    ASSERT_NE(skin, SpiderSkinName::Normal_normal);
    silk::PlayBot bot(scene, 1, out_);
    Play(bot);
    ASSERT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out_.str();
    EXPECT_EQ(collectShown, 1);
    EXPECT_TRUE(SkinDataManager::KelInstance()->FindSpiderSkin(skin)->isGet);
    EXPECT_EQ(SaveManager::KelInstance()->spiderSkinName, skin);
    EXPECT_EQ(SaveKeys::nowGatherSpiderSkinProgress.Read(), 0);
}

}  // namespace
}  // namespace flowtest
