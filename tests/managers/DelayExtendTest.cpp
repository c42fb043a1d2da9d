// DelayExtend and DelayEventHandler: routine delays on scaled time that belong to their
// component (dropped silently when it cannot run them, or stops before they are due), and the
// single handler-based delay per object that a new call replaces.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "managers/DelayEventHandler.h"
#include "managers/DelayExtend.h"
#include "platform/foundation/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

// Adds nothing to Component; it only gives the delays a component to belong to, one that can be
// enabled, disabled and destroyed.
class DelayOwner : public engine::Component {};

// Time advances in steps of 0.1 s, and the delays whose firing is checked fall between two frames
// (0.15, 0.25, 0.35), so rounding in the summed frame times cannot decide the frame in which they
// fire.
constexpr float kFrame = 0.1f;

class DelayExtendTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::SetCurrent(&scene);
        Fresh();
    }
    // The clock is reached through static calls and some tests change the time scale, so it is
    // reset here to keep that from leaking into later tests.
    void TearDown() override { engine::Time::Reset(); }
    // A new owner on a fresh clock, for each case of a table; the last owner goes first.
    void Fresh() {
        // Goes through the Ref and not the raw object pointer, because a case may already have
        // destroyed the owner and the raw pointer cannot tell.
        engine::Scene::Destroy(objectRef.Get());
        // A tick of zero length lets the destruction take effect without passing any time. It
        // comes before ran is cleared, so nothing from the old owner can end up in the new case's
        // record.
        scene.Tick(0);
        engine::Time::Reset();
        ran.clear();
        object = scene.CreateObject("Owner");
        objectRef = object;
        owner = object->AddComponent<DelayOwner>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(kFrame);
    }
    // The label is captured by value and the fixture by pointer, so the returned callable may
    // outlive the argument but not the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { ran.push_back(what); };
    }

    engine::Scene scene;
    engine::SceneObject* object = nullptr;
    engine::Ref<engine::SceneObject> objectRef;
    DelayOwner* owner = nullptr;
    std::vector<std::string> ran;
};

TEST_F(DelayExtendTest, NewDelayRunsAfterTheScaledSeconds) {
    // The longer delay is started first, so the order "b", "a" shows that due time decides and not
    // the order of the calls. With 0.1 s frames, 0.15 is passed in the second frame and 0.35 in
    // the fourth.
    DelayExtend::NewDelay(owner, 0.35f, Note("a"));
    DelayExtend::NewDelay(owner, 0.15f, Note("b"));

    Frames(1);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    Frames(1);
    EXPECT_EQ(ran.size(), 1u) << "0.3 s have passed of the 0.35";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b", "a"})) << "several delays run side by side";
    Frames(5);
    EXPECT_EQ(ran.size(), 2u) << "each runs once";
}

TEST_F(DelayExtendTest, NewDelayFollowsTheTimeScaleAndStallsAtZero) {
    DelayExtend::NewDelay(owner, 0.32f, Note("a"));
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_TRUE(ran.empty()) << "no scaled time passes at scale 0";

    engine::Time::SetTimeScale(0.5f);
    // At half speed a frame adds 0.05 scaled seconds: six frames give 0.30, short of 0.32, and the
    // seventh gives 0.35.
    Frames(6);
    EXPECT_TRUE(ran.empty()) << "0.30 scaled seconds after 0.6 real ones";
    Frames(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DelayExtendTest, NewDelayOnAnOwnerThatCannotRunRoutinesNeverRuns) {
    struct Case {
        const char* name;
        std::function<void(DelayOwner&, engine::SceneObject&)> makeIdle;
    };
    const Case cases[] = {
        {"disabled component", [](DelayOwner& c, engine::SceneObject&) { c.SetEnabled(false); }},
        {"inactive object", [](DelayOwner&, engine::SceneObject& o) { o.SetActive(false); }},
        {"destroyed this frame",
         [](DelayOwner&, engine::SceneObject& o) { engine::Scene::Destroy(&o); }},
    };
    for (const Case& c : cases) {
        Fresh();
        // Created after Fresh, so warnings from tearing down the previous owner are not counted
        // against this case.
        engine::LogCapture capture;
        // The owner is made idle before the delay is requested; an owner that stops later is
        // covered by the next test.
        c.makeIdle(*owner, *object);
        DelayExtend::NewDelay(owner, 0.1f, Note("a"));
        // An object marked for destruction cannot be brought back, so that case just lets frames
        // pass. The others are made runnable again, which shows that the delay was dropped and not
        // merely kept waiting for its owner.
        if (object->isPendingDestroy()) {
            Frames(3);
        } else {
            owner->SetEnabled(true);
            object->SetActive(true);
            Frames(3);
        }
        EXPECT_TRUE(ran.empty()) << c.name;
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 0) << c.name << ": silently";
    }
}

TEST_F(DelayExtendTest, NewDelayEndsWhenItsOwnerStopsDuringTheWait) {
    struct Case {
        const char* name;
        std::function<void(DelayOwner&, engine::SceneObject&)> stop;
    };
    const Case cases[] = {
        {"disabled and enabled again",
         [](DelayOwner& c, engine::SceneObject&) {
             // No frame passes between the two calls, so the delay has to end at the moment of
             // disabling. A check made once per frame would see an enabled component and miss it.
             c.SetEnabled(false);
             c.SetEnabled(true);
         }},
        {"object deactivated and activated again",
         [](DelayOwner&, engine::SceneObject& o) {
             o.SetActive(false);
             o.SetActive(true);
         }},
        {"component destroyed",
         [](DelayOwner& c, engine::SceneObject&) { engine::Scene::Destroy(&c); }},
        {"object destroyed",
         [](DelayOwner&, engine::SceneObject& o) { engine::Scene::Destroy(&o); }},
    };
    for (const Case& c : cases) {
        Fresh();
        DelayExtend::NewDelay(owner, 0.25f, Note("a"));
        // One frame puts the clock at 0.1 of 0.25 s, so the owner stops while the delay is under
        // way. The five frames afterwards go well past the due time.
        Frames(1);
        c.stop(*owner, *object);
        Frames(5);
        EXPECT_TRUE(ran.empty()) << c.name;
    }
}

TEST_F(DelayExtendTest, DelayKeepsOnlyTheLastCallOfAnObject) {
    EXPECT_EQ(DelayExtend::Delay(owner, 0.35f, Note("first")), owner) << "returned for chaining";
    Frames(1);
    // Issued at 0.1 s, so it is due at 0.35 s on the clock, the same moment as the first. Both
    // would show up in the fourth frame if the first were still pending.
    DelayExtend::Delay(owner, 0.25f, Note("second"));
    // Counted once the handler exists. The comparison at the end then shows that neither firing
    // nor GetDelayEventHandler adds another component.
    const int components = object->componentCount();

    Frames(2);
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    Frames(5);
    EXPECT_EQ(ran.size(), 1u) << "fires once";
    DelayEventHandler* handler = DelayExtend::GetDelayEventHandler(owner);
    EXPECT_FALSE(handler->start);
    EXPECT_EQ(object->componentCount(), components) << "one handler per object";
}

TEST_F(DelayExtendTest, DelayWithNoTimeNeverFiresAndCancelsThePendingOne) {
    // Zero and a negative time must behave alike: the call still replaces the pending delay but
    // starts nothing. Ten frames cover 1 s, far beyond the 0.2 s of the cancelled one.
    for (float timer : {0.0f, -1.0f}) {
        Fresh();
        DelayExtend::Delay(owner, 0.2f, Note("pending"));
        DelayExtend::Delay(owner, timer, Note("none"));
        Frames(10);
        EXPECT_TRUE(ran.empty()) << "timer " << timer;
    }
}

TEST_F(DelayExtendTest, DelayCountsScaledTimeAndMayBeRenewedFromItsHandler) {
    DelayEventHandler* handler = DelayExtend::GetDelayEventHandler(owner);
    int fired = 0;
    // Captures by reference, itself included, so that it can pass itself on. That holds up because
    // these locals live until the test ends, and no renewal is left pending after the third run.
    std::function<void()> again = [&] {
        ++fired;
        // Called from inside the callable that the handler is running at that moment, so replacing
        // the stored one must neither break the current call nor be undone when it returns.
        if (fired < 3) handler->Delay(0.15f, again);  // replaces the running handler
    };
    handler->Delay(0.15f, again);

    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(fired, 0);
    engine::Time::SetTimeScale(1);
    // A 0.15 s delay needs two frames of 0.1 s, so three in a row take about six. The remaining
    // frames show that no fourth run follows.
    Frames(12);
    EXPECT_EQ(fired, 3);
}

}  // namespace
