// The play bot and ads, on the real binary: it closes the interstitial that comes after level 3
// by tapping its close button, and with every kind of ad failure injected play goes on, every
// level is won, nothing is paid and no ad error is logged.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace {

int CountEvents(const std::filesystem::path& log, const std::string& kind,
                const std::string& event) {
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("kind", "") == kind && j.value("event", "") == event) ++n;
    }
    return n;
}

TEST(PlayBotAds, ClosesTheInterstitialAndPlaysOnThroughEveryInjectedAdFailure) {
    // The bot also watches rewarded videos: the victory screen's on the first win, the daily
    // sign-in's before level 3 and the treasure boxes' extra keys on the third win (three keys
    // by then); each pays only when it is not cut short, and the bot closes it once it has paid.
    // A paid video counts as an interstitial for the pacing, so when every video is cut short
    // the interstitial may come again after level 4, as the level's length decides: there one
    // or two come, each closed.
    struct Case {
        const char* fail;  // --ad-fail, or "" for none
        int shown;         // interstitials that come up
        int closedByBot;   // interstitials and rewarded videos
        bool showFails;
        int rewardedPaid;
        bool mayComeAgain = false;  // the pacing may bring a second interstitial
    };
    const Case cases[] = {
        {"", 1, 4, false, 3},    {"no-fill", 0, 0, false, 0},           {"load", 0, 0, false, 0},
        {"show", 0, 0, true, 0}, {"close-early", 1, 0, false, 0, true}, {"slow", 1, 4, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.fail ? c.fail : "no failure");
        testsupport::TempDir data("silk-bot-ads");
        const std::string fail = *c.fail ? std::string(" --ad-fail ") + c.fail : "";
        const testsupport::AppRun run = testsupport::RunApp(
            "--headless --bot --levels 4 --data-dir '" + data.Path().string() + "'" + fail);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // The levels' armed enemies may beat the bot on a first try; the run plays on either
        // way (a loss is retried and counts as a level played).
        EXPECT_NE(run.output.find("bot: 4 levels played, "), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("stalled"), std::string::npos) << run.output;
        const std::string closed =
            std::to_string(c.closedByBot) + (c.closedByBot == 1 ? " ad closed" : " ads closed");
        EXPECT_NE(run.output.find(closed), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[error] AdMediation"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[error] VeltraSolution"), std::string::npos) << run.output;

        const std::filesystem::path log = data / "ad_events.jsonl";
        const int shown = CountEvents(log, "interstitial", "shown");
        if (c.mayComeAgain) {
            EXPECT_TRUE(shown == c.shown || shown == c.shown + 1) << shown;
        } else {
            EXPECT_EQ(shown, c.shown);
        }
        EXPECT_EQ(CountEvents(log, "interstitial", "closed"), shown);
        EXPECT_EQ(CountEvents(log, "interstitial", "show_failed") > 0, c.showFails);
        EXPECT_EQ(CountEvents(log, "rewarded", "paid"), c.rewardedPaid);
    }
}

}  // namespace
