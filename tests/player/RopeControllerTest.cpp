// The rope between two enemies: once one has fallen and the rope is taut, the one still standing
// goes limp, is blown over from its hips and marked fallen, and the rope's end on it starts
// pulling its hand; while both stand, or while the rope is slack, nothing happens. And the same
// with two real enemies roped by their combat position, one knocked down and hauled away.
#include "player/RopeController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>

#include "enemies/CombatPostion.h"
#include "enemies/Enemy.h"
#include "managers/GameFlowFixture.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/ragdoll/ActiveRagdoll.h"
#include "platform/rope/Rope.h"
#include "platform/tween/TweenManager.h"

namespace {

using engine::RagdollState;
using engine::RopeAttachmentMode;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// One enemy as the rope sees it: a hips body to blow over, a hand body the rope's end is tied
// to, and a ragdoll without a skeleton (only its state and weights are read). Its own
// behaviour is off.
struct Tied {
    Enemy* enemy = nullptr;
    engine::RigidBody* hips = nullptr;
    Transform* hand = nullptr;
    engine::ActiveRagdoll* ragdoll = nullptr;
};

const engine::RopeAttachment& End(RopeController* c, int i) {
    return c->rope->attachments[static_cast<size_t>(i)];
}

class RopeControllerTest : public engine::physicstest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        engine::Resources::SetRoot(SILK_ASSETS_DIR);
    }
    void TearDown() override {
        engine::TweenManager::Get().KillAll();
        PhysicsFixture::TearDown();
    }

    Tied MakeEnemy(const char* name, float x) {
        Tied t;
        SceneObject* root = scene_.CreateObject(name);
        root->transform().SetPosition({x, 0, 0});
        t.enemy = root->AddComponent<Enemy>();
        t.enemy->SetEnabled(false);
        SceneObject* hips = Box("hips", {x, 1, 0}, {0.4f, 0.4f, 0.4f}, 10, &root->transform());
        t.hips = &Body(hips);
        t.hips->SetUseGravity(false);
        t.enemy->hips = t.hips;
        SceneObject* hand =
            Box("hand.R", {x, 1.2f, 0.3f}, {0.1f, 0.1f, 0.1f}, 0.5f, &root->transform());
        Body(hand).SetUseGravity(false);
        t.hand = &hand->transform();
        t.ragdoll = scene_.CreateObject("Ragdoll", &root->transform())
                        ->AddComponent<engine::ActiveRagdoll>();
        t.ragdoll->SetEnabled(false);
        t.enemy->ragdoll = t.ragdoll;
        return t;
    }

    // The game's enemy rope, its ends tied to the two hands as a combat position ties them.
    RopeController* Tie(const Tied& left, const Tied& right) {
        auto ropeTemplate = engine::Template::Load("Rope/EnemyRope");
        EXPECT_TRUE(ropeTemplate);
        if (!ropeTemplate) return nullptr;
        SceneObject* rope = ropeTemplate->Instantiate();
        auto* controller = rope->GetComponent<RopeController>();
        controller->enemyLeft = left.enemy;
        controller->enemyRight = right.enemy;
        for (auto [end, hand] : {std::pair{"Left", left.hand}, std::pair{"Right", right.hand}}) {
            Transform* marker = rope->transform().Find(end);
            marker->SetParent(hand, false);
            marker->SetLocalPosition({});
        }
        return controller;
    }
};

TEST_F(RopeControllerTest, TheStandingEnemyIsPulledDownOnlyWhenTheOtherHasFallenAndTheRopeIsTaut) {
    const struct Case {
        const char* name;
        bool leftFallen, rightFallen;
        bool leftDead;    // the left one's ragdoll is limp already
        float pullApart;  // metres the right enemy moves away (negative: closer)
        bool leftDragged, rightDragged;
    } cases[] = {
        {"right fallen, taut", false, true, false, 2.0f, true, false},
        {"left fallen, taut", true, false, false, 2.0f, false, true},
        {"both standing, taut", false, false, false, 2.0f, false, false},
        {"right fallen, slack", false, true, false, -0.8f, false, false},
        {"right fallen, held at its length (it sags a little)", false, true, false, 0.0f, false,
         false},
        {"right fallen, the left already dead", false, true, true, 2.0f, false, false},
    };
    float lane = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane += 50;  // far apart, so earlier cases do not meet
        Tied left = MakeEnemy("Left", lane - 1);
        Tied right = MakeEnemy("Right", lane + 1);
        RopeController* controller = Tie(left, right);
        ASSERT_TRUE(controller);
        Step(2);
        ASSERT_NEAR(controller->rope->restLength, 2.0f, 0.05f) << "taken between the hands";

        left.enemy->isFall = c.leftFallen;
        right.enemy->isFall = c.rightFallen;
        if (c.leftDead) left.ragdoll->state = RagdollState::Dead;
        for (int i = 1; i <= 60; ++i) {  // moved over a third of a second, then held
            right.hand->SetPosition({lane + 1 + c.pullApart * std::min(i, 20) / 20.0f, 1.2f, 0.3f});
            Step();
        }

        const struct {
            const Tied& tied;
            bool dragged;
            bool wasFallen;
            int end;
            const char* marker;
        } sides[] = {{left, c.leftDragged, c.leftFallen, 0, "Left"},
                     {right, c.rightDragged, c.rightFallen, 1, "Right"}};
        for (const auto& s : sides) {
            SCOPED_TRACE(s.marker);
            EXPECT_EQ(s.tied.enemy->isFall, s.wasFallen || s.dragged);
            if (s.dragged) {
                EXPECT_EQ(s.tied.ragdoll->state, RagdollState::Dead);
                EXPECT_EQ(s.tied.ragdoll->mappingWeight, 1.0f);
                EXPECT_EQ(s.tied.ragdoll->pinWeight, 0.0f);
                EXPECT_LE(s.tied.ragdoll->muscleWeight, 0.4f) << "limp";
                EXPECT_FALSE(s.tied.enemy->living);
                // The blast is centred under the hips, so they are thrown up.
                EXPECT_GT(s.tied.hips->velocity().y, 0.5f);
                // Its end now rides on the hand's body.
                EXPECT_EQ(End(controller, s.end).target.Get(), s.tied.hand);
                EXPECT_EQ(End(controller, s.end).mode, RopeAttachmentMode::Dynamic);
            } else {
                EXPECT_LT(s.tied.hips->velocity().magnitude(), 1e-3f);
                EXPECT_EQ(End(controller, s.end).target->gameObject().name(), s.marker);
                EXPECT_EQ(End(controller, s.end).mode, RopeAttachmentMode::Static);
            }
        }
    }
}

TEST_F(RopeControllerTest, ARopeMissingAnEnemyDoesNothing) {
    Tied left = MakeEnemy("Left", -1);
    Tied right = MakeEnemy("Right", 1);
    RopeController* controller = Tie(left, right);
    ASSERT_TRUE(controller);
    Step(2);
    right.enemy->isFall = true;
    scene_.DestroyObject(&right.enemy->gameObject());
    Step();  // gone at the end of this frame
    ASSERT_FALSE(controller->enemyRight);
    for (int i = 1; i <= 20; ++i) {
        left.hand->SetPosition({-1 - 0.1f * i, 1.2f, 0.3f});
        Step();
    }
    EXPECT_FALSE(left.enemy->isFall);
    EXPECT_EQ(left.ragdoll->state, RagdollState::Alive);
}

// Two real enemies roped by their position on a patch of ground; the fight has not started.
class RopedPairTest : public flowtest::GameFlowTest {};

TEST_F(RopedPairTest, HaulingOneAwayDragsTheOtherDown) {
    std::filesystem::create_directories(content_.Path() / "RopeLevels");
    std::ofstream(content_.Path() / "RopeLevels" / "Meadow_5.json") << R"({
      "name": "Meadow_5",
      "components": [{ "LevelBehaviour": {} }],
      "children": [
        { "name": "Floor", "template": "Levels/Pieces/Ground", "scale": [4, 1, 4] },
        { "name": "CombatPos1",
          "components": [{ "CombatPostion": { "playerPos": "CombatPos1/PlayerPos", "bindEnemy": [0, 1] } }],
          "children": [
            { "name": "PlayerPos", "position": [0, 0, -5] },
            { "name": "Enemy1", "template": "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug", "position": [-1, 0, 0], "rotation": [0, 180, 0] },
            { "name": "Enemy2", "template": "Enemy/1_Meadow_2_Grid_8_Corsair_19_RedInterior/Thug", "position": [1, 0, 0], "rotation": [0, 180, 0] } ] } ] })";
    BuildScene({"RopeLevels/Meadow_5"});
    Frames(30);
    engine::Transform* level = scene.Find("FlowScene/LevelParent")->transform().GetChild(0);
    auto* position = level->Find("CombatPos1")->gameObject().GetComponent<CombatPostion>();
    ASSERT_EQ(position->enemyList.size(), 2u);
    Enemy* standing = position->enemyList[0].Get();
    Enemy* hauled = position->enemyList[1].Get();
    ASSERT_TRUE(standing->ragdoll && hauled->ragdoll && hauled->ragdoll->isBuilt());
    ASSERT_FALSE(standing->isFall);
    ASSERT_TRUE(standing->living);

    // Knocked down and hauled off sideways, as a web throw does.
    hauled->isFall = true;
    hauled->Limp();
    hauled->ragdoll->state = RagdollState::Dead;
    for (int i = 0; i < 30 && !standing->isFall; ++i) {
        for (engine::RagdollMuscle& m : hauled->ragdoll->muscles()) {
            m.rigidbody->SetVelocity({6, 1, 0});
        }
        Frames(1);
    }
    EXPECT_TRUE(standing->isFall) << "dragged down by the rope";
    EXPECT_FALSE(standing->living);
    EXPECT_EQ(standing->ragdoll->state, RagdollState::Dead);
    auto* controller =
        level->Find("RopeSolver")->GetChild(0)->gameObject().GetComponent<RopeController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(End(controller, 0).mode, RopeAttachmentMode::Dynamic);
}

}  // namespace
