// Combat positions in a running level: the heroine and the placed enemies are found before the
// first frame, a jump is needed only with both jump points, the count of enemies clears the
// position, and after the pause the position reports completion and sends the heroine on only
// when it is one of hers.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameFlowFixture.h"
#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/PlayerControl.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

// A level of four positions. The heroine's chain is Fight, Empty and Jump; Aside (inside a
// group, not a direct child of the level) is not in it.
constexpr const char* kLevel = R"({
  "name": "Meadow_1",
  "components": [{ "LevelBehaviour": {} }],
  "children": [
    { "name": "Player", "components": [{ "PlayerControl": { "CombatList": ["Fight", "Empty", "Jump"] } }] },
    { "name": "Fight", "position": [0, 0, 10],
      "components": [{ "CombatPostion": { "playerPos": "Fight/Stand" } }],
      "children": [
        { "name": "Stand" },
        { "name": "Grunt1", "position": [1, 0, 4], "components": [{ "Enemy": {} }] },
        { "name": "Cover", "children": [{ "name": "Hidden", "components": [{ "Enemy": {} }] }] },
        { "name": "Grunt2", "position": [-1, 0, 4], "components": [{ "Enemy": {} }] } ] },
    { "name": "Empty", "position": [0, 0, 20],
      "components": [{ "CombatPostion": { "playerPos": "Empty/Stand", "playerJumpStartPos": "Empty/Stand" } }],
      "children": [{ "name": "Stand" }] },
    { "name": "Jump", "position": [0, 3, 30],
      "components": [{ "CombatPostion": { "playerPos": "Jump/Stand", "playerJumpStartPos": "Jump/TakeOff", "playerJumpEndPos": "Jump/Landing" } }],
      "children": [{ "name": "Stand" }, { "name": "TakeOff" }, { "name": "Landing" }] },
    { "name": "Extras", "children": [
      { "name": "Aside", "position": [10, 0, 0],
        "components": [{ "CombatPostion": { "playerPos": "Extras/Aside/Stand" } }],
        "children": [{ "name": "Stand" }] } ] }
  ] })";

class CombatPostionTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        std::filesystem::create_directories(content_.Path() / "CombatTest");
        std::ofstream(content_.Path() / "CombatTest" / "Meadow_1.json") << kLevel;
        BuildScene({"CombatTest/Meadow_1"});
        Frames(1);
    }

    engine::Transform* Level() {
        return scene.Find("FlowScene/LevelParent")->transform().GetChild(0);
    }
    CombatPostion* Position(const std::string& path) {
        engine::Transform* t = Level()->Find(path);
        return t ? t->gameObject().GetComponent<CombatPostion>() : nullptr;
    }
    PlayerControl* Player() {
        return Level()->Find("Player")->gameObject().GetComponent<PlayerControl>();
    }

    // Notes the scaled time of every completion of `position`.
    std::vector<double>& CompletionTimes(CombatPostion* position) {
        std::vector<double>* times = &completions_.emplace_back();
        position->onCombatComplete.AddListener(*position,
                                               [times] { times->push_back(engine::Time::time()); });
        return *times;
    }

    std::deque<std::vector<double>> completions_;  // a deque keeps the notes in place
};

TEST_F(CombatPostionTest, BeforeTheFirstFrameItFindsTheHeroineThePlacedEnemiesAndTheJump) {
    CombatPostion* fight = Position("Fight");
    ASSERT_TRUE(fight);
    EXPECT_EQ(fight->playerController.Get(), Player());
    ASSERT_EQ(fight->enemyList.size(), 2u);  // direct children only, in child order
    EXPECT_EQ(fight->enemyList[0]->gameObject().name(), "Grunt1");
    EXPECT_EQ(fight->enemyList[1]->gameObject().name(), "Grunt2");
    EXPECT_EQ(fight->enemyNumber, 2);

    // A position below a group of the level still finds the level's heroine.
    ASSERT_TRUE(Position("Extras/Aside"));
    EXPECT_EQ(Position("Extras/Aside")->playerController.Get(), Player());

    const struct {
        const char* position;
        bool isNeedJump;
    } jumps[] = {{"Fight", false}, {"Empty", false}, {"Jump", true}};
    for (const auto& c : jumps) {
        EXPECT_EQ(Position(c.position)->isNeedJump, c.isNeedJump) << c.position;
    }
}

TEST_F(CombatPostionTest, TheLastEnemyCountedClearsItAndTheHintGoes) {
    CombatPostion* fight = Position("Fight");
    std::vector<double>& completed = CompletionTimes(fight);
    int entered = 0;
    fight->onEnterCombatPosition.AddListener(*fight, [&entered] { ++entered; });
    UIPanel* hint = UIManager::Instance()->GetPanelByName("HintPannel");
    hint->Show();

    fight->Trigger();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(fight->playing);
    fight->ReduceEnemyNumber();
    Frames(60);
    EXPECT_TRUE(fight->playing);
    EXPECT_TRUE(hint->isShowIng);
    EXPECT_TRUE(completed.empty());

    fight->ReduceEnemyNumber();
    Frames(1);
    EXPECT_FALSE(fight->playing);
    EXPECT_FALSE(hint->isShowIng);
    const double clearedAt = engine::Time::time();
    Frames(60);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_NEAR(completed[0] - clearedAt, 0.5, 1.5 / 60);
}

TEST_F(CombatPostionTest, AnEmptyPositionClearsAtOnceAndSendsTheHeroineOnHalfASecondLater) {
    const struct {
        const char* position;
        bool inHerChain;
    } cases[] = {{"Empty", true}, {"Extras/Aside", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        CombatPostion* position = Position(c.position);
        ASSERT_TRUE(position);
        std::vector<double>& completed = CompletionTimes(position);
        const int indexBefore = Player()->combatListIndex;

        position->Trigger();
        const double triggeredAt = engine::Time::time();
        Frames(1);
        EXPECT_FALSE(position->playing);
        Frames(28);  // 0.48 s after the trigger
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(Player()->combatListIndex, indexBefore);

        Frames(4);
        ASSERT_EQ(completed.size(), 1u);
        EXPECT_NEAR(completed[0] - triggeredAt, 0.5 + 1.0 / 60, 1.5 / 60);
        EXPECT_EQ(Player()->combatListIndex, indexBefore + (c.inHerChain ? 1 : 0));

        Frames(60);  // cleared once: no second completion
        EXPECT_EQ(completed.size(), 1u);
    }
}

}  // namespace
}  // namespace flowtest
