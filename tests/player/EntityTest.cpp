// Entity, the base the heroine and the enemies share: hit points run out only at exactly 0,
// death marks the entity dead at once and starts the hit-stop a tenth of a second later, and a
// character busy being hit or spat at ignores new triggers (bools still go through).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "managers/TimeManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "player/Entity.h"

namespace {

using engine::Time;

constexpr float kFrame = 1.0f / 60;

// Idle leads to Attack on "isAttack" from any state and to Walk on "isMove"; the two busy
// states go back to Idle when their clip ends.
constexpr const char* kController = R"({
  "parameters": [{ "name": "isAttack", "type": "Trigger" }, { "name": "isMove", "type": "Bool" }],
  "defaultState": "Idle",
  "states": [
    { "name": "Idle", "clip": "Anim/Humanoid/Idle" },
    { "name": "Walk", "clip": "Anim/Humanoid/Walk" },
    { "name": "Attack", "clip": "Anim/Humanoid/Attack" },
    { "name": "Hit", "clip": "Anim/Humanoid/Hit" },
    { "name": "Spat In Face", "clip": "Anim/Humanoid/Spat In Face" }
  ],
  "transitions": [
    { "from": "Any", "to": "Attack", "duration": 0, "conditions": [{ "parameter": "isAttack", "mode": "If" }] },
    { "from": "Idle", "to": "Walk", "duration": 0, "conditions": [{ "parameter": "isMove", "mode": "If" }] },
    { "from": "Hit", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1 },
    { "from": "Spat In Face", "to": "Idle", "duration": 0, "hasExitTime": true, "exitTime": 1 }
  ] })";

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine::TweenManager::Get().Clear();
        engine::Scene::SetCurrent(&scene);
        engine::SceneObject* object = scene.CreateObject("Character");
        object->SetActive(false);  // the fields are set before it wakes
        entity = object->AddComponent<Entity>();
        entity->Maxhp = 3;
        animator = object->AddComponent<engine::Animator>();
        animator->SetController(
            engine::AnimatorController::Parse(kController, "Entity.controller"));
        entity->myAnimator = animator;
        object->SetActive(true);
    }
    void TearDown() override {
        engine::TweenManager::Get().Clear();
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        Time::Reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }

    engine::Scene scene;
    Entity* entity = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(EntityTest, HitPointsRunOutOnlyAtExactlyZero) {
    EXPECT_EQ(entity->hp, 3) << "full hit points when it wakes";
    EXPECT_TRUE(entity->living);
    struct Case {
        std::vector<int> blows;
        int hpAfter;
        bool dies;
    };
    const Case cases[] = {
        {{1, 1, 1}, 0, true},
        {{3}, 0, true},
        {{2, 2}, -1, false},  // past zero in one blow: the base alone does not die of it
        {{1, 1}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.blows));
        entity->hp = entity->Maxhp;
        entity->living = true;
        for (int blow : c.blows) entity->ReduceHp(nullptr, nullptr, blow);
        EXPECT_EQ(entity->hp, c.hpAfter);
        EXPECT_EQ(entity->living, !c.dies);
    }
    entity->RestoreHp(2);
    EXPECT_EQ(entity->hp, 3);
}

TEST_F(EntityTest, DeathStartsTheHitStopATenthOfASecondLater) {
    TimeManager::KelInstance();
    entity->Die();
    EXPECT_FALSE(entity->living) << "dead at once";
    int frames = 0;
    while (Time::timeScale() == 1.0f && frames < 30) {
        Frames(1);
        ++frames;
    }
    // The blow reads at full speed for 0.1 s; the slow motion (a tenth of the speed, already
    // recovering by one frame when it is first seen) starts in the frame that passes it.
    EXPECT_GE(frames * kFrame, 0.1f - 1e-4f);
    EXPECT_LE(frames * kFrame, 0.1f + 2 * kFrame);
    EXPECT_LT(Time::timeScale(), 0.3f);
    EXPECT_TRUE(TimeManager::KelInstance()->lowSpeeding);
    for (int i = 0; i < 120 && TimeManager::KelInstance()->lowSpeeding; ++i) Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "and recovers";
}

TEST_F(EntityTest, TriggersAreIgnoredWhileBeingHitOrSpatAt) {
    for (const char* busy : {"Hit", "Spat In Face"}) {
        SCOPED_TRACE(busy);
        animator->Play(busy);
        Frames(1);
        entity->ChangeAnimator(AnimatorType::aTrigger, "isAttack", true);
        Frames(1);
        EXPECT_EQ(animator->currentStateName(), busy);
        Frames(150);  // the busy clip ends
        EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was never set";
    }
    entity->ChangeAnimator(AnimatorType::aTrigger, "isAttack", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Attack") << "a free character takes it";

    animator->Play("Hit");
    entity->ChangeAnimator(AnimatorType::aBool, "isMove", true);
    EXPECT_TRUE(animator->GetBool("isMove")) << "bools go through regardless";
}

}  // namespace
