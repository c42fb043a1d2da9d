// The play bot: its command line, a real headless run of level 1, and in the game scene the
// way it moves from level to level (next after a win, the same level after a loss) and gives
// up on a level that does not move on.
#include "app/PlayBot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "economy/FailPannel.h"
#include "economy/GoldManager.h"
#include "economy/NewVictoryPanel.h"
#include "enemies/CombatPostion.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPool.h"
#include "managers/ObjectPoolManager.h"
#include "persistence/SaveKeys.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerControl.h"
#include "support/AppProcess.h"
#include "support/SignedInToday.h"
#include "support/TempDir.h"
#include "ui/UIManager.h"

namespace silk {
namespace {

TEST(PlayBotCommandLine, LevelsIsAPositiveCountThatNeedsTheBot) {
    struct Case {
        std::vector<std::string_view> args;
        const char* error;  // null: accepted
        int levels;
        std::optional<int> frameLimit;
    };
    const Case cases[] = {
        {{"--headless", "--bot"}, nullptr, 1, std::nullopt},
        {{"--headless", "--bot", "--levels", "6"}, nullptr, 6, std::nullopt},
        {{"--levels=2", "--bot"}, nullptr, 2, std::nullopt},
        // The frame limit still holds when given; headless alone keeps its default.
        {{"--bot", "--headless", "--frames", "90"}, nullptr, 1, 90},
        {{"--headless"}, nullptr, 1, CommandLine::kDefaultHeadlessFrames},
        {{"--headless", "--levels", "3"}, "--levels needs --bot", 0, std::nullopt},
        {{"--bot", "--levels", "0"}, "--levels needs a whole number > 0, got '0'", 0, {}},
        {{"--bot", "--levels=-2"}, "--levels needs a whole number > 0, got '-2'", 0, {}},
        {{"--bot", "--levels", "two"}, "--levels needs a whole number > 0, got 'two'", 0, {}},
        {{"--bot", "--levels"}, "--levels needs a value", 0, {}},
        {{"--bot", "--levels", "1", "--levels=2"}, "--levels given more than once", 0, {}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (std::string_view a : c.args) line += std::string(a) + " ";
        std::string error;
        const std::optional<CommandLineOptions> got = CommandLine::Parse(c.args, &error);
        if (c.error) {
            EXPECT_FALSE(got) << line;
            EXPECT_EQ(error, c.error) << line;
            continue;
        }
        ASSERT_TRUE(got) << line << ": " << error;
        EXPECT_EQ(got->BotLevels(), c.levels) << line;
        EXPECT_EQ(got->FrameLimit(), c.frameLimit) << line;
    }
}

TEST(PlayBotCommandLine, BotLoseIsALevelCountFromZeroThatNeedsTheBot) {
    const struct {
        std::vector<std::string_view> args;
        const char* error;  // null: accepted
        int loseLevel;
    } cases[] = {
        {{"--bot"}, nullptr, CommandLine::kDefaultBotLose},
        {{"--bot", "--bot-lose", "0"}, nullptr, 0},
        {{"--bot", "--bot-lose=3"}, nullptr, 3},
        {{"--bot-lose", "2"}, "--bot-lose needs --bot", 0},
        {{"--bot", "--bot-lose", "-1"}, "--bot-lose needs a whole number >= 0, got '-1'", 0},
        {{"--bot", "--bot-lose", "five"}, "--bot-lose needs a whole number >= 0, got 'five'", 0},
    };
    for (const auto& c : cases) {
        std::string line;
        for (std::string_view a : c.args) line += std::string(a) + " ";
        std::string error;
        const std::optional<CommandLineOptions> got = CommandLine::Parse(c.args, &error);
        if (c.error) {
            EXPECT_FALSE(got) << line;
            EXPECT_EQ(error, c.error) << line;
            continue;
        }
        ASSERT_TRUE(got) << line << ": " << error;
        EXPECT_EQ(got->BotLose(), c.loseLevel) << line;
    }
    EXPECT_NE(CommandLine::Usage().find("--bot-lose N"), std::string::npos);
}

// A longer run loses its fifth level once on purpose: the fail screen opens (the publisher
// hears of the failure), its "Try again" brings the level back, and the run ends clean.
TEST(PlayBotRun, ALongRunGoesThroughTheFailScreenOnceAndEndsClean) {
    testsupport::TempDir data("silk-bot-lose");
    const testsupport::AppRun run = testsupport::RunApp("--headless --bot --levels 7 --data-dir '" +
                                                        data.Path().string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const size_t lost = run.output.find("level 5: lost in ");
    ASSERT_NE(lost, std::string::npos) << run.output;
    const std::string lostLine = run.output.substr(lost, run.output.find('\n', lost) - lost);
    EXPECT_TRUE(lostLine.ends_with(", on purpose")) << lostLine;
    EXPECT_NE(run.output.find("level 5: won in "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bot: 7 levels played, 6 won, 1 lost"), std::string::npos)
        << run.output;
    std::ifstream notices(data.Path() / "publisher_events.jsonl");
    std::vector<std::string> failed;
    for (std::string line; std::getline(notices, line);) {
        const nlohmann::json notice = nlohmann::json::parse(line);
        if (notice["event"] == "level_failed") failed.push_back(notice["level"].dump());
    }
    EXPECT_EQ(failed, std::vector<std::string>{"5"});
}

// The real binary, headless, on a fresh save: level 1 is won by tapping, every enemy it
// defeats pays 20 coins into the saved balance, and the totals follow; alike at the phones'
// frame rates.
TEST(PlayBotRun, WinsLevelOneAndPaysTwentyCoinsAnEnemyAtEveryFrameRate) {
    for (const char* fps : {"", " --fps 30", " --fps 120"}) {
        SCOPED_TRACE(*fps ? fps : "default fps");
        testsupport::TempDir data("silk-bot");
        const testsupport::AppRun run =
            testsupport::RunApp("--headless --bot --data-dir '" + data.Path().string() + "'" + fps);
        ASSERT_EQ(run.exitCode, 0) << run.output;

        const std::regex line(
            R"(level 1: won in (\d+\.\d) s, (\d+) enem(y|ies) defeated, (\d+) coins, (\d+) paid)");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, line)) << run.output;
        const int defeated = std::stoi(m[2]);
        EXPECT_GT(defeated, 0) << "a won level 1 has had its fights\n" << run.output;
        EXPECT_EQ(std::stoi(m[4]), 20 * defeated) << run.output;
        // What the line says was paid is the saved balance.
        engine::DataDirectory::SetOverride(data.Path());
        engine::Prefs::Close();
        EXPECT_EQ(engine::Prefs::GetInt("CoinNumber", 0), std::stoi(m[5])) << run.output;
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        EXPECT_GT(std::stod(m[1]), 1.0) << run.output;
        EXPECT_NE(run.output.find("bot: 1 level played, 1 won, 0 lost"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("frames a second"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\nlevel 2:"), std::string::npos) << "one level only\n"
                                                                    << run.output;
    }
}

// A scene that never starts a level cannot be played: after two minutes of frame time the bot
// gives up and the run fails, rather than running for ever. Two minutes are seconds, not a
// count of frames.
TEST(PlayBotRun, ASceneWithoutALevelStallsAfterTwoMinutesAtEveryFrameRateAndExitsWithThree) {
    const struct {
        const char* fps;
        const char* frames;
    } cases[] = {{"", "ran 7200 frames"},
                 {" --fps 30", "ran 3600 frames"},
                 {" --fps 120", "ran 14400 frames"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.fps ? c.fps : "default fps");
        const testsupport::AppRun run =
            testsupport::RunApp(std::string("--headless --bot --scene Demo/DemoScene") + c.fps);
        EXPECT_EQ(run.exitCode, PlayBot::kExitStalled) << run.output;
        EXPECT_NE(run.output.find("no level: stalled after 120.0 s"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(c.frames), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace silk

namespace flowtest {
namespace {

// The bot in the shipped game scene, fed frame by frame as the app feeds it.
class PlayBotTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
    }
    // Frames as the app runs them with the bot: input frame, the bot's finger, the tick.
    // Stops early when the bot is done; returns the frames run.
    int Run(silk::PlayBot& bot, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (bot.IsFinished()) return i;
            engine::Input::BeginFrame();
            bot.Update(1.0f / 60);
            Step();
        }
        return frames;
    }
    template <class F>
    bool RunUntil(silk::PlayBot& bot, F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) Run(bot, 1);
        return done();
    }
    PlayerControl* heroine() {
        LevelBehaviour* level = levels().currentLevel.Get();
        engine::Transform* t = level ? level->transform().Find("Player") : nullptr;
        return t ? t->gameObject().GetComponent<PlayerControl>() : nullptr;
    }

    /// The game scene again, with a stand-in for the celebration (added before the overlay
    /// registers its panels); the test hands over from it to the victory screen.
    /// The game scene as it ships, its celebration handing over to the victory screen, from
    /// level 5 on: levels 5 and 6 hold keys but no coin bag, so what a level pays is its award.
    void GameSceneWithACelebration() {
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        SaveKeys::Level.Write(5);
        // What a level pays is then its award alone.
        testsupport::SignedInToday();
        InstantiateScene("Scenes/Game");
        ASSERT_NE(UIManager::FindPanel("ConfettiPannel"), nullptr);
        ASSERT_NE(UIManager::FindPanel("NewVictoryPanel"), nullptr);
    }
    /// Runs the bot; returns how often the victory screen came up.
    std::size_t RunThroughTheVictoryScreen(silk::PlayBot& bot, int frames) {
        std::size_t shown = 0;
        bool wasUp = false;
        for (int f = 0; f < frames && !bot.IsFinished(); ++f) {
            Run(bot, 1);
            NewVictoryPanel* panel = NewVictoryPanel::Panel();
            const bool up = panel && panel->isShowIng;
            if (up && !wasUp) ++shown;
            wasUp = up;
        }
        return shown;
    }

    std::ostringstream out_;
};

// With the skill button ready (a full charge on a level that shows it) the bot taps it, and
// the heroine's volley spends the charge.
TEST_F(PlayBotTest, PressesTheSkillButtonOnceTheChargeIsFull) {
    for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
    scene.Clear();
    SaveKeys::Level.Write(4);
    SaveKeys::FirstSkill.Write(true);
    SaveKeys::SkillProgress.Write(10);
    testsupport::SignedInToday();
    InstantiateScene("Scenes/Game");
    silk::PlayBot bot(scene, 1, out_);
    ASSERT_TRUE(RunUntil(
        bot, [&] { return heroine() && !heroine()->first; }, 300));
    ASSERT_EQ(game().skillProgress(), game().skillNeed);
    ASSERT_TRUE(RunUntil(
        bot, [&] { return game().skillProgress() < game().skillNeed; }, 120))
        << "the bot never pressed the ready skill button";
    EXPECT_EQ(game().skillProgress(), 0) << "spent by the volley";
}

// The first two levels teach through the hint: the heroine fires only once a hint has shown
// (it opens her fire gate), the bot taps where it points, and both levels are won.
TEST_F(PlayBotTest, WinsTheTwoTutorialLevelsThroughTheirHints) {
    silk::PlayBot bot(scene, 2, out_);
    UIPanel* hint = UIManager::FindPanel("HintPannel");
    ASSERT_NE(hint, nullptr);
    struct Seen {
        bool hint = false;
        bool shotBeforeHint = false;
    } seen[3];
    // A level is followed from the frame its root is built (the level number is raised at the
    // win, while the won level's webs are still out).
    const LevelBehaviour* root = nullptr;
    int level = 0;
    for (int f = 0; f < 60 * 120 && !bot.IsFinished(); ++f) {
        Run(bot, 1);
        if (levels().currentLevel.Get() != root) {
            root = levels().currentLevel.Get();
            level = levels().levelNumber();
        }
        if (level < 1 || level > 2 || game().GetGameOver()) continue;
        if (hint->isShowIng) seen[level].hint = true;
        ObjectPool* webs =
            ObjectPoolManager::KelInstance()->objectPoolDic[ObjectPoolName::Silk].Get();
        if (webs && !webs->spawnPoolList.empty() && !seen[level].hint) {
            seen[level].shotBeforeHint = true;
        }
    }
    EXPECT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0);
    EXPECT_NE(out_.str().find("level 1: won in "), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("level 2: won in "), std::string::npos) << out_.str();
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_TRUE(seen[level].hint);
        EXPECT_FALSE(seen[level].shotBeforeHint) << "the hint opens the fire gate";
    }
}

// On the victory screen the bot takes the video (the multiplied award) one win and the lower
// button the next, and each line says what the level paid: together, the saved balance.
TEST_F(PlayBotTest, OnTheVictoryScreenItAlternatesTheVideoAndThePlainAwardAndReportsThePayout) {
    GoldManager::KelInstance()->SetIsGoldOpen(true);  // videos pay at once
    GameSceneWithACelebration();

    silk::PlayBot bot(scene, 2, out_);
    const std::size_t handedOver = RunThroughTheVictoryScreen(bot, 60 * 150);
    ASSERT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0) << out_.str();
    EXPECT_EQ(handedOver, 2u);

    const std::regex line(
        R"(level (\d+): won in [\d.]+ s, \d+ enem(?:y|ies) defeated, (\d+) coins, (\d+) paid)");
    std::vector<std::pair<int, int>> awardAndPaid;
    const std::string out = out_.str();
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it) {
        awardAndPaid.emplace_back(std::stoi((*it)[2]), std::stoi((*it)[3]));
    }
    ASSERT_EQ(awardAndPaid.size(), 2u) << out;
    const auto [award1, paid1] = awardAndPaid[0];
    EXPECT_GT(award1, 0);
    EXPECT_EQ(paid1 % award1, 0) << out;
    EXPECT_GE(paid1 / award1, 2) << "the video multiplies: " << out;
    EXPECT_LE(paid1 / award1, 5) << out;
    const auto [award2, paid2] = awardAndPaid[1];
    EXPECT_EQ(paid2, award2) << "the plain award: " << out;
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), paid1 + paid2);
}

// A victory screen that never lets the bot go on (no button ever takes a tap) is a stall.
TEST_F(PlayBotTest, AVictoryScreenThatNeverLetsGoIsAStall) {
    GameSceneWithACelebration();
    NewVictoryPanel* panel = NewVictoryPanel::Panel();
    ASSERT_NE(panel, nullptr);
    // Its buttons are gone: nothing on the screen takes a tap.
    for (const char* path : {"Down/VideoNext", "Down/Next"}) {
        engine::Transform* button = panel->transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->gameObject().SetActive(false);
    }
    silk::PlayBot bot(scene, 2, out_);
    EXPECT_EQ(RunThroughTheVictoryScreen(bot, 60 * 200), 1u);
    ASSERT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), silk::PlayBot::kExitStalled);
    EXPECT_NE(out_.str().find("level 5: stalled after "), std::string::npos) << out_.str();
    EXPECT_EQ(bot.LevelsPlayed(), 1);
}

// A loss is retried on the same level, by the fail screen's "Try again" once it takes taps; a
// win goes on to the next.
TEST_F(PlayBotTest, RetriesALostLevelAndGoesOnAfterAWin) {
    silk::PlayBot bot(scene, 2, out_);
    Run(bot, 2);
    ASSERT_NE(heroine(), nullptr);
    ASSERT_TRUE(levels().currentLevel);
    const std::string firstName = currentLevelName();
    // She is struck down before the first fight is over.
    heroine()->CombatList.at(0)->enemyNumber += 1;
    Run(bot, 60);
    EventManager::Broadcast<int>(EventID::PlayerReduceHp, 2);
    ASSERT_TRUE(game().fail());

    Run(bot, 60);  // 1 s: still waiting on the lost level
    EXPECT_EQ(out_.str(), "");
    // 2 s of game time, stretched by the slow motion of her fall.
    // The line comes once the retry has started.
    ASSERT_TRUE(RunUntil(
        bot, [&] { return bot.LevelsPlayed() == 1; }, 300));
    auto* failScreen = dynamic_cast<FailPannel*>(UIManager::FindPanel("FailPannel"));
    ASSERT_NE(failScreen, nullptr);
    ASSERT_TRUE(failScreen->isShowIng);
    engine::Button* tryAgain = failScreen->TryAgainButtonBtn();
    ASSERT_NE(tryAgain, nullptr);
    // The bot waits for the button to grow in, and then taps it.
    bool pressedEarly = false;
    ASSERT_TRUE(RunUntil(
        bot,
        [&] {
            if (game().GetGameOver() && tryAgain->transform().localScale().x < 1) {
                pressedEarly = pressedEarly || !failScreen->isShowIng;
            }
            return !game().GetGameOver();
        },
        300));
    EXPECT_FALSE(pressedEarly);
    EXPECT_FALSE(failScreen->isShowIng) << "closed by its own button";
    ASSERT_TRUE(RunUntil(
        bot, [&] { return out_.str().find("level 1: lost in ") != std::string::npos; }, 300))
        << out_.str();
    EXPECT_EQ(bot.LevelsPlayed(), 1);
    EXPECT_EQ(currentLevelName(), firstName) << "the same level again";
    EXPECT_FALSE(game().GetGameOver());
    EXPECT_EQ(levels().levelNumber(), 1);

    Run(bot, 60 * 100);
    EXPECT_TRUE(bot.IsFinished()) << out_.str();
    EXPECT_EQ(bot.ExitCode(), 0);
    EXPECT_NE(out_.str().find("\nlevel 1: won in "), std::string::npos) << out_.str();
    EXPECT_EQ(levels().levelNumber(), 2) << "the win raised the level";
}

// A fail screen without its button (broken content) holds nothing back: the bot asks for the
// level again by itself.
TEST_F(GameFlowTest, TheBotRetriesPastAFailScreenWithoutItsButton) {
    BuildScene({AddLevel("a", "Meadow_1")});
    std::ostringstream out;
    silk::PlayBot bot(scene, 2, out);
    Frames(1);
    const LevelBehaviour* lost = levels().currentLevel.Get();
    game().SetGameOver(true, false);
    for (int i = 0; i < 60 * 4 && levels().currentLevel.Get() == lost; ++i) {
        engine::Input::BeginFrame();
        bot.Update(1.0f / 60);
        Step();
    }
    // The line comes once the retry has started.
    engine::Input::BeginFrame();
    bot.Update(1.0f / 60);
    Step();
    EXPECT_EQ(ShowsOf("FailPannel").size(), 1u);
    EXPECT_NE(out.str().find("level 1: lost in "), std::string::npos) << out.str();
    EXPECT_NE(levels().currentLevel.Get(), lost) << "the level was built again";
    EXPECT_FALSE(game().GetGameOver());
}

// Told to lose the first level it plays, the bot does not fire on its first try (she is
// beaten), and the retry is played to a win. On a tutorial level it still follows the hints,
// which hold the enemies back until they are followed. (Level 5 opens on a fight with no
// first-use hint: a prop's hint, once followed, sets the prop off among the enemies.)
TEST_F(PlayBotTest, LosesTheChosenLevelOnItsFirstTryOnly) {
    for (const int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        out_.str("");
        SaveKeys::Level.Write(level);
        InstantiateScene("Scenes/Game");
        silk::PlayBot bot(scene, 2, out_, 1);
        Run(bot, 60 * 120);
        EXPECT_TRUE(bot.IsFinished()) << out_.str();
        EXPECT_EQ(bot.ExitCode(), 0);
        const std::string lines = out_.str();
        const std::string name = "level " + std::to_string(level);
        EXPECT_EQ(lines.find(name + ": lost in "), 0u) << lines;
        EXPECT_NE(lines.find("\n" + name + ": won in "), std::string::npos) << lines;
    }
}

TEST_F(PlayBotTest, ALevelThatDoesNotMoveOnForTwoMinutesIsReportedAsStalled) {
    silk::PlayBot bot(scene, 3, out_);
    Run(bot, 2);
    ASSERT_NE(heroine(), nullptr);
    // The first fight waits for enemies that never come.
    heroine()->CombatList.at(0)->enemyNumber += 5;
    const int frames = Run(bot, 60 * 130);
    EXPECT_TRUE(bot.IsFinished());
    EXPECT_EQ(bot.ExitCode(), silk::PlayBot::kExitStalled);
    EXPECT_GT(frames, 60 * 120) << "two minutes without progress, not less";
    EXPECT_NE(out_.str().find("level 1: stalled after "), std::string::npos) << out_.str();
    EXPECT_EQ(bot.LevelsPlayed(), 1);
    bot.Finish();
    EXPECT_NE(out_.str().find("bot: 1 level played, 0 won, 0 lost, 1 stalled"), std::string::npos)
        << out_.str();
}

// Level 1 with its grass picture replaced by bytes that are no picture, from a content root
// placed before the shipped one: the ground is drawn with the stand-in checker, every piece of
// scenery is built, the miss is logged once, and the bot still wins the level.
class PlayBotBrokenContentTest : public PlayBotTest {
protected:
    void SetUp() override {
        shippedRoot_ = engine::Resources::Root();
        std::filesystem::create_directories(shadow_ / "Levels/Textures");
        std::ofstream(shadow_ / "Levels/Textures/Grass.png", std::ios::binary)
            << "\x89PNG but not a picture at all";
        engine::Resources::SetRoot(shadow_.Path());
        engine::Resources::AddSearchRoot(shippedRoot_);
        log_.emplace();
        PlayBotTest::SetUp();
    }
    void TearDown() override {
        PlayBotTest::TearDown();
        log_.reset();
        engine::Resources::RemoveSearchRoot(shippedRoot_);
        engine::Resources::SetRoot(shippedRoot_);
    }

    testsupport::TempDir shadow_{"silk-shadow-content"};
    std::filesystem::path shippedRoot_;
    std::optional<engine::LogCapture> log_;
};

TEST_F(PlayBotBrokenContentTest, ALevelWithAnUndecodableTextureIsBuiltWholeAndWon) {
    silk::PlayBot bot(scene, 1, out_);
    Run(bot, 2);
    LevelBehaviour* level = levels().currentLevel.Get();
    ASSERT_TRUE(level);
    // The pieces as written in the shipped file (the loaded template lacks what was dropped).
    std::ifstream file(shippedRoot_ / "Levels/Meadow_1.json");
    const nlohmann::json authored = nlohmann::json::parse(file);
    int pieces = 0;
    for (const nlohmann::json& node : authored["children"]) {
        if (node["name"] != "Scenery") continue;
        for (const nlohmann::json& piece : node["children"]) {
            const std::string path = "Scenery/" + piece["name"].get<std::string>();
            EXPECT_TRUE(level->transform().Find(path)) << path << " was left out";
            ++pieces;
        }
    }
    EXPECT_GT(pieces, 0);
    engine::Transform* field = level->transform().Find("Scenery/Field");
    ASSERT_TRUE(field);
    const auto* renderer = field->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    const std::shared_ptr<const engine::Texture> grass = renderer->sharedMaterial()->mainTexture();
    ASSERT_TRUE(grass);
    EXPECT_EQ(grass->GetPixel(0, 0), engine::Color(1, 0, 1, 1)) << "the magenta checker";

    // The line comes once the level's end screens are over.
    ASSERT_TRUE(RunUntil(
        bot, [&] { return bot.IsFinished(); }, 60 * 100))
        << out_.str();
    EXPECT_EQ(bot.LevelsPlayed(), 1);
    EXPECT_NE(out_.str().find("level 1: won in "), std::string::npos) << out_.str();
    EXPECT_EQ(log_->Count("Levels/Textures/Grass"), 1);
}

}  // namespace
}  // namespace flowtest
