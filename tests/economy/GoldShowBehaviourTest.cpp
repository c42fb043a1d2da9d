// The coin burst of a defeated enemy in the shipped game scene: its pieces blow apart, home in
// on the heroine and are collected on touching her; when the pool takes the burst back every
// piece is shown again, at rest where the author placed it, ready for the next enemy.
#include "economy/GoldShowBehaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "managers/GameFlowFixture.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "managers/ObjectPoolManager.h"
#include "managers/ObjectPoolName.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerControl.h"

namespace flowtest {
namespace {

class GoldShowTest : public GameFlowTest {};

TEST_F(GoldShowTest, PiecesFlyToTheHeroineAndAreBackAtRestWhenTheBurstReturns) {
    InstantiateScene("Scenes/Game");
    Frames(2);
    auto* heroine = levels().currentLevel->GetComponentInChildren<PlayerControl>();
    ASSERT_NE(heroine, nullptr);
    const engine::Vector3 near = heroine->transform().position() + engine::Vector3(0, 1, 4);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use == 0 ? "first burst" : "the same burst again");
        engine::SceneObject* burst =
            ObjectPoolManager::KelInstance()->Spawn(ObjectPoolName::GoldShow, near, 2.0f);
        ASSERT_NE(burst, nullptr);
        auto* show = burst->GetComponent<GoldShowBehaviour>();
        ASSERT_NE(show, nullptr);
        ASSERT_GE(show->childer.size(), 5u);
        std::vector<engine::Vector3> placed;
        for (const auto& piece : show->childer)
            placed.push_back(piece->transform().localPosition());

        Frames(30);
        int moved = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto* body = show->childer[i].Get();
            EXPECT_FALSE(body->isKinematic());
            // The fifth piece is the blast's centre and gets no push of its own.
            if (i == GoldShowBehaviour::kCentrePiece) continue;
            if (engine::Vector3::Distance(body->transform().localPosition(), placed[i]) > 0.1f)
                ++moved;
        }
        EXPECT_EQ(moved, static_cast<int>(placed.size()) - 1) << "the pieces are blown apart";

        Frames(80);  // the homing starts after a second
        int collected = 0;
        for (const auto& piece : show->childer)
            collected += piece->gameObject().activeSelf() ? 0 : 1;
        EXPECT_GT(collected, 0) << "pieces that reach the heroine are collected";

        Frames(15);  // back in the pool after 2 s
        EXPECT_FALSE(burst->activeSelf());
        for (size_t i = 0; i < placed.size(); ++i) {
            const auto* body = show->childer[i].Get();
            EXPECT_TRUE(body->gameObject().activeSelf());
            EXPECT_TRUE(body->isKinematic());
            EXPECT_FALSE(body->useGravity());
            EXPECT_LT(engine::Vector3::Distance(body->transform().localPosition(), placed[i]),
                      1e-4f);
        }
    }
}

}  // namespace
}  // namespace flowtest
