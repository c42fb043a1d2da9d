// Level progression: the template choice that wraps round the list, the level number saved at a
// win and kept at a loss, the publisher notices and the pause until their continuation, the
// per-level rules (no gravity in "Spacecraft" levels, the super-power offer every third level)
// and the debug keys.
#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "economy/GoldManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/LevelOrder.h"
#include "persistence/SaveKeys.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "powers/SuperPower.h"
#include "support/ReadOnlyDirectory.h"
#include "ui/UIManager.h"

namespace {

// Remembers the name its object had when it woke.
class WakeNameProbe : public engine::Component {
public:
    // Static because the probes are created from template JSON, so a test holds no pointer to
    // them. The list outlives a scene, so a test that reads it clears it first.
    static inline std::vector<std::string> names;
    void Awake() override { names.push_back(name()); }
};

}  // namespace

// The templates written in the weightlessness test name this component in their JSON, so the type
// has to be registered under that name.
SILK_COMPONENT(WakeNameProbe);

namespace flowtest {
namespace {

using engine::KeyCode;
using NoticeList = std::vector<Notice>;

class LevelManagerTest : public GameFlowTest {
protected:
    // Three distinct levels; level n of a longer game plays Level((n - 1) % 3 + 1).
    void BuildThreeLevels() {
        // The three root names differ, so currentLevelName() tells which template was built. Saved
        // level 5 gives (5 - 1) % 3 + 1 = 2 and so runs "Harbor_1(Clone)"; level 7 gives 1 and
        // runs "Meadow_1(Clone)".
        BuildScene({AddLevel("A", "Meadow_1"), AddLevel("B", "Harbor_1"), AddLevel("C", "Hell_1")});
    }
};

// With 40 templates, level n uses number (n - 1) % 40 + 1. Level 80 gives 79 % 40 + 1 = 40, the
// last one, and 81 gives 1 again; 1000 gives 999 % 40 + 1 = 40. The multiples of 40 are the cases
// where an index taken as n % 40 would go wrong.
TEST_F(LevelManagerTest, LevelsWrapRoundTheTemplateListForEver) {
    std::vector<std::string> paths;
    for (int i = 1; i <= 40; ++i) {
        paths.push_back(AddLevel("L" + std::to_string(i), "Meadow_" + std::to_string(i)));
    }
    // The component is asked directly, with no level manager in between, so these checks concern
    // the choice of template and nothing is built from it.
    LevelOrder& order = *scene.CreateObject("Order")->AddComponent<LevelOrder>();
    order.levelObPathList = paths;
    const struct {
        int level;
        const char* path;
    } cases[] = {{1, "FlowLevels/L1"},    {2, "FlowLevels/L2"},   {40, "FlowLevels/L40"},
                 {41, "FlowLevels/L1"},   {80, "FlowLevels/L40"}, {81, "FlowLevels/L1"},
                 {1000, "FlowLevels/L40"}};
    for (const auto& c : cases) {
        auto level = order.GetLevelObj(c.level);
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(level->path(), c.path) << "level " << c.level;
    }

    engine::LogCapture log;
    EXPECT_FALSE(order.GetLevelObj(0)) << "level 0 has no template";
    EXPECT_TRUE(log.Contains("no template for level 0"));
    // An empty list is a case of its own, since there is no length to wrap by. Level 1, valid a
    // moment ago, now gives an empty result and a different message from the one for level 0.
    order.levelObPathList.clear();
    EXPECT_FALSE(order.GetLevelObj(1));
    EXPECT_TRUE(log.Contains("lists no level template"));
}

// Nothing is written to SaveKeys::Level beforehand, so the number 1 comes from the default for a
// missing key.
TEST_F(LevelManagerTest, AFreshInstallStartsAtLevelOneAndSendsTheStartNotice) {
    BuildThreeLevels();
    Frames(1);
    EXPECT_EQ(levels().levelNumber(), 1);
    EXPECT_EQ(currentLevelName(), "Meadow_1(Clone)");
    EXPECT_TRUE(levels().Playing);
    EXPECT_EQ(Notices(), (NoticeList{{"level_started", 1}}));
    // Built under the level parent with the template's own pose.
    LevelBehaviour* level = levels().currentLevel.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform().parent()->gameObject().name(), "LevelParent");
    EXPECT_FLOAT_EQ(level->transform().position().z, 100.0f);
    EXPECT_EQ(level->residueEnemyNum(), 2);
}

// The offer comes at multiples of three, and its argument turns true at nine: 3 and 6 show it with
// false, 9 and 12 with true. Levels 4 and 7 check that the level after an offer has none.
TEST_F(LevelManagerTest, EveryThirdLevelOffersSuperPowersWithTheBonusFromLevelNine) {
    const struct {
        int level;
        int shows;  // ChooseSuperPowerPanel shows at the level's start
        bool argument;
    } cases[] = {{1, 0, false}, {2, 0, false}, {3, 1, false}, {4, 0, false},
                 {6, 1, false}, {7, 0, false}, {9, 1, true},  {12, 1, true}};
    BuildThreeLevels();
    Frames(1);
    for (const auto& c : cases) {
        // Closed as a pick closes it: the recorder sees a show as the screen switching on.
        if (UIPanel* choice = UIManager::FindPanel("ChooseSuperPowerPanel")) choice->Hide();
        // Cleared after the Hide and before the level starts, so the events counted below belong
        // to this start alone.
        PanelEvents().clear();
        levels().SetLevelNumber(c.level);
        // -1 asks for the level of the current number, here the one set on the line above; a
        // positive argument names the level to build.
        levels().ShowLevel(-1);
        const std::vector<PanelEvent> shows = ShowsOf("ChooseSuperPowerPanel");
        ASSERT_EQ(static_cast<int>(shows.size()), c.shows) << "level " << c.level;
        // Without a show there is no shows[0] to read the argument from.
        if (c.shows == 0) continue;
        ASSERT_EQ(shows[0].args.size(), 1u);
        EXPECT_EQ(std::any_cast<bool>(shows[0].args[0]), c.argument) << "level " << c.level;
    }
}

// The theme must equal "Spacecraft" exactly and ends at the first underscore. "Spacecraft_Boss_2"
// therefore counts although it has a second underscore, while "SpacecraftHangar_1" does not, which
// a plain prefix test would let through.
TEST_F(LevelManagerTest, OnlyASpacecraftThemeBeforeTheFirstUnderscoreIsWeightless) {
    WakeNameProbe::names.clear();
    const struct {
        const char* root;
        bool weightless;
    } cases[] = {{"Spacecraft_3", true},
                 {"Spacecraft_Boss_2", true},
                 // The running copy reads "Spacecraft(Clone)": no theme word of its own.
                 {"Spacecraft", false},
                 {"Meadow_1", false},
                 {"SpacecraftHangar_1", false}};
    std::vector<std::string> paths;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = "S" + std::to_string(i);
        std::filesystem::create_directories(content_.Path() / "FlowLevels");
        // The templates are written by hand because they need the probe beside LevelBehaviour. The
        // root name is what differs between them, so the theme alone decides the result.
        std::ofstream(content_.Path() / "FlowLevels" / (file + ".json"))
            << R"({ "name": ")" << cases[i].root
            << R"(", "components": [{ "LevelBehaviour": {} }, { "WakeNameProbe": {} }] })";
        paths.push_back("FlowLevels/" + file);
    }
    BuildScene(paths);
    Frames(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Levels run in table order within one scene, so the step from "Spacecraft_Boss_2" to
        // "Spacecraft" also checks that a level start switches weightlessness off again, not just
        // on.
        levels().ShowLevel(static_cast<int>(i) + 1);
        const std::string running = std::string(cases[i].root) + "(Clone)";
        EXPECT_EQ(currentLevelName(), running);
        EXPECT_EQ(game().isWeightlessness, cases[i].weightless) << cases[i].root;
        // The copy must be renamed before its components wake; otherwise Awake would record the
        // name without "(Clone)". The last entry belongs to the level just built.
        EXPECT_EQ(WakeNameProbe::names.back(), running) << "components wake with the running name";
    }
}

// The same call is made twice with gold mode as the difference: first the power falls back to Null
// and the counter to 0, then HeadShot survives the start.
TEST_F(LevelManagerTest, ALevelStartClearsTheSuperPowerUnlessGoldModeIsOn) {
    BuildThreeLevels();
    Frames(1);
    game().SetSuperPower(SuperPower::Venom);
    game().SetI(4);
    levels().ShowLevel(-1);
    EXPECT_EQ(game().superPower(), SuperPower::Null);
    EXPECT_EQ(game().i(), 0);

    GoldManager::KelInstance()->SetIsGoldOpen(true);
    game().SetSuperPower(SuperPower::HeadShot);
    levels().ShowLevel(-1);
    EXPECT_EQ(game().superPower(), SuperPower::HeadShot);
}

TEST_F(LevelManagerTest, WinningLevelSevenSavesEightBeforeTheRewardAndAResumeBuildsEight) {
    // The saved number has to be in place before the scene is built, because the level manager
    // takes its starting level from it.
    SaveKeys::Level.Write(7);
    BuildThreeLevels();
    Frames(1);
    EXPECT_EQ(currentLevelName(), "Meadow_1(Clone)") << "level 7 plays the first of three";

    // The first argument ends the game and the second says it was won; a loss passes false there.
    game().SetGameOver(true, true);
    const std::vector<PanelEvent> confetti = ShowsOf("ConfettiPannel");
    ASSERT_EQ(confetti.size(), 1u);
    // The recorder notes the stored level at the moment the panel is shown, so 8 here proves the
    // save came before the celebration, which a read after the call could not.
    EXPECT_EQ(confetti[0].storedLevel, 8);
    EXPECT_FALSE(levels().Playing);

    // The app closes on that screen and opens again.
    scene.Clear();
    // Closing the store makes the second start read the level from the file instead of from an
    // open store. Level 8 then gives (8 - 1) % 3 + 1 = 2, the Harbor template.
    engine::Prefs::Close();
    BuildThreeLevels();
    Frames(1);
    EXPECT_EQ(levels().levelNumber(), 8);
    EXPECT_EQ(currentLevelName(), "Harbor_1(Clone)");
    EXPECT_EQ(Notices(),
              (NoticeList{{"level_started", 7}, {"level_completed", 7}, {"level_started", 8}}));
}

// The moment the completed notice is in the publisher's log, a second connection to the store
// file (what the next start would read after a kill) already holds the next level.
TEST_F(LevelManagerTest, TheNextLevelIsSavedBeforeTheCompletedNoticeGoesOut) {
    // A completion can arrive through the game state or by a direct call to the level manager.
    // Both must save first and send exactly one completed notice.
    const struct {
        const char* how;
        std::function<void(LevelManager&, GameManager&)> win;
    } ways[] = {
        {"a win", [](LevelManager&, GameManager& game) { game.SetGameOver(true, true); }},
        {"the level manager", [](LevelManager& levels, GameManager&) { levels.LevelCompleted(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Written again on the second pass, because the first one left 8 in the store.
        SaveKeys::Level.Write(7);
        BuildThreeLevels();
        Frames(1);
        std::vector<std::pair<std::string, int>> storedAtNotice;
        // The observer runs while the notice is being sent. It opens its own connection to the
        // file, since the game's own store could answer with a value not yet written; -1 would
        // mean that no level is stored.
        engine::PublisherSdk::SetNoticeObserver([&](std::string_view line) {
            if (line.find("level_completed") == std::string_view::npos) return;
            auto other = engine::KeyValueStore::Open(engine::Prefs::File());
            storedAtNotice.emplace_back(std::string(line), other->GetInt("Level", -1));
        });

        way.win(levels(), game());

        ASSERT_EQ(storedAtNotice.size(), 1u);
        EXPECT_EQ(storedAtNotice[0].second, 8) << storedAtNotice[0].first;
        EXPECT_EQ(Notices().back(), (Notice{"level_completed", 7}))
            << "the notice still names the level that was completed";
        // The observer holds storedAtNotice by reference, and that vector ends with this pass of
        // the loop, so the observer is removed first.
        engine::PublisherSdk::SetNoticeObserver({});
        scene.Clear();
        Frames(1);
    }
}

// A stored level the game cannot build (0 or below) or one at the top of the range is read as
// the nearest sound number, said once, and stored repaired; a win at the cap stays at the cap.
TEST_F(LevelManagerTest, AnOutOfRangeSavedLevelIsRepairedAndTheCapHoldsOnAWin) {
    const struct {
        int stored;
        int level;
        const char* running;
        int afterWin;
    } cases[] = {
        {0, 1, "Meadow_1(Clone)", 2},
        {-5, 1, "Meadow_1(Clone)", 2},
        {INT_MIN, 1, "Meadow_1(Clone)", 2},
        {INT_MAX, SaveKeys::LevelCap, "Hell_1(Clone)", SaveKeys::LevelCap},
        {SaveKeys::LevelCap, SaveKeys::LevelCap, "Hell_1(Clone)", SaveKeys::LevelCap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Set by its raw key, so the store holds exactly the number of the case when the game
        // starts.
        engine::Prefs::SetInt("Level", c.stored);
        engine::LogCapture log;
        BuildThreeLevels();
        Frames(1);
        EXPECT_EQ(levels().levelNumber(), c.level);
        EXPECT_EQ(engine::Prefs::GetInt("Level", -1), c.level) << "the repair is saved";
        // The cap runs the third template, so these rows rely on LevelCap being a multiple of
        // three; another cap would need another running name here.
        EXPECT_EQ(currentLevelName(), c.running);
        // A repair is logged once with the key in quotes. The row stored exactly at the cap needs
        // no repair and must stay silent.
        EXPECT_EQ(log.Count("\"Level\""), c.stored == c.level ? 0 : 1);
        EXPECT_FALSE(log.Contains("no template"));

        game().SetGameOver(true, true);
        // A win adds one but stops at the cap: 0 is repaired to 1 and becomes 2, while INT_MAX is
        // repaired to the cap and stays there.
        EXPECT_EQ(levels().levelNumber(), c.afterWin);
        EXPECT_EQ(engine::Prefs::GetInt("Level", -1), c.afterWin);
        EXPECT_EQ(Notices().back(), (Notice{"level_completed", c.level}));
        scene.Clear();
        Frames(1);
    }
}

// A data directory that cannot be written: the game starts at the saved level, not at level 1,
// and the level won meanwhile reaches the file once it can be written.
TEST_F(LevelManagerTest, AReadOnlyDataDirectoryStartsAtTheSavedLevelAndKeepsTheWin) {
    SaveKeys::Level.Write(5);
    // Closed while the directory is still writable, so level 5 is in the file and the store has to
    // be opened afresh under the restriction.
    engine::Prefs::Close();
    {
        testsupport::ReadOnlyDirectory readOnly(data_.Path());
        BuildThreeLevels();
        Frames(1);
        EXPECT_EQ(levels().levelNumber(), 5);
        EXPECT_EQ(currentLevelName(), "Harbor_1(Clone)");
        game().SetGameOver(true, true);
        EXPECT_EQ(levels().levelNumber(), 6);
        // The win counts in memory at once, while its write waits in the store.
        EXPECT_TRUE(engine::Prefs::Store().HasPendingWrites());
    }
    // The block above has ended, and with it the read-only guard, so the waiting write can now
    // succeed. The next line opens the file separately to prove that the 6 is there and not merely
    // in memory.
    EXPECT_TRUE(engine::Prefs::RetryPendingWrites());
    EXPECT_EQ(engine::KeyValueStore::Open(engine::Prefs::File())->GetInt("Level", -1), 6);
    EXPECT_EQ(Notices().back(), (Notice{"level_completed", 5}));
}

TEST_F(LevelManagerTest, ARetryAfterALossKeepsTheNumberAndSendsANewStartNotice) {
    SaveKeys::Level.Write(5);
    BuildThreeLevels();
    Frames(1);
    game().SetGameOver(true, false);
    Frames(61);  // the fail screen comes after a second and sends the failed notice
    ASSERT_EQ(ShowsOf("FailPannel").size(), 1u);
    Frames(1);
    // This call builds the level of the current number without raising it. The raise belongs to a
    // completion, so after a loss the same level 5 comes back.
    levels().ShowLevelAndAds();  // its retry button
    EXPECT_EQ(levels().levelNumber(), 5);
    EXPECT_EQ(SaveKeys::Level.Read(), 5);
    EXPECT_EQ(currentLevelName(), "Harbor_1(Clone)");
    EXPECT_TRUE(levels().Playing);
    EXPECT_FALSE(game().GetGameOver()) << "the new level re-armed the game state";
    EXPECT_EQ(Notices(),
              (NoticeList{{"level_started", 5}, {"level_failed", 5}, {"level_started", 5}}));
}

TEST_F(LevelManagerTest, PlayStaysPausedUntilTheSdkContinuesAfterACompletionOrFailure) {
    engine::PublisherSdk::Settings slow;
    // Half a second is about 30 frames at 60 per second. The checks fall at frame 1, at frame 26
    // (0.43 s) and at frame 36 (0.6 s), clear of the limit on both sides.
    slow.continuationDelaySeconds = 0.5;
    engine::PublisherSdk::Configure(slow);
    BuildThreeLevels();
    Frames(1);

    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "completed" : "failed");
        if (win) {
            levels().LevelCompleted();
        } else {
            levels().LevelFailed();
        }
        Frames(1);
        // With the time scale at 0 scaled time stands still, so the wait must run on real time or
        // play would never resume.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(engine::EventSystem::inputEnabled());
        Frames(25);  // 26 / 60 s of real time: still waiting
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(engine::EventSystem::inputEnabled());
        Frames(10);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(engine::EventSystem::inputEnabled());
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    }
    // The failure names level 2 because the completion before it had already raised the number,
    // although no level was started in between.
    EXPECT_EQ(Notices(),
              (NoticeList{{"level_started", 1}, {"level_completed", 1}, {"level_failed", 2}}));
}

TEST_F(LevelManagerTest, TheLevelNumberListenersHearEveryChangeAsText) {
    BuildThreeLevels();
    Frames(1);
    std::vector<std::string> heard;
    engine::SceneObject* listener = scene.CreateObject("Listener");
    // Registering reports the current number straight away, which is why "1" is heard before
    // anything changes. The callback is tied to the listener object.
    levels().OnLevelNumberAltered(
        CallBack<std::string>(*listener, [&](std::string n) { heard.push_back(n); }));
    levels().LevelCompleted();
    levels().SetLevelNumber(12);
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "12"}));
    // SetLevelNumber stores the number as well as announcing it.
    EXPECT_EQ(SaveKeys::Level.Read(), 12);
}

// N completes the level and builds the next, M wins but leaves the old level standing, R rebuilds
// the same number and L goes back one. L at level 1 stays at 1 and still rebuilds.
TEST_F(LevelManagerTest, DebugKeysSkipWinRestartAndStepBack) {
    const struct {
        KeyCode key;
        int startLevel;
        int level;            // the number afterwards
        const char* running;  // the level root afterwards
        bool rebuilt;         // a new level copy was built
        NoticeList notices;   // after the first start notice
    } cases[] = {
        {KeyCode::N, 1, 2, "Harbor_1(Clone)", true, {{"level_completed", 1}, {"level_started", 2}}},
        {KeyCode::M, 1, 2, "Meadow_1(Clone)", false, {{"level_completed", 1}}},
        {KeyCode::R, 2, 2, "Harbor_1(Clone)", true, {{"level_started", 2}}},
        {KeyCode::L, 3, 2, "Harbor_1(Clone)", true, {{"level_started", 2}}},
        {KeyCode::L, 1, 1, "Meadow_1(Clone)", true, {{"level_started", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyCodeName(c.key)) + " from level " +
                     std::to_string(c.startLevel));
        SaveKeys::Level.Write(c.startLevel);
        BuildThreeLevels();
        Frames(1);
        // The notices of earlier cases stay in the log, so the expected list is this copy plus the
        // ones the key adds.
        const NoticeList earlier = Notices();
        ASSERT_FALSE(earlier.empty());
        // The reference becomes empty when its level is destroyed. That tells a rebuild from an
        // untouched level even where the name stays the same, as with R.
        const engine::Ref<LevelBehaviour> before = levels().currentLevel;
        PressKey(c.key);
        EXPECT_EQ(levels().levelNumber(), c.level);
        EXPECT_EQ(currentLevelName(), c.running);
        EXPECT_EQ(before.IsEmpty(), c.rebuilt) << "the old level goes when a new one is built";
        EXPECT_EQ(earlier.back(), (Notice{"level_started", c.startLevel}));
        NoticeList expected = earlier;
        expected.insert(expected.end(), c.notices.begin(), c.notices.end());
        EXPECT_EQ(Notices(), expected);
        scene.Clear();
        Frames(1);
    }
}

}  // namespace
}  // namespace flowtest
