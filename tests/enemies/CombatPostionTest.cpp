// Combat positions in a running level: the heroine and the placed enemies are found before the
// first frame, a jump is needed only with both jump points, the count of enemies clears the
// position, and after the pause the position reports completion and sends the heroine on only
// when it is one of hers. The stored enemies come from the enemy folder of the level's theme,
// every enemy counts once, the heroine is told whom to face, paired enemies are tied by ropes
// on their hands, and the authoring tools record and re-create the stored enemies.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/EventManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/LevelManager.h"
#include "platform/foundation/Log.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/ragdoll/RagdollMuscle.h"
#include "platform/rope/Rope.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "player/PlayerControl.h"
#include "player/RopeController.h"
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

    fight->Trigger();
    hint->Show();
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

// --- stored enemies, counting, facing, ropes and the authoring tools -----------------------------

constexpr const char* kMeadowGroup = "1_Meadow_2_Grid_8_Corsair_19_RedInterior";

// Levels written to the temporary content folder, with small enemy templates beside them. The
// enemies' own behaviour is switched off: these tests drive the position, not the enemies.
class CombatPostionContentTest : public GameFlowTest {
protected:
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = content_.Path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // An enemy template "Enemy/<folder>/<file>" whose root is named `rootName`.
    void WriteEnemy(const std::string& folder, const std::string& file,
                    const std::string& rootName) {
        Write(
            "Enemy/" + folder + "/" + file,
            R"({ "name": ")" + rootName +
                R"(", "components": [{ "Enemy": { "enabled": false } }], "children": [{ "name": "Body" }] })");
    }
    // A level "Stage/<name>" whose only position, CombatPos1, has the given fields and children.
    void WriteLevel(const std::string& name, const std::string& positionFields,
                    const std::string& positionChildren = "") {
        Write("Stage/" + name, R"({ "name": ")" + name + R"(",
          "components": [{ "LevelBehaviour": {} }],
          "children": [
            { "name": "CombatPos1", "position": [0, 0, 10],
              "components": [{ "CombatPostion": { "playerPos": "CombatPos1/PlayerPos" )" +
                                   (positionFields.empty() ? "" : ", " + positionFields) + R"( } }],
              "children": [{ "name": "PlayerPos" })" +
                                   (positionChildren.empty() ? "" : ", " + positionChildren) +
                                   R"(] } ] })");
    }
    void Play(const std::string& name) {
        BuildScene({"Stage/" + name});
        Frames(1);
    }
    engine::Transform* Level() {
        return scene.Find("FlowScene/LevelParent")->transform().GetChild(0);
    }
    CombatPostion* Position() {
        return Level()->Find("CombatPos1")->gameObject().GetComponent<CombatPostion>();
    }
};

TEST_F(CombatPostionContentTest, StoredEnemiesComeFromTheFolderOfTheLevelsTheme) {
    // Each case also has a decoy of the same name in the folder a wrong rule would pick.
    const struct {
        const char* level;
        const char* folder;  // the right one
        const char* decoy;   // where a wrong rule would look
    } cases[] = {
        {"Grid_3", kMeadowGroup, "Grid"},    // Grid is a word of the first group
        {"Harbor_1", "Harbor", "17_Wharf"},  // no group lists Harbor
        {"Indoor_2", "3_Indoor_4_HighTech_20_Indoor2", "Indoor"},
    };
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        const std::string grunt = std::string("Grunt") + c.level;
        WriteEnemy(c.folder, grunt, grunt);
        WriteEnemy(c.decoy, grunt, "Decoy");
        WriteLevel(
            c.level,
            R"("enemyDateNameList": ["Enemy/)" + grunt + R"(", "Enemy/)" + grunt +
                R"("], "enemyDatePosList": [[1.5, 0, 5], [-2, 0.5, 7]])",
            R"({ "name": "Placed", "position": [0, 0, 4], "components": [{ "Enemy": { "enabled": false } }] })");
        paths.push_back(std::string("Stage/") + c.level);
    }
    BuildScene(paths);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.level);
        const std::string grunt = std::string("Grunt") + c.level;
        levels().ShowLevel(static_cast<int>(n) + 1);
        Frames(1);

        CombatPostion* position = Position();
        EXPECT_TRUE(position->hadCreatEnemy);
        ASSERT_EQ(position->enemyList.size(), 3u) << "the placed one first, then the stored";
        EXPECT_EQ(position->enemyList[0]->gameObject().name(), "Placed");
        EXPECT_EQ(position->enemyNumber, 3);
        const engine::Vector3 stored[] = {{1.5f, 0, 5}, {-2, 0.5f, 7}};
        for (int i = 0; i < 2; ++i) {
            Enemy* enemy = position->enemyList[static_cast<size_t>(i + 1)].Get();
            ASSERT_TRUE(enemy);
            EXPECT_EQ(enemy->gameObject().name(), grunt);
            EXPECT_EQ(enemy->transform().parent(), &position->transform());
            EXPECT_EQ(enemy->combatPostion.Get(), position);
            // Stored positions are in the level's space, a tenth above; facing back along -z.
            const engine::Vector3 expected =
                Level()->TransformPoint(stored[i]) + engine::Vector3(0, 0.1f, 0);
            EXPECT_LT(engine::Vector3::Distance(enemy->transform().position(), expected), 1e-4f);
            EXPECT_LT(engine::Vector3::Distance(enemy->transform().forward(), {0, 0, -1}), 1e-4f);
        }
        EXPECT_EQ(position->CreatEnemy(), nullptr) << "created once";
        EXPECT_EQ(position->enemyList.size(), 3u);
        EXPECT_EQ(position->enemyNumber, 3);
    }
}

TEST_F(CombatPostionContentTest, AMissingStoredEnemyIsLoggedAndTheOthersStillCome) {
    WriteEnemy("Harbor", "StageSailor", "StageSailor");
    WriteLevel("Harbor_2",
               R"("enemyDateNameList": ["Enemy/Nobody", "Enemy/StageSailor", "Enemy/StageSailor"],
                  "enemyDatePosList": [[0, 0, 5], [1, 0, 5]])");
    engine::LogCapture log;
    Play("Harbor_2");
    EXPECT_TRUE(log.Contains("Enemy/Harbor/Nobody"));
    EXPECT_TRUE(log.Contains("3 enemy names and 2 positions"));
    ASSERT_EQ(Position()->enemyList.size(), 1u);
    EXPECT_EQ(Position()->enemyList[0]->gameObject().name(), "StageSailor");
    EXPECT_EQ(Position()->enemyNumber, 1);
}

TEST_F(CombatPostionContentTest, EveryEnemyCountsOnceHoweverItDies) {
    // Two placed and three stored enemies need five countdowns. The placed ones name their
    // position, as the enemy's own start does.
    WriteEnemy(kMeadowGroup, "CountGrunt", "CountGrunt");
    WriteLevel(
        "Meadow_9",
        R"("enemyDateNameList": ["Enemy/CountGrunt", "Enemy/CountGrunt", "Enemy/CountGrunt"],
                  "enemyDatePosList": [[1, 0, 5], [2, 0, 5], [3, 0, 5]])",
        R"({ "name": "PlacedA", "components": [{ "Enemy": { "enabled": false, "combatPostion": "CombatPos1" } }] },
                  { "name": "PlacedB", "components": [{ "Enemy": { "enabled": false, "combatPostion": "CombatPos1" } }] })");
    Play("Meadow_9");
    CombatPostion* position = Position();
    ASSERT_EQ(position->enemyList.size(), 5u);
    ASSERT_EQ(position->enemyNumber, 5);
    position->Trigger();

    std::vector<Enemy*> enemies;
    for (const auto& e : position->enemyList) enemies.push_back(e.Get());
    enemies[0]->ReduceEnemyNum();
    enemies[0]->ReduceEnemyNum();
    enemies[1]->Die();
    enemies[1]->ReduceEnemyNum();
    enemies[2]->Detonate(500, enemies[2]->transform().position());
    enemies[3]->ReduceEnemyNum();
    Frames(1);
    EXPECT_EQ(position->enemyNumber, 1);
    EXPECT_TRUE(position->playing) << "one is still standing";

    enemies[4]->ReduceEnemyNum();
    Frames(1);
    EXPECT_EQ(position->enemyNumber, 0);
    EXPECT_FALSE(position->playing);
}

TEST_F(CombatPostionContentTest, TheHeroineIsToldWhichEnemyToFace) {
    WriteLevel(
        "Meadow_8", "",
        R"({ "name": "A", "components": [{ "Enemy": { "enabled": false, "body": "CombatPos1/A/Body" } }], "children": [{ "name": "Body" }] },
                  { "name": "B", "components": [{ "Enemy": { "enabled": false, "body": "CombatPos1/B/Body" } }], "children": [{ "name": "Body" }] })");
    Play("Meadow_8");
    CombatPostion* position = Position();
    std::vector<engine::SceneObject*> looks;
    EventManager::AddListener(
        EventID::ChangeLook,
        CallBack<engine::SceneObject*>(
            *position, [&looks](engine::SceneObject* body) { looks.push_back(body); }));
    engine::SceneObject* bodyA = position->enemyList[0]->body.Get();
    engine::SceneObject* bodyB = position->enemyList[1]->body.Get();

    position->Trigger();  // faces enemy 0
    position->SetMinDistanceIdex(1);
    position->enemyList[1]->beingControlled = true;  // grabbed: she faces no one
    position->ChangePlayerLook();
    position->SetMinDistanceIdex(5);  // past the list: no one either
    EXPECT_EQ(position->minDistanceIdex(), 5);
    EXPECT_EQ(looks, (std::vector<engine::SceneObject*>{bodyA, bodyB, nullptr, nullptr}));
}

TEST_F(CombatPostionContentTest, PairedEnemiesAreTiedByTheirHands) {
    // Four real enemies in a row facing the heroine; 0-1 and 2-3 are tied, a pair naming a
    // missing enemy is refused.
    std::string placed;
    const float xs[] = {-3.0f, -1.2f, 1.2f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        placed += std::string(i ? "," : "") + R"({ "name": "Thug)" + std::to_string(i) +
                  R"(", "template": "Enemy/)" + kMeadowGroup + R"(/Thug", "position": [)" +
                  std::to_string(xs[i]) + R"(, 0, 5], "rotation": [0, 180, 0] })";
    }
    WriteLevel("Meadow_7", R"("bindEnemy": [0, 1, 2, 3, 1, 9])", placed);
    engine::LogCapture log;
    Play("Meadow_7");
    EXPECT_TRUE(log.Contains("cannot tie enemies 1 and 9"));

    CombatPostion* position = Position();
    ASSERT_EQ(position->enemyList.size(), 4u);
    engine::Transform* solver = Level()->Find("RopeSolver");
    ASSERT_TRUE(solver);
    ASSERT_EQ(solver->childCount(), 2);
    for (int pair = 0; pair < 2; ++pair) {
        SCOPED_TRACE(pair);
        engine::Transform* rope = solver->GetChild(pair);
        auto* controller = rope->gameObject().GetComponent<RopeController>();
        ASSERT_TRUE(controller);
        Enemy* left = position->enemyList[static_cast<size_t>(2 * pair)].Get();
        Enemy* right = position->enemyList[static_cast<size_t>(2 * pair + 1)].Get();
        EXPECT_EQ(controller->enemyLeft.Get(), left);
        EXPECT_EQ(controller->enemyRight.Get(), right);

        // Each end sits on a hand: the right hand when the pair's midpoint is farther from
        // the chest than from the left forearm, else the left hand.
        const engine::Vector3 middle =
            (left->transform().position() + right->transform().position()) * 0.5f;
        const struct {
            Enemy* enemy;
            const char* end;
        } ends[] = {{left, "Left"}, {right, "Right"}};
        for (const auto& e : ends) {
            SCOPED_TRACE(e.end);
            ASSERT_TRUE(e.enemy->ragdoll && e.enemy->ragdoll->isBuilt());
            auto& muscles = e.enemy->ragdoll->muscles();
            const bool farFromChest =
                engine::Vector3::Distance(middle, muscles[2].transform->position()) >
                engine::Vector3::Distance(middle, muscles[5].transform->position());
            engine::Transform* marker = nullptr;
            for (const engine::RopeAttachment& a : controller->rope->attachments) {
                if (a.target && a.target->gameObject().name() == e.end) marker = a.target.Get();
            }
            ASSERT_TRUE(marker) << "the rope's ends are still its markers";
            EXPECT_EQ(marker->parent(), muscles[farFromChest ? 9 : 6].transform.Get());
            EXPECT_LT(marker->localPosition().magnitude(), 1e-5f);
        }
        const float handGap = engine::Vector3::Distance(controller->rope->EndPosition(0),
                                                        controller->rope->EndPosition(1));
        EXPECT_GT(handGap, 0.5f);
        EXPECT_NEAR(controller->rope->restLength, handGap, 0.3f)
            << "its rest length is taken between the hands";
    }
}

TEST_F(CombatPostionContentTest, TheAuthoringToolsRecordAndRecreateTheStoredEnemies) {
    WriteEnemy(kMeadowGroup, "ToolGrunt", "ToolGrunt");
    WriteLevel(
        "Meadow_6", "",
        R"J({ "name": "ToolGrunt (1)", "position": [1, 0, 5], "components": [{ "Enemy": { "enabled": false } }] },
                   { "name": "Marker", "position": [0, 0, 2] },
                   { "name": "ToolGrunt(Clone)", "position": [-1, 0.5, 6], "components": [{ "Enemy": { "enabled": false } }] })J");
    Play("Meadow_6");
    CombatPostion* position = Position();
    ASSERT_EQ(position->enemyList.size(), 2u);

    position->UpdateEnemyDateList();
    EXPECT_TRUE(position->enemyList.empty());
    EXPECT_EQ(position->enemyDateNameList,
              (std::vector<std::string>{"Enemy/ToolGrunt", "Enemy/ToolGrunt"}));
    ASSERT_EQ(position->enemyDatePosList.size(), 2u);
    // Recorded in the level's space: the position sits 10 ahead in the level.
    EXPECT_LT(engine::Vector3::Distance(position->enemyDatePosList[0], {1, 0, 15}), 1e-4f);
    EXPECT_LT(engine::Vector3::Distance(position->enemyDatePosList[1], {-1, 0.5f, 16}), 1e-4f);

    for (engine::Transform* child : position->transform().children()) {
        if (child->gameObject().GetComponent<Enemy>()) engine::Scene::Destroy(&child->gameObject());
    }
    Frames(1);
    position->EditorCreatEnemy();
    std::vector<engine::Transform*> created;
    for (engine::Transform* child : position->transform().children()) {
        if (child->gameObject().GetComponent<Enemy>()) created.push_back(child);
    }
    ASSERT_EQ(created.size(), 2u);
    for (size_t i = 0; i < created.size(); ++i) {
        EXPECT_EQ(created[i]->gameObject().name(), "ToolGrunt");
        EXPECT_LT(engine::Vector3::Distance(created[i]->position(),
                                            Level()->TransformPoint(position->enemyDatePosList[i])),
                  1e-4f);
    }
}

}  // namespace
}  // namespace flowtest

namespace flowtest {
namespace {

// Enemies hold still under the tutorial hint, so a fight does not start beneath it: the
// heroine's arrival waits and the fight starts once the hint goes.
TEST_F(CombatPostionTest, ATriggerWaitsWhileTheHintShowsAndGoesOnOnceItHides) {
    CombatPostion* fight = Position("Fight");
    int entered = 0;
    fight->onEnterCombatPosition.AddListener(*fight, [&entered] { ++entered; });
    UIPanel* hint = UIManager::Instance()->GetPanelByName("HintPannel");
    hint->Show({engine::Vector3{}, std::string(" "), std::string("3D"), 0.94f});

    fight->Trigger();
    Frames(60);
    EXPECT_EQ(entered, 0);
    EXPECT_FALSE(fight->playing);
    EXPECT_TRUE(fight->isWaitingForHint());

    hint->Hide();
    Frames(1);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(fight->playing);
    EXPECT_FALSE(fight->isWaitingForHint());
    Frames(30);
    EXPECT_EQ(entered, 1) << "once";
}

}  // namespace
}  // namespace flowtest
