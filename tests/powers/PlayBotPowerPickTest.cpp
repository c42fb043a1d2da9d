// The play bot on the super-power choice, in the real binary from a fresh save: it takes a
// different card on each offer (free on levels 3 and 6, by a video watched to the end on level
// 9), plays the level with that power and names it in the level's line.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace {

TEST(PlayBotPowerPick, EachOfferTakesTheNextCardAndTheLineNamesThePower) {
    testsupport::TempDir data("silk-bot-powers");
    const testsupport::AppRun run =
        testsupport::RunApp("--headless --bot --levels 9 --bot-lose 0 --language en --data-dir '" +
                            data.Path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("bot: 9 levels played, 9 won, 0 lost"), std::string::npos)
        << run.output;

    // Cards in the pictures' order: Venom, ElasticWeb, HeadShot.
    const char* const powers[] = {"", "", "Venom", "", "", "ElasticWeb", "", "", "HeadShot"};
    for (int level = 1; level <= 9; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string power = powers[level - 1];
        const std::regex line("level " + std::to_string(level) +
                              ": won in [^\n]* coins, -?[0-9]+ paid" +
                              (power.empty() ? "" : ", power " + power) + "\n");
        EXPECT_TRUE(std::regex_search(run.output, line)) << run.output;
    }

    // Only level 9's pick was paid for by a video, named after its card.
    std::vector<std::string> placements;
    std::ifstream events(data.Path() / "ad_events.jsonl");
    for (std::string l; std::getline(events, l);) {
        const nlohmann::json e = nlohmann::json::parse(l);
        if (e["kind"] == "rewarded" && e["event"] == "paid") {
            const std::string placement = e["placement"];
            if (placement.rfind("SuperPower_", 0) == 0) placements.push_back(placement);
        }
    }
    EXPECT_EQ(placements, std::vector<std::string>{"SuperPower_Head Shot"});
}

}  // namespace
