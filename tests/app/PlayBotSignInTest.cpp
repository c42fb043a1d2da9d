// The play bot and the daily sign-in, in the shipped game scene: before the first tap of a
// level it claims a day that is due (from level 3 on), counts the claimed coins into that
// level's line, and leaves the screen alone when no day is due.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/PlayBot.h"
#include "economy/GoldManager.h"
#include "economy/SignInPanel.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/WallClock.h"
#include "player/PlayerControl.h"

namespace flowtest {
namespace {

const engine::LocalDateTime kToday{2027, 6, 15, 10, 0, 0};

class PlayBotSignInTest : public GameFlowTest {
protected:
    void TearDown() override {
        GameFlowTest::TearDown();
        engine::WallClock::SetNow(std::nullopt);
    }
    void Start(int level, bool claimedToday) {
        engine::WallClock::SetNow(kToday);
        SaveKeys::Level.Write(level);
        if (claimedToday) {
            SaveKeys::SignInNum.Write("01");
            SaveKeys::LastDateTime.Write(kToday.ToInvariantText());
            SaveKeys::FirstDateTime.Write(kToday.ToInvariantText());
        }
        // Rewarded videos pay at once.
        GoldManager::KelInstance()->SetIsGoldOpen(true);
        InstantiateScene("Scenes/Game");
    }
    // Frames as the app runs them with the bot, until `done` or `limit` frames; whether the
    // sign-in screen came up meanwhile is noted.
    template <class F>
    bool RunUntil(silk::PlayBot& bot, F done, int limit) {
        for (int i = 0; i < limit && !done() && !bot.IsFinished(); ++i) {
            engine::Input::BeginFrame();
            bot.Update(1.0f / 60);
            Step();
            if (SignInPanel::Panel()->isShowIng) signInShown_ = true;
        }
        return done();
    }
    bool Started() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        PlayerControl* heroine = t ? t->gameObject().GetComponent<PlayerControl>() : nullptr;
        return heroine && !heroine->first;
    }

    bool signInShown_ = false;
    std::ostringstream out_;
};

TEST_F(PlayBotSignInTest, ClaimsADueDayBeforeTheFirstTapAndCountsItsCoinsIntoTheLevel) {
    Start(3, false);
    silk::PlayBot bot(scene, 1, out_, 0);
    const int before = game().coinNum();
    ASSERT_TRUE(RunUntil(
        bot, [&] { return Started(); }, 60 * 20))
        << out_.str();
    EXPECT_TRUE(signInShown_);
    EXPECT_EQ(SaveKeys::SignInNum.Read(), "01");
    EXPECT_EQ(game().coinNum(), before + 300) << "the first claim is by video: day 1 tripled";
    EXPECT_FALSE(SignInPanel::Panel()->isShowIng);

    RunUntil(
        bot, [] { return false; }, 60 * 90);
    ASSERT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out_.str();
    std::smatch paid;
    const std::string out = out_.str();
    ASSERT_TRUE(std::regex_search(out, paid, std::regex(R"(level 3: won .*, (\d+) paid)"))) << out;
    EXPECT_EQ(std::stoi(paid[1]), SaveKeys::CoinNumber.Read()) << out;
}

TEST_F(PlayBotSignInTest, LeavesTheScreenAloneWhenNoDayIsDue) {
    struct Case {
        const char* name;
        int level;
        bool claimedToday;
        const char* record;
    };
    for (const Case& c : {Case{"level 2", 2, false, "0"}, Case{"claimed today", 4, true, "01"}}) {
        SCOPED_TRACE(c.name);
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        TearDown();
        SetUp();
        signInShown_ = false;
        Start(c.level, c.claimedToday);
        silk::PlayBot bot(scene, 1, out_, 0);
        ASSERT_TRUE(RunUntil(
            bot, [&] { return Started(); }, 60 * 5))
            << out_.str();
        EXPECT_FALSE(signInShown_);
        EXPECT_EQ(SaveKeys::SignInNum.Read(), c.record);
    }
}

}  // namespace
}  // namespace flowtest
