// Killing and completing tweens by handle, id and target, from outside and from inside their
// own callbacks; tweens created and killed while the update loop runs.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/foundation/Log.h"

using namespace engine;

namespace {

using TweenKill = TweenFixture;

}  // namespace

// Checks what survives when tweens are killed, completed, restarted or created, both between
// updates and from callbacks inside one. The tests count setter calls and callbacks, then ask the
// shared TweenManager how many tweens remain. ValueTween drives the fixture's `value` linearly, so
// values at a given time can be worked out by hand. The manager updates tweens in the order they
// were created, and several tests depend on that order to decide which tween acts before another
// has had its turn.
TEST_F(TweenKill, KillByIdWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (const Case c : {Case{false, 0.25f, 0}, Case{true, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete ? "completing" : "not completing");
        // The last round's "Other" tween is still alive and refers to that round's `other`, which
        // is gone. It has to be dropped before the next update could call its setter.
        TweenManager::Get().Clear();
        value = 0;
        int completes = 0, kills = 0;
        float other = 0;
        ValueTween(1.0f, 1.0f).SetId("FistTween").OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
        Tweens::Float(*owner, 0, 1, 1, [&](float v) { other = v; }).SetId("Other");
        Step(0.25f);

        // Without completing, the value stays at the 0.25 it had reached. With completing, it
        // jumps to 1 and OnComplete runs before the tween dies. OnKill runs once either way.
        EXPECT_EQ(TweenManager::Get().Kill("FistTween", c.complete), 1);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(TweenManager::Get().IsTweening("FistTween"));
        EXPECT_TRUE(TweenManager::Get().IsTweening("Other"));
        EXPECT_EQ(TweenManager::Get().Kill("FistTween"), 0);

        // Completing calls the setter once more, so the count is taken after the kill rather than
        // before it.
        const int setsAfterKill = sets;
        Step(0.25f);
        EXPECT_EQ(sets, setsAfterKill);
        EXPECT_GT(other, 0.25f);
    }
}

TEST_F(TweenKill, KillByIdReachesEveryTweenWithTheIdAndCompleteByIdKeepsOthers) {
    float a = 0, b = 0;
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { a = v; }).SetId("Pulse");
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { b = v; }).SetId("Pulse");
    ValueTween().SetId("Stay");
    Step(0.25f);
    // Both tweens with the id are completed and counted, and they leave the manager at once: the
    // count below is 1 with no update in between.
    EXPECT_EQ(TweenManager::Get().Complete("Pulse"), 2);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(TweenManager::Get().Count(), 1);
    EXPECT_EQ(TweenManager::Get().Kill("Stay"), 1);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(TweenKill, KillingItsOwnIdFromItsOwnCallbacks) {
    // From OnUpdate: the value of that update is set, nothing after it runs.
    int completes = 0, kills = 0;
    ValueTween()
        .SetId("Self")
        .OnUpdate([&] { TweenManager::Get().Kill("Self"); })
        .OnComplete([&] { ++completes; })
        .OnKill([&] { ++kills; });
    Step(0.25f);
    // The tween died in the step before, so this one must add no setter call, and `sets` stays at
    // 1.
    Step(0.25f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);

    // From OnComplete: killed once, not again by the end of its own completion.
    kills = 0;
    // Starts at -1 so that a callback that never ran can be told from a Kill that found nothing
    // and returned 0.
    int killedInside = -1;
    ValueTween(1.0f, 0.5f)
        .SetId("Self")
        .OnComplete([&] { killedInside = TweenManager::Get().Kill("Self"); })
        .OnKill([&] { ++kills; });
    Step(0.5f);
    // While OnComplete runs, the tween still counts as alive under its id, so Kill finds it and
    // returns 1.
    EXPECT_EQ(killedInside, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(TweenKill, OnCompleteMayKillItsIdAndStartItAgain) {
    // The usual game rule: when the tween ends, kill whatever has the id and start the next one.
    int rounds = 0;
    // Declared before it is assigned because the lambda calls it by reference. It has to outlive
    // the tweens whose callbacks use it.
    std::function<void()> next;
    next = [&] {
        TweenManager::Get().Kill("FistTween");
        ++rounds;
        // The new tween reads its start value at its first update. Without this it would run from
        // 1 to 1 and show no movement.
        value = 0;
        if (rounds < 3) ValueTween(1.0f, 0.5f).SetId("FistTween").OnComplete([&] { next(); });
    };
    ValueTween(1.0f, 0.5f).SetId("FistTween").OnComplete([&] { next(); });
    Step(0.5f);
    EXPECT_EQ(rounds, 1);
    EXPECT_TRUE(TweenManager::Get().IsTweening("FistTween"));  // the new one survived
    EXPECT_FLOAT_EQ(value, 0.0f);                              // and waits for the next update
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The second tween ends on the first of these steps and starts the third, which takes the
    // other two. Round 3 starts nothing, so the manager ends up empty.
    Step(0.25f, 3);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(TweenKill, RestartFromOnCompleteKeepsTheTweenAlive) {
    int completes = 0;
    TweenHandle h = ValueTween(1.0f, 0.5f);
    h.OnComplete([&] {
        // Restarting inside OnComplete cancels the kill that would follow. The third completion
        // does not restart, so the tween dies there with its value at 1.
        if (++completes < 3) h.Restart();
    });
    Step(0.5f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 0.0f);  // back at the start
    Step(0.5f, 2);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenKill, RestartFromOnUpdateAbandonsTheRestOfThatUpdate) {
    bool restarted = false;
    TweenHandle h = ValueTween(1.0f, 0.5f).OnStepComplete(Note("step")).OnComplete(Note("done"));
    // Attached in a separate statement because the callback needs `h`, which has to be assigned
    // first.
    h.OnUpdate([&] {
        if (restarted) return;
        // Set before the restart, and checked on each call. Restarting on each update would keep
        // the tween from ever finishing.
        restarted = true;
        h.Restart();
    });
    Step(0.5f);  // would complete, but OnUpdate restarts it first
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_TRUE(h.IsPlaying());
    // A full 0.5 s is needed again, since the restart threw away the time already run. "step" and
    // "done" then arrive once each.
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "done"}));
}

TEST_F(TweenKill, ATweenKilledBeforeItsTurnDoesNotUpdate) {
    float later = 0, earlier = 0;
    // Declared ahead of `first` so that its callback can refer to it; it is given its tween before
    // the first update.
    TweenHandle second;
    TweenHandle first = ValueTween().OnUpdate([&] { second.Kill(); });
    second = Tweens::Float(*owner, 0, 1, 1, [&](float v) { later = v; });
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { earlier = v; }).OnUpdate([&] { first.Kill(); });
    // In creation order, `first` sets `value` and kills `second`, which is then skipped, and the
    // third tween kills `first`. The third is the one left.
    Step(0.25f);
    EXPECT_EQ(later, 0.0f);  // killed before its turn
    EXPECT_GT(value, 0.0f);  // `first` ran before being killed by the third
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(TweenManager::Get().Count(), 1);
}

TEST_F(TweenKill, TweensCreatedDuringAnUpdateStartOnTheNext) {
    float created = -1;
    bool made = false;
    ValueTween().OnUpdate([&] {
        if (made) return;
        made = true;
        Tweens::Float(*owner, 0, 1, 1, [&](float v) { created = v; }).SetEase(Ease::Linear);
    });
    Step(0.25f);
    EXPECT_EQ(created, -1.0f);
    Step(0.25f);
    // The new tween has run for this update alone, 0.25 of its 1 s. The time of the update that
    // created it is not counted.
    EXPECT_FLOAT_EQ(created, 0.25f);
}

TEST_F(TweenKill, KillAllFromACallbackStopsTheRestOfThePass) {
    float later = 0, survivor = -1;
    int completes = 0;
    ValueTween(1.0f, 0.25f).OnComplete([&] {
        ++completes;
        // Ends the tweens that exist at this moment, including `later`, whose turn had not come.
        // The one started on the next line is not touched, but has to wait for the next update.
        TweenManager::Get().KillAll();
        Tweens::Float(*owner, 0, 1, 1, [&](float v) { survivor = v; });
    });
    Tweens::Float(*owner, 0, 1, 1, [&](float v) { later = v; });
    Step(0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(later, 0.0f);
    EXPECT_EQ(TweenManager::Get().Count(), 1);  // the tween made after KillAll
    Step(0.25f);
    EXPECT_GT(survivor, 0.0f);
}

TEST_F(TweenKill, KillAllWithCompleteEndsEverything) {
    float other = 0;
    ValueTween();
    Tweens::Float(*owner, 0, 5, 1, [&](float v) { other = v; });
    // No update has run yet, and still both tweens must be taken to their ends of 1 and 5.
    EXPECT_EQ(TweenManager::Get().KillAll(true), 2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 5.0f);
}

TEST_F(TweenKill, KillTargetTakesOnlyThatOwnersTweens) {
    SceneObject* enemy = scene.CreateObject("Enemy");
    int completes = 0;
    Tweens::Move(enemy->transform(), {0, 0, 4}, 1).OnComplete([&] { ++completes; });
    Tweens::Scale(enemy->transform(), 2.0f, 1);
    Tweens::Float(*enemy, 0, 1, 1, [](float) {});  // owned by the object, not its transform
    ValueTween();
    // The transform and its object are separate targets. Move and Scale belong to the transform,
    // which gives 2; the enemy's Float and the owner's tween are the two left.
    EXPECT_EQ(TweenManager::Get().KillTarget(enemy->transform(), true), 2);
    EXPECT_EQ(enemy->transform().position(), Vector3(0, 0, 4));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenManager::Get().Count(), 2);
    EXPECT_EQ(TweenManager::Get().KillTarget(*enemy), 1);
}

TEST_F(TweenKill, AHandleToADeadTweenDoesNothing) {
    TweenHandle dead = ValueTween().SetId("Old");
    dead.Kill();
    Step(0.25f);                                    // its record is recycled...
    TweenHandle fresh = ValueTween().SetId("New");  // ...and may be reused by this one

    dead.Kill();
    dead.Complete();
    dead.Pause();
    dead.Restart();
    // Setters on a dead handle can still be chained but change nothing. Were they to reach a
    // reused record, `fresh` would get the id "Hijack" and fail on completion.
    dead.SetLoops(5).SetId("Hijack").OnComplete([] { FAIL(); });
    EXPECT_FALSE(dead.IsActive());
    EXPECT_FALSE(dead.IsPlaying());
    EXPECT_FALSE(dead);
    EXPECT_EQ(dead.Elapsed(), 0.0f);
    EXPECT_EQ(dead.id(), "");

    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.id(), "New");
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // A handle that was never given a tween must behave like a dead one.
    TweenHandle never;
    EXPECT_FALSE(never.IsActive());
    never.Kill();
}

TEST_F(TweenKill, ClearDropsEverythingSilently) {
    int callbacks = 0;
    ValueTween().OnKill([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    // Unlike a kill, Clear runs neither OnKill nor OnComplete, and it leaves the value where it
    // was.
    TweenManager::Get().Clear();
    Step(1.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}
