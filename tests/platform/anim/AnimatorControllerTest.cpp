// AnimatorController: reading .controller files. An unusable file loads as null with one line;
// a bad transition or condition costs only that transition.
#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include "AnimTestFixture.h"
#include "platform/foundation/Log.h"

using namespace engine;

namespace {

using AnimatorControllerTest = animtest::AnimFixture;

// Transitions are checked by position, which works because parsing keeps the file's order: index 2
// is Any to Hit and index 5 is Attack to Idle.
TEST_F(AnimatorControllerTest, ReadsParametersStatesAndTransitions) {
    auto c = Controller(animtest::kMainController);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->parameters.size(), 3u);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c->states.size(), 6u);
    // The default state is held as an index into states, not as a name.
    EXPECT_EQ(c->states[c->defaultState].name, "Idle");
    ASSERT_TRUE(c->states[c->FindState("Walk")].clip);
    EXPECT_TRUE(c->states[c->FindState("Walk")].clip->loop);
    ASSERT_EQ(c->transitions.size(), 6u);
    const AnimatorTransition& any = c->transitions[2];
    // "Any" is not a state of its own, so from holds the kAny marker here and must not be used as
    // an index into states.
    EXPECT_EQ(any.from, AnimatorTransition::kAny);
    EXPECT_EQ(any.to, c->FindState("Hit"));
    const AnimatorTransition& exit = c->transitions[5];
    EXPECT_TRUE(exit.hasExitTime);
    EXPECT_FLOAT_EQ(exit.exitTime, 0.9f);
    // An exit time is enough by itself; a transition with neither an exit time nor conditions is
    // rejected, as a case further down shows.
    EXPECT_TRUE(exit.conditions.empty());
}

// A controller needs at least one usable state. A missing list, an empty one and one whose only
// state has no name all end as null.
TEST_F(AnimatorControllerTest, UnusableFilesLoadAsNullWithOneLine) {
    const char* broken[] = {
        "{ not json",
        R"({ "parameters": [] })",
        R"({ "states": [] })",
        R"({ "states": [ { "clip": "AnimTest/Idle" } ] })",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(AnimatorController::Parse(text, "Bad.controller"));
        // The last case also reports the nameless state it left out.
        EXPECT_GE(log.Entries().size(), 1u);
        EXPECT_LE(log.Entries().size(), 2u);
        EXPECT_TRUE(log.Contains("Bad.controller"));
    }
}

// Each case puts one bad transition ahead of a good one and expects only the good one to survive,
// with a single line logged.
TEST_F(AnimatorControllerTest, ABadTransitionIsLeftOutAndTheRestWorks) {
    struct Case {
        const char* transition;
        // Text the log line must contain: the unknown name, the reason, or the JSON path of the
        // bad value.
        const char* logged;
    };
    const Case cases[] = {
        {R"({ "from": "Idle", "to": "Nowhere", "conditions": [ { "parameter": "b", "mode": "If" } ] })",
         "Nowhere"},
        {R"({ "from": "Limbo", "to": "Idle", "conditions": [ { "parameter": "b", "mode": "If" } ] })",
         "Limbo"},
        {R"({ "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "ghost", "mode": "If" } ] })",
         "ghost"},
        {R"({ "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "n", "mode": "If" } ] })",
         "does not fit"},
        {R"({ "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "n", "mode": "Greater" } ] })",
         "compare"},
        {R"({ "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "b", "mode": "Maybe" } ] })",
         "Maybe"},
        {R"({ "from": "Idle", "to": "Walk" })", "fire at once"},
        {R"({ "from": 3, "to": "Walk", "conditions": [ { "parameter": "b", "mode": "If" } ] })",
         "/transitions/0/from: expected a state name"},
        {R"({ "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "b", "mode": 1 } ] })",
         "/transitions/0/conditions/0/mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        // Places the case's transition at index 0 and a valid Walk to Idle at index 1. Parameter b
        // is a Bool and n an Int, so "If" on n fails for its type, and "Greater" on n fails for
        // having no value to compare with.
        const std::string json = std::string(R"({
          "parameters": [ { "name": "b", "type": "Bool" }, { "name": "n", "type": "Int" } ],
          "states": [ { "name": "Idle", "clip": "AnimTest/Idle" },
                      { "name": "Walk", "clip": "AnimTest/Walk" } ],
          "transitions": [ )") + c.transition +
                                 R"(,
            { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "b", "mode": "IfNot" } ] } ] })";
        LogCapture log;
        auto controller = AnimatorController::Parse(json, "Partial.controller");
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->transitions.size(), 1u);
        // The survivor has moved from index 1 to 0, so its source state is what shows that the
        // right one was kept.
        EXPECT_EQ(controller->transitions[0].from, controller->FindState("Walk"));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_TRUE(log.Contains(c.logged));
        // The path counts positions in the file, not in the list that is kept.
        EXPECT_TRUE(log.Contains("/transitions/0"));
    }
}

TEST_F(AnimatorControllerTest, AMissingClipLeavesTheStateWithoutOne) {
    // Capturing starts before parsing because clips are loaded while the controller is read, and
    // that is when the missing one is reported.
    LogCapture log;
    auto c = Controller(R"({ "states": [ { "name": "Idle", "clip": "AnimTest/NoSuchClip" } ] })");
    ASSERT_TRUE(c);
    // The state itself stays, with a null clip, so code that uses a state's clip has to check it
    // first.
    EXPECT_FALSE(c->states[0].clip);
    EXPECT_TRUE(log.Contains("NoSuchClip"));
}

}  // namespace
