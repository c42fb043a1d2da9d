// Floating keys and coins in the shipped game scene, on level 1's own key: a web pulls the key to
// the heroine and it is counted when it lands in the key row (taken on the spot with hauling
// off); a key she walks past is collected; with three keys held a fourth adds nothing; once the
// level is over a web no longer takes it.
#include "player/GoldOrKeyBehaviour.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControl.h"
#include "player/SilkBehaviour.h"

namespace flowtest {
namespace {

using engine::Vector3;

class FloatingKeyTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(2);
        FindLevel();
    }

    /// The running level's key and heroine.
    void FindLevel() {
        LevelBehaviour* level = levels().currentLevel.Get();
        ASSERT_NE(level, nullptr);
        engine::Transform* k = level->transform().Find("Pickups/Key1");
        ASSERT_NE(k, nullptr) << "level 1 holds a key";
        key = k->gameObject().GetComponent<GoldOrKeyBehaviour>();
        ASSERT_NE(key, nullptr);
        ASSERT_EQ(key->keyOrCoin, GameingPannel::keyOrCoin::Key);
        heroine = level->GetComponentInChildren<PlayerControl>();
        ASSERT_NE(heroine, nullptr);
        ASSERT_TRUE(heroine->attackPos);
        ASSERT_LT(heroine->transform().position().z, key->transform().position().z);
    }

    /// A web from her muzzle straight at the key.
    void ShootKey() {
        const Vector3 muzzle = heroine->attackPos->transform().position();
        heroine->Fire(key->transform().position() - muzzle, nullptr, false);
    }

    /// Runs up to `n` frames; returns where the key was on its last frame shown (its start
    /// when it never showed again).
    Vector3 FramesUntilCollected(int n) {
        Vector3 last = key->transform().position();
        for (int i = 0; i < n && key->gameObject().activeSelf(); ++i) {
            last = key->transform().position();
            Frames(1);
        }
        return last;
    }

    int Keys() { return SaveManager::KelInstance()->keyNum(); }

    GoldOrKeyBehaviour* key = nullptr;
    PlayerControl* heroine = nullptr;
};

TEST_F(FloatingKeyTest, AWebTakesTheKeyAndTheCountRisesByOneWhenItLands) {
    struct Case {
        bool haulBack;
        const char* what;
    };
    bool first = true;
    for (const Case c : {Case{true, "hauled to her"}, Case{false, "taken on the spot"}}) {
        SCOPED_TRACE(c.what);
        if (!first) {
            levels().ShowLevel(-1);  // the same level again, its key back in place
            Frames(2);
            FindLevel();
            if (HasFatalFailure()) return;
        }
        first = false;
        SaveManager::KelInstance()->SetKeyNum(0);
        game().collectCoinIsHaulBack = c.haulBack;
        const Vector3 start = key->transform().position();

        ShootKey();
        const Vector3 last = FramesUntilCollected(120);
        ASSERT_FALSE(key->gameObject().activeSelf()) << "collected";
        const float fromHer = Vector3::Distance(last, heroine->transform().position());
        if (c.haulBack) {
            EXPECT_LT(fromHer, PullBackBase::kArriveDistance + 0.25f);
            EXPECT_GT(Vector3::Distance(last, start), 5.0f) << "it came to her";
        } else {
            EXPECT_LT(Vector3::Distance(last, start), 0.05f);
        }
        EXPECT_EQ(Keys(), 0) << "counted when it lands in the key row";
        Frames(120);
        EXPECT_EQ(Keys(), 1);
        EXPECT_EQ(SaveKeys::KeyNum.Read(), 1);
        Frames(120);
        EXPECT_EQ(Keys(), 1) << "once";
    }
}

TEST_F(FloatingKeyTest, AKeySheWalksPastIsCollected) {
    Frames(10);
    EXPECT_TRUE(key->gameObject().activeSelf()) << "ahead of her it waits";
    const Vector3 at = key->transform().position();
    heroine->transform().SetPosition({0, 0, at.z + 0.1f});
    Frames(1);
    EXPECT_FALSE(key->gameObject().activeSelf());
    Frames(120);
    EXPECT_EQ(Keys(), 1);
}

TEST_F(FloatingKeyTest, AFourthKeyAddsNothing) {
    SaveManager::KelInstance()->SetKeyNum(3);
    ShootKey();
    FramesUntilCollected(120);
    EXPECT_FALSE(key->gameObject().activeSelf());
    Frames(150);
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(SaveKeys::KeyNum.Read(), 3);
}

TEST_F(FloatingKeyTest, AWebNoLongerTakesItOnceTheLevelIsOver) {
    try {
        game().SetGameOver(true, false);
    } catch (const std::exception&) {
    }
    ASSERT_TRUE(game().GetGameOver());
    ShootKey();
    Frames(90);
    EXPECT_TRUE(key->gameObject().activeSelf());
    EXPECT_FALSE(key->isTaken());
    EXPECT_EQ(Keys(), 0);
}

}  // namespace
}  // namespace flowtest
