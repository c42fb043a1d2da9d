// Animator: the state machine (bool, int and trigger conditions, Any-state transitions, exit
// times), cross-fades (at once, over time, and a fade over a fade), speed, disabling, root motion,
// position scaling and events.
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestFixture.h"
#include "platform/content/Template.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"

using namespace engine;
using animtest::AnimFixture;

/// Receives the "_Step" animation event the way game components receive theirs.
class StepCounter : public Component {
public:
    static void Describe(TypeBuilder<StepCounter>& t) { t.Operation("_Step", &StepCounter::Step); }
    void Step(int which) { steps.push_back(which); }
    std::vector<int> steps;
};
SILK_COMPONENT(StepCounter);

namespace {

using AnimatorTest = AnimFixture;

TEST_F(AnimatorTest, StartsInTheDefaultStateWithBonesBound) {
    MakeCharacter();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    spine->SetLocalRotation(Quaternion::Euler(20, 0, 0));
    Run(1.0f / 60);
    EXPECT_LT(OffBy(*spine, 0), 0.01f);                      // Idle's key
    EXPECT_EQ(spine->localPosition(), Vector3(0, 0.2f, 0));  // no position keys: rest
}

TEST_F(AnimatorTest, BoolTransitionsGoAndReturn) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    Run(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsInState("Walk"));
    EXPECT_LT(OffBy(*spine, 60), 0.01f);
    animator->SetBool("isWalk", false);
    Run(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerFiresAnAnyStateTransitionOnceAndIsConsumed) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    Run(1.0f / 60);
    animator->SetTrigger("isHit");
    EXPECT_TRUE(animator->GetBool("isHit"));
    Run(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Hit");  // from Walk, through "Any"
    EXPECT_FALSE(animator->GetBool("isHit"));
    EXPECT_LT(OffBy(*spine, -45), 0.01f);

    // Hit leaves at its end; the consumed trigger does not bring it back.
    animator->SetBool("isWalk", false);
    Run(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Run(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A trigger reset before it fires never fires.
    animator->SetTrigger("isHit");
    animator->ResetTrigger("isHit");
    Run(1.0f / 60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerRestartsTheStateItIsAlreadyInOnce) {
    MakeCharacter();
    animator->SetTrigger("isHit");
    Run(0.2f);
    ASSERT_EQ(animator->currentStateName(), "Hit");
    const float before = animator->normalizedTime();
    animator->SetTrigger("isHit");  // hit again while reeling
    Run(1.0f / 60);
    EXPECT_LT(animator->normalizedTime(), before);
    EXPECT_FALSE(animator->GetBool("isHit"));
    Run(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 0.01f);  // 0.1 s into 0.4 s: not restarted again
}

TEST_F(AnimatorTest, RebindFindsBonesBuiltAfterAwake) {
    character = scene.CreateObject("Late");
    animator = character->AddComponent<Animator>();  // wakes at once, with no controller yet
    animator->SetController(Controller(animtest::kMainController));
    animator->SetBool("isWalk", true);
    Run(1.0f / 60);
    ASSERT_EQ(animator->currentStateName(), "Walk");

    // The skeleton arrives later, with a rest pose of its own.
    Transform* late = &scene.CreateObject("spine", &character->transform())->transform();
    late->SetLocalPosition({0, 0.5f, 0});
    Run(1.0f / 60);
    EXPECT_LT(OffBy(*late, 0), 0.01f);  // not bound yet: untouched
    animator->Rebind();
    Run(1.0f / 60);
    EXPECT_LT(OffBy(*late, 60), 0.01f);
    EXPECT_EQ(late->localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(animator->currentStateName(), "Walk");  // rebinding keeps the state
}

TEST_F(AnimatorTest, IntConditionModes) {
    struct Case {
        const char* mode;
        int value;
        bool fires;
    };
    const Case cases[] = {
        {"Equals", 3, true},  {"Equals", 4, false},  {"NotEqual", 4, true}, {"NotEqual", 3, false},
        {"Greater", 4, true}, {"Greater", 3, false}, {"Less", 2, true},     {"Less", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " 3 with " << c.value);
        const std::string json = std::string(R"({
          "parameters": [ { "name": "n", "type": "Int", "default": 0 } ],
          "states": [ { "name": "Idle", "clip": "AnimTest/Idle" },
                      { "name": "Walk", "clip": "AnimTest/Walk" } ],
          "transitions": [ { "from": "Idle", "to": "Walk",
            "conditions": [ { "parameter": "n", "mode": ")") +
                                 c.mode + R"(", "value": 3 } ] } ] })";
        animator = nullptr;
        MakeCharacter(json.c_str());
        animator->SetInteger("n", c.value);
        EXPECT_EQ(animator->GetInteger("n"), c.value);
        Run(1.0f / 60);
        EXPECT_EQ(animator->IsInState("Walk"), c.fires);
        Scene::Destroy(character);
        scene.Tick(0);
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalizedTime) {
    MakeCharacter();
    animator->SetInteger("attackID", 1);
    Run(1.0f / 60);
    ASSERT_EQ(animator->currentStateName(), "Attack");
    animator->SetInteger("attackID", 0);
    Run(0.4f);  // a state entered this frame starts from its first key: 0.4 s into 0.5 s
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_NEAR(animator->normalizedTime(), 0.8f, 0.01f);
    Run(0.1f);  // past 0.9 of it
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, NonLoopingStateHoldsItsLastFrame) {
    MakeCharacter(R"({ "states": [ { "name": "Attack", "clip": "AnimTest/Attack" } ] })");
    Run(2.0f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    EXPECT_NEAR(animator->normalizedTime(), 4.0f, 0.01f);  // the playhead keeps counting
    EXPECT_LT(OffBy(*spine, 90), 0.01f);
}

TEST_F(AnimatorTest, CrossFadeAtOnceOrOverTime) {
    struct Case {
        float seconds;
        float spineAfterTenthSecond;  // degrees
        bool inTransition;
    };
    const Case cases[] = {{0.0f, 60, false}, {-1.0f, 60, false}, {0.2f, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade " << c.seconds);
        MakeCharacter();
        animator->SetBool("isWalk", true);  // so that Walk's way back to Idle stays shut
        animator->CrossFade("Walk", c.seconds);
        // The destination is the current state from the call on.
        EXPECT_EQ(animator->currentStateName(), "Walk");
        Run(0.1f);
        EXPECT_LT(OffBy(*spine, c.spineAfterTenthSecond), 0.05f);
        EXPECT_EQ(animator->isInTransition(), c.inTransition);
        EXPECT_EQ(animator->currentStateName(), "Walk");
        Run(0.1f);
        EXPECT_LT(OffBy(*spine, 60), 0.05f);
        EXPECT_FALSE(animator->isInTransition());
        Scene::Destroy(character);
        scene.Tick(0);
    }
}

TEST_F(AnimatorTest, CrossFadeDuringAFadeStartsFromTheBlendedPose) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    animator->CrossFade("Walk", 0.2f);
    Run(0.1f);
    ASSERT_LT(OffBy(*spine, 30), 0.05f);  // halfway from Idle (0°) to Walk (60°)
    animator->CrossFade("Attack", 0.2f);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    Run(0.1f);
    // Halfway from the 30° of the moment to Attack's 90°: not from Walk (would be 75°) or from
    // Idle (45°).
    EXPECT_LT(OffBy(*spine, 60), 0.05f);
    Run(0.1f);
    EXPECT_LT(OffBy(*spine, 90), 0.05f);
}

TEST_F(AnimatorTest, SpeedZeroFreezesPosePlayheadAndFades) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    animator->CrossFade("Walk", 0);
    Run(0.1f);
    const Quaternion swing = thigh->localRotation();
    const float time = animator->normalizedTime();
    ASSERT_GT(OffBy(*thigh, 0), 1.0f);  // mid-swing

    animator->speed = 0;
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(thigh->localRotation(), swing), 0.01f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), time);

    animator->SetBool("isWalk", false);
    animator->CrossFade("Idle", 0.2f);
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(thigh->localRotation(), swing), 0.01f);
    EXPECT_LT(OffBy(*spine, 60), 0.01f);  // the fade to Idle has not begun
    EXPECT_TRUE(animator->isInTransition());

    animator->speed = 2;
    Run(0.1f);  // 0.2 s of animation: the fade completes
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_LT(OffBy(*spine, 0), 0.01f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesAlone) {
    MakeCharacter();
    animator->SetBool("isWalk", true);
    animator->CrossFade("Walk", 0);
    Run(0.1f);
    animator->SetEnabled(false);
    const Quaternion physicsPose = Quaternion::Euler(10, 20, 30);
    spine->SetLocalRotation(physicsPose);
    hips->SetLocalPosition({0.3f, 0.4f, 0.5f});
    Run(0.5f);
    EXPECT_LT(Quaternion::Angle(spine->localRotation(), physicsPose), 0.01f);
    EXPECT_EQ(hips->localPosition(), Vector3(0.3f, 0.4f, 0.5f));

    animator->SetEnabled(true);
    Run(1.0f / 60);
    EXPECT_LT(OffBy(*spine, 60), 0.01f);
}

TEST_F(AnimatorTest, PositionKeysAreOffsetsFromRestTimesPositionScale) {
    MakeCharacter();
    animator->positionScale = 0.5f;
    animator->Play("Run");
    Run(0.25f);
    // A quarter of the loop: keyed offset (0, 0.05, 0.5), halved.
    EXPECT_NEAR(hips->localPosition().x, 0, 1e-4f);
    EXPECT_NEAR(hips->localPosition().y, 1 + 0.025f, 1e-4f);
    EXPECT_NEAR(hips->localPosition().z, 0.25f, 1e-3f);
    EXPECT_EQ(character->transform().position(), Vector3(0, 0, 0));
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAndKeepsTheHipsInPlace) {
    MakeCharacter();
    character->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +x
    animator->applyRootMotion = true;
    animator->positionScale = 0.5f;
    animator->Play("Run");
    Run(1.5f);  // one and a half loops: 3 m keyed, across a loop's end
    const Vector3 p = character->transform().position();
    EXPECT_NEAR(p.x, 1.5f, 2e-3f);
    EXPECT_NEAR(p.z, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-6f);
    // The hips keep their rest x / z and still rise as keyed (halfway through the loop).
    EXPECT_NEAR(hips->localPosition().x, 0, 1e-6f);
    EXPECT_NEAR(hips->localPosition().z, 0, 1e-6f);
    EXPECT_NEAR(hips->localPosition().y, 1 + 0.05f, 1e-3f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndReachOperationsAndListeners) {
    MakeCharacter();
    auto* counter = character->AddComponent<StepCounter>();
    std::vector<std::string> heard;
    animator->AddEventListener(*counter,
                               [&](const AnimationEvent& e) { heard.push_back(e.function); });
    animator->Play("Steps");
    Run(2.5f);  // events at 0, .25, .75, then again each second
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(heard.size(), 8u);
}

TEST_F(AnimatorTest, EventsFireAcrossALongFrameOverTheLoopEndButNotWhenJumping) {
    MakeCharacter();
    auto* counter = character->AddComponent<StepCounter>();
    animator->Play("Steps", 0.9f);  // jumps over .25 and .75: nothing fires
    scene.Tick(0.3f);               // 0.9 → 1.2: the loop's start event
    EXPECT_EQ(counter->steps, (std::vector<int>{0}));
    scene.Tick(0.1f);  // 1.2 → 1.3
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1}));
    animator->Play("Steps", 0.1f);  // a jump back does not replay the skipped span either
    scene.Tick(0.1f);               // 0.1 → 0.2
    EXPECT_EQ(counter->steps, (std::vector<int>{0, 1}));
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    MakeCharacter();
    LogCapture log;
    animator->Play("Dance");
    animator->CrossFade("Dance", 0.2f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(log.Count("Dance"), 2);
    animator->SetBool("isFlying", true);
    animator->SetBool("isFlying", true);
    EXPECT_FALSE(animator->GetBool("isFlying"));
    EXPECT_EQ(log.Count("isFlying"), 1);
    animator->SetInteger("isWalk", 1);  // a bool, not an int
    EXPECT_FALSE(animator->GetBool("isWalk"));
    EXPECT_EQ(log.Count("isWalk"), 1);
}

TEST_F(AnimatorTest, AuthoredInATemplate) {
    const char* json = R"({ "name": "Enemy", "components": [ { "Animator": {
        "controller": "AnimTest/Main", "applyRootMotion": true, "speed": 0.5,
        "positionScale": 1.2 } } ],
      "children": [ { "name": "Rig", "children": [ { "name": "hips", "position": [0, 1, 0],
        "children": [ { "name": "spine" } ] } ] } ] })";
    std::ofstream(ContentDir() / "AnimTest" / "Main.controller") << animtest::kMainController;
    std::vector<std::string> errors;
    auto tmpl = Template::FromJson(json, "Enemy.json", &errors);
    ASSERT_TRUE(tmpl);
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* enemy = tmpl->Instantiate();
    auto* a = enemy->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_TRUE(a->applyRootMotion);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    EXPECT_FLOAT_EQ(a->positionScale, 1.2f);
    a->SetBool("isWalk", true);
    Run(1.0f / 60);
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_LT(OffBy(*enemy->transform().Find("Rig/hips/spine"), 60), 0.01f);
}

}  // namespace
