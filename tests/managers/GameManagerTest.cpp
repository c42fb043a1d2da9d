// Game state: the screen-shape class, the end of a level decided once and the screen that
// follows it, the coin and skill values cached over the store, and the hint panel hidden at
// every tutorial step.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Image.h"
#include "support/RecordingHaptics.h"
#include "ui/GameingPannel.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

// Plays wins, losses, saved totals and tutorial steps through the game manager and checks what
// each leaves behind. A test usually calls Start, changes state through game() or levels(), runs
// frames to let delays and animations pass, then looks at recorded panel shows, the saved store,
// broadcasts or SDK notices. Values the game should find at startup are written before Start.
// Tables that rebuild the game clear the scene between cases, but saved values and recorded events
// carry over unless the case resets them.
class GameManagerTest : public GameFlowTest {
protected:
    // The frame is needed because the first level is built on it; before that there is no current
    // level to end or to parent the camera to.
    void Start() {
        BuildScene({AddLevel("A", "Meadow_1"), AddLevel("B", "Harbor_1")});
        Frames(1);
    }
    // Listens to `id` for the rest of the test, counting broadcasts.
    template <class... Args>
    void Count(EventID id, std::vector<std::string>& heard, const std::string& what) {
        engine::SceneObject* owner = scene.CreateObject("Listener");
        // The label is captured by value but the list by reference, so the list must outlive the
        // broadcasts. The owner object ties the listener to the scene.
        EventManager::AddListener(id, CallBack<Args...>(*owner, [&heard, what](Args... a) {
                                      // The fold appends each argument after a space: label
                                      // "coins" with 145 gives "coins 145", while an event without
                                      // arguments gives just the label.
                                      std::string line = what;
                                      ((line += " " + std::to_string(a)), ...);
                                      heard.push_back(line);
                                  }));
    }
};

TEST_F(GameManagerTest, TheScreenShapeClassesTallNormalAndWideScreens) {
    // The class follows height divided by width. 2160/1080 = 2.0 and 2.22 give 0, 1920/1080 = 1.78
    // gives -1, and 2048/1536 = 1.33 gives 1. The last two rows pin the lower border: 1.4 still
    // gives -1, 1.399 already gives 1.
    const struct {
        int width, height;
        float adaptiveType;
    } cases[] = {{1080, 2160, 0}, {1080, 2400, 0},  {1080, 1920, -1},
                 {1536, 2048, 1}, {1000, 1400, -1}, {1000, 1399, 1}};
    for (const auto& c : cases) {
        // Set before Start, so the manager built for this case meets the new size from its first
        // frame.
        engine::Screen::SetSize(c.width, c.height);
        Start();
        EXPECT_EQ(game().adaptiveType, c.adaptiveType) << c.width << " x " << c.height;
        // Removes this case's manager, so the next Start does not build a second one beside it.
        scene.Clear();
    }
}

TEST_F(GameManagerTest, AWinAndALossEachVibrateTheirPatternOnce) {
    testsupport::RecordingHaptics haptics;
    Start();
    game().SetGameOver(true, true);
    // A repeated end must not vibrate again; comparing the whole list of played patterns catches a
    // second entry.
    game().SetGameOver(true, true);
    EXPECT_EQ(haptics.played, std::vector<std::string>{"0,20,20,80 ms at 0,40,0,255"});

    // Starting the next level re-arms the end of a level; without it the loss below would be
    // ignored like the repeat above.
    levels().ShowLevelAndAds();
    Frames(1);
    haptics.played.clear();
    game().SetGameOver(true, false);
    EXPECT_EQ(haptics.played, std::vector<std::string>{"0,80,20,40 ms at 0,255,0,120"});
}

TEST_F(GameManagerTest, ALevelEndsOnceAndOnlyALevelStartReArmsIt) {
    Start();
    std::vector<std::string> heard;
    Count<>(EventID::Celebrate, heard, "Celebrate");

    // The first call decides the level. The two after it must leave the result, the level number,
    // the broadcast and the celebration as they are.
    game().SetGameOver(true, true);
    game().SetGameOver(true, true);
    game().SetGameOver(true, false);  // a death after the win
    EXPECT_TRUE(game().GetGameOver());
    EXPECT_TRUE(game().success());
    EXPECT_FALSE(game().fail());
    EXPECT_EQ(levels().levelNumber(), 2) << "counted as completed once";
    EXPECT_EQ(heard, (std::vector<std::string>{"Celebrate"}));
    EXPECT_EQ(ShowsOf("ConfettiPannel").size(), 1u);
    // Two seconds, longer than the one-second delay of the fail screen, so a loss wrongly accepted
    // after the win would have shown it by now.
    Frames(120);
    EXPECT_TRUE(ShowsOf("FailPannel").empty());

    levels().ShowLevelAndAds();
    EXPECT_FALSE(game().GetGameOver());
    EXPECT_FALSE(game().success());
    game().SetGameOver(false, false);  // already playing: nothing to do
    game().SetGameOver(true, false);
    EXPECT_TRUE(game().fail());
    EXPECT_FALSE(game().success());
    EXPECT_EQ(levels().levelNumber(), 2) << "a loss keeps the number";
    // The completed notice carries 1, the level just won, although the number already reads 2 by
    // then; the next start carries 2.
    EXPECT_EQ(Notices(), (std::vector<Notice>{
                             {"level_started", 1}, {"level_completed", 1}, {"level_started", 2}}))
        << "the loss itself sends nothing; the fail screen does";
}

TEST_F(GameManagerTest, TheCameraGoesHomeWhenTheLevelEndsSoItOutlivesTheLevel) {
    Start();
    engine::Camera* camera = game().camera.Get();
    ASSERT_NE(camera, nullptr);
    // The player carries the camera inside the level while it plays.
    camera->transform().SetParent(&levels().currentLevel->transform(), true);
    // Taken after the move into the level, which keeps the world position. With a level root at z
    // 100, a camera at z -7 has a local z of -107, so bringing the local value home instead of the
    // world one would fail the last check.
    const engine::Vector3 seen = camera->transform().position();
    game().SetGameOver(true, true);
    levels().ShowLevelAndAds();
    // Gives the old level a frame to be destroyed, so a camera still inside it would be gone
    // before the check.
    Frames(1);
    ASSERT_TRUE(game().camera) << "the camera went with the old level";
    EXPECT_EQ(camera->transform().parent(), game().cameraPare.Get());
    EXPECT_FLOAT_EQ(camera->transform().position().z, seen.z) << "world position kept";
}

TEST_F(GameManagerTest, AWinShowsTheCelebrationAtOnceBelowThreeKeysAndTheTreasureBoxLater) {
    const struct {
        int keys;
        bool confettiAtOnce;
        bool treasureAt1400ms;
        bool treasureAt1600ms;
    } cases[] = {{0, true, false, false}, {2, true, false, false}, {3, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys");
        // Events pile up over the cases, so the counts below need an empty list.
        PanelEvents().clear();
        SaveKeys::KeyNum.Write(c.keys);
        Start();
        game().SetGameOver(true, true);
        EXPECT_EQ(ShowsOf("ConfettiPannel").size(), c.confettiAtOnce ? 1u : 0u);
        // The SDK's continuation ends the pause on the next frame; the delay runs on scaled
        // time from then.
        Frames(1 + 84);
        EXPECT_EQ(!ShowsOf("TreasureBoxPannel").empty(), c.treasureAt1400ms);
        Frames(12);
        EXPECT_EQ(!ShowsOf("TreasureBoxPannel").empty(), c.treasureAt1600ms);
        EXPECT_EQ(ShowsOf("ConfettiPannel").size(), c.confettiAtOnce ? 1u : 0u);
        scene.Clear();
    }
}

TEST_F(GameManagerTest, ALossShowsTheFailScreenAfterASecond) {
    Start();
    game().SetGameOver(true, false);
    // 55 frames are 0.92 s and the next 10 make 1.08 s, which brackets the one-second delay from
    // both sides.
    Frames(55);
    EXPECT_TRUE(ShowsOf("FailPannel").empty());
    Frames(10);
    EXPECT_EQ(ShowsOf("FailPannel").size(), 1u);
    EXPECT_TRUE(ShowsOf("ConfettiPannel").empty());
    EXPECT_TRUE(ShowsOf("TreasureBoxPannel").empty());
}

TEST_F(GameManagerTest, AStoredZeroIsReadAgainAndOtherTotalsComeFromTheCache) {
    Start();
    // Pairs a saved key with the getter that caches it, so coins and skill points go through the
    // same checks.
    struct Value {
        const char* what;
        const SaveKeys::Int& key;
        int (GameManager::*get)();
    };
    const Value values[] = {{"coins", SaveKeys::CoinNumber, &GameManager::coinNum},
                            {"skill", SaveKeys::SkillProgress, &GameManager::skillProgress}};
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        EXPECT_EQ((game().*v.get)(), 0);
        v.key.Write(3);  // written behind the manager's back
        EXPECT_EQ((game().*v.get)(), 3) << "a cached 0 reads the store again";
        // The getter now holds 3, so this write to the store must go unnoticed.
        v.key.Write(7);
        EXPECT_EQ((game().*v.get)(), 3) << "a non-zero total is served from the field";
    }
}

TEST_F(GameManagerTest, CoinTotalsAreSavedAndAnnounced) {
    SaveKeys::CoinNumber.Write(120);
    std::vector<std::string> heard;
    // Listening before the scene starts: the stored total is announced before the first frame.
    engine::SceneObject* owner = scene.CreateObject("Listener");
    EventManager::AddListener(EventID::CoinNum, CallBack<int>(*owner, [&heard](int n) {
                                  heard.push_back(std::to_string(n));
                              }));
    Start();
    // Setting the total both saves and announces it. The list must hold exactly two entries: 120
    // from the store at startup, then this one.
    game().SetCoinNum(145);
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), 145);
    EXPECT_EQ(heard, (std::vector<std::string>{"120", "145"}));
}

TEST_F(GameManagerTest, SpendingTheSkillLosesThePointsOfTheNextTwoSeconds) {
    Start();
    engine::Image* fill = GameingPannel::Panel()->SkillCompleteImg();
    ASSERT_NE(fill, nullptr);
    // The scene sets skillNeed to 10, so 4 points fill 0.4 of the gauge. The fill is animated, and
    // the 30 frames (0.5 s) are enough for it to arrive.
    game().SetSkillProgress(4);
    Frames(30);
    EXPECT_NEAR(fill->fillAmount(), 0.4f, 1e-5);
    game().SetSkillProgress(5);
    EXPECT_NEAR(fill->fillAmount(), 0.4f, 1e-5) << "the gauge starts from the old share";
    Frames(30);
    EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-5);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(), 5);

    game().SetSkillProgress(0);  // the skill is spent
    // One second after spending, still inside the two-second window, so the point below is dropped
    // from both the field and the store. The 65 frames after that make 125 in total, 2.08 s, and
    // points count again.
    Frames(60);
    game().SetSkillProgress(1);  // within 2 s: lost
    EXPECT_EQ(game().skillProgress(), 0);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(), 0);
    Frames(65);
    game().SetSkillProgress(1);
    EXPECT_EQ(game().skillProgress(), 1);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(), 1);
}

// Skill points stop at a full gauge (they climbed into the thousands before), a stored total
// outside its range reads as the nearest sound one, and the coin balance saturates at its cap.
TEST_F(GameManagerTest, SkillPointsAndCoinsStayWithinWhatTheyCanHold) {
    Start();
    ASSERT_EQ(game().skillNeed, 10);
    // Each call asks for one more than the current total, so from 10 on it asks for 11 and must
    // stay at 10.
    for (int kill = 0; kill < 500; ++kill) game().SetSkillProgress(game().skillProgress() + 1);
    EXPECT_EQ(game().skillProgress(), 10);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(10), 10);
    // Reads the raw entry; the default of -1 tells a value that was not saved from a saved one.
    EXPECT_EQ(engine::Prefs::GetInt("SkillProgress", -1), 10);
    Frames(60);
    EXPECT_NEAR(GameingPannel::Panel()->SkillCompleteImg()->fillAmount(), 1.0f, 1e-5);

    const struct {
        const char* key;
        int stored;
        int (GameManager::*get)();
        int expected;
    } stored[] = {
        {"SkillProgress", 2372, &GameManager::skillProgress, 10},
        {"SkillProgress", -4, &GameManager::skillProgress, 0},
        {"CoinNumber", -250, &GameManager::coinNum, 0},
        {"CoinNumber", INT_MAX, &GameManager::coinNum, SaveKeys::CoinCap},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(std::string(c.key) + " stored as " + std::to_string(c.stored));
        // The old manager goes before the raw value is written, so it cannot save its own total
        // over it.
        scene.Clear();
        engine::Prefs::SetInt(c.key, c.stored);
        // Capturing starts before the scene is built and lasts for one case, so exactly one logged
        // line may name the key even though the value is read more than once.
        engine::LogCapture log;
        Start();
        EXPECT_EQ((game().*c.get)(), c.expected);
        EXPECT_EQ(engine::Prefs::GetInt(c.key, -1), c.expected) << "the repair is saved";
        EXPECT_EQ(log.Count(c.key), 1);
    }

    // The last case's game is still running here. The listener is added after its startup, so the
    // announcement of the stored total is not in the list.
    std::vector<std::string> heard;
    Count<int>(EventID::CoinNum, heard, "coins");
    game().SetCoinNum(SaveKeys::CoinCap - 5);
    // The cap minus 5 plus 20 would be 15 over, so the cap is announced; the -3 after it becomes
    // 0. Listeners hear the limited value, not the requested one.
    game().SetCoinNum(game().coinNum() + 20);
    game().SetCoinNum(-3);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"coins " + std::to_string(SaveKeys::CoinCap - 5),
                                        "coins " + std::to_string(SaveKeys::CoinCap), "coins 0"}));
    EXPECT_EQ(SaveKeys::CoinNumber.Read(), 0);
}

// The gauge only shows the points: without an overlay (a level opened on its own) they are
// still kept and saved.
TEST_F(GameManagerTest, SkillPointsAreKeptWithoutAGaugeOnScreen) {
    engine::SceneObject* managers = scene.CreateObject("Managers");
    // Built by hand instead of through Start, so there is no gauge to draw on and skillNeed keeps
    // its class default.
    auto* manager = managers->AddComponent<GameManager>();
    manager->SetSkillProgress(3);
    EXPECT_EQ(manager->skillProgress(), 3);
    EXPECT_EQ(SaveKeys::SkillProgress.Read(), 3);
}

TEST_F(GameManagerTest, EveryTutorialStepHidesTheHintAndTheFirstTwoLevelsCountAsFirstGames) {
    Start();
    UIPanel* hint = UIManager::PanelNamed("HintPannel");
    // The second pass sets the same step again, which proves that hiding does not depend on the
    // step changing. The hint is shown anew in each pass because the one before hid it.
    for (int step : {1, 1}) {
        hint->Show({engine::Vector3{}, std::string("Tap_点"), std::string("3D"), 0.96f});
        ASSERT_TRUE(hint->isShowIng);
        game().SetI(step);
        EXPECT_FALSE(hint->isShowIng) << "a step to " << step << ", even the same one";
    }

    // Level and step both count: level 2 is a first game at step 2 but not at step 3, and level 3
    // is not one even at step 0.
    const struct {
        int level, i;
        bool first;
    } cases[] = {{1, 0, true}, {2, 2, true}, {2, 3, false}, {3, 0, false}};
    for (const auto& c : cases) {
        levels().SetLevelNumber(c.level);
        game().SetI(c.i);
        EXPECT_EQ(game().firstGame(), c.first) << "level " << c.level << ", step " << c.i;
    }
}

TEST_F(GameManagerTest, TheSoundSwitchIsReadOnceAndSavedAsOneOrZero) {
    // Saved as off before Start, so the first check shows that the manager takes the stored
    // choice.
    SaveKeys::AudioIsOpen.Write(false);
    Start();
    EXPECT_FALSE(game().AudioIsOpen());
    game().SetAudioIsOpen(true);
    // Read as a raw integer with -1 as default, so a switch that was not saved differs from both 0
    // and 1.
    EXPECT_EQ(engine::Prefs::GetInt("AudioIsOpen", -1), 1);
    game().SetAudioIsOpen(false);
    EXPECT_EQ(engine::Prefs::GetInt("AudioIsOpen", -1), 0);
}

}  // namespace
}  // namespace flowtest
