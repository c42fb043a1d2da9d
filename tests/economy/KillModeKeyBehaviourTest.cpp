// The kill-mode key: touched by the heroine while the level runs, it puts her into kill mode
// and goes; once the level is over it does nothing; other things touching it do nothing.
#include "economy/KillModeKeyBehaviour.h"

#include <gtest/gtest.h>

#include <exception>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerControl.h"

namespace flowtest {
namespace {

// Calls the key's trigger handler by hand in the game scene and reads back two results: the
// heroine's kill mode and whether the key object is still active. A table of three cases varies
// the touching collider and the state of the level. The level is shown again and a new key made
// for each case, so the heroine is looked up afresh after ShowLevel.
class KillModeKeyTest : public GameFlowTest {};

TEST_F(KillModeKeyTest, WorksForTheHeroineOnlyWhileTheLevelRuns) {
    InstantiateScene("Scenes/Game");
    Frames(2);
    struct Case {
        const char* what;
        bool gameOver;
        bool byHeroine;
        bool killMode;
    };
    const Case cases[] = {
        {"the heroine takes it", false, true, true},
        {"after the level is over", true, true, false},
        {"touched by something else", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        levels().ShowLevel(-1);
        Frames(2);
        auto* heroine = levels().currentLevel->GetComponentInChildren<PlayerControl>();
        ASSERT_NE(heroine, nullptr);
        auto* herCollider = heroine->GetComponent<engine::Collider>();
        ASSERT_NE(herCollider, nullptr);
        engine::SceneObject* crate = scene.CreateObject("Crate");
        auto* other = crate->AddComponent<engine::BoxCollider>();
        if (c.gameOver) {
            // A throw from SetGameOver is swallowed so that the case still goes on to touch the
            // key; the expectations below then judge the outcome.
            try {
                game().SetGameOver(true, false);
            } catch (const std::exception&) {
            }
        }
        engine::SceneObject* key = scene.CreateObject("KillModeKey");
        auto* behaviour = key->AddComponent<KillModeKeyBehaviour>();
        // Called directly with no frame in between, so the result does not depend on the colliders
        // really overlapping.
        behaviour->OnTriggerEnter(c.byHeroine ? *herCollider : *other);
        EXPECT_EQ(heroine->IsInKillMode(), c.killMode);
        EXPECT_EQ(key->activeSelf(), !c.killMode) << "the key goes when taken";
        heroine->SetIsInKillMode(false);
    }
}

}  // namespace
}  // namespace flowtest
