// The play bot in the skin shops of the shipped game scene: after the third win it opens the
// heroine shop through the in-game button and, with 2000 coins or more, buys a locked normal skin
// (the level's paid number goes down by the price, so the paid numbers still add up to the
// balance); after the sixth it looks into the web shop; both shops are closed as it plays on.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/PlayBot.h"
#include "app/PlayBotFlowFixture.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "skins/SkinDataManager.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

using PlayBotShopTest = PlayBotFlowTest;

TEST_F(PlayBotShopTest, BuysASkinAfterTheThirdWinLooksIntoTheWebShopAfterTheSixth) {
    constexpr int kStart = 5000;
    SaveKeys::isGold.Write(true);
    SaveKeys::CoinNumber.Write(kStart);
    InstantiateScene("Scenes/Game");
    std::ostringstream out;
    // Seven levels, none lost on purpose: six wins, then the seventh level after the web shop.
    silk::PlayBot bot(scene, 7, out, 0);
    Run(bot, 60 * 600);
    ASSERT_TRUE(bot.IsFinished()) << out.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out.str();
    EXPECT_EQ(bot.LevelsWon(), 7) << out.str();
    EXPECT_EQ(bot.ShopVisits(), 2);
    EXPECT_EQ(bot.SkinsBought(), 1);

    // The skin bought is owned and worn (a treasure box may have brought another meanwhile).
    const SpiderSkinName worn = SaveManager::KelInstance()->spiderSkinName;
    const auto bought = SkinDataManager::KelInstance()->FindSpiderSkin(worn);
    ASSERT_NE(bought, nullptr);
    EXPECT_NE(worn, SpiderSkinName::Normal_normal);
    EXPECT_TRUE(bought->isGet && bought->isUsing);
    EXPECT_EQ(bought->type, SkinType::Normal);

    // The paid numbers add up to the balance; the fourth level's holds the purchase.
    const std::regex line(R"(level (\d+): won [^\n]*, (-?\d+) paid)");
    int paid = 0;
    int fourth = 0;
    const std::string text = out.str();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it) {
        paid += std::stoi((*it)[2]);
        if ((*it)[1] == "4") fourth = std::stoi((*it)[2]);
    }
    EXPECT_EQ(kStart + paid, GameManager::KelInstance()->coinNum()) << text;
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), GameManager::KelInstance()->coinNum());
    EXPECT_LT(fourth, 0) << text;
    EXPECT_FALSE(UIManager::FindPanel("SpiderShopPanel")->isShowIng);
    EXPECT_FALSE(UIManager::FindPanel("NetShopPanel")->isShowIng);
}

}  // namespace
}  // namespace flowtest
