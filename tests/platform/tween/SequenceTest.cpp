// Sequences: where appended, joined and inserted tweens, intervals and callbacks fall on the
// timeline; loops of whole sequences; completing and killing them; what may not be placed.
#include <gtest/gtest.h>

#include <cstdio>

#include "TweenFixture.h"
#include "platform/foundation/Log.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
protected:
    /// A linear float tween named `name` that logs "name start@t" and "name done@t".
    TweenHandle Part(const std::string& name, float duration, float* target = nullptr) {
        return Tweens::Float(*owner, 0, 1, duration,
                             [target](float v) {
                                 if (target) *target = v;
                             })
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Log(name + " start"); })
            .OnComplete([this, name] { Log(name + " done"); });
    }
    void Log(const std::string& what) {
        char at[32];
        std::snprintf(at, sizeof at, "@%g", clock);
        events.push_back(what + at);
    }
    /// Steps of 0.25 s, keeping the clock the log shows.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            clock += 0.25f;
            Step(0.25f);
        }
    }
    float clock = 0;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackTimings) {
    Sequence s = Tweens::NewSequence(*owner)
                     .Append(Part("A", 1.0f))
                     .Join(Part("B", 0.5f))
                     .AppendInterval(0.5f)
                     .AppendCallback([this] { Log("callback"); })
                     .Append(Part("C", 1.0f))
                     .OnComplete([this] { Log("sequence done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Run(10);
    EXPECT_EQ(events, (Strings{"A start@0.25", "B start@0.25", "B done@0.5", "A done@1",
                               "callback@1.5", "C start@1.5", "C done@2.5", "sequence done@2.5"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertPrependAndInsertCallback) {
    Sequence s = Tweens::NewSequence(*owner)
                     .Append(Part("A", 0.5f))
                     .Insert(1.0f, Part("B", 0.5f))
                     .InsertCallback(0.75f, [this] { Log("callback"); })
                     .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    Run(8);
    EXPECT_EQ(events,
              (Strings{"A start@0.5", "A done@1", "callback@1.25", "B start@1.5", "B done@2"}));
}

TEST_F(SequenceTest, AnAppendedTweenStartsWhereThePreviousOneEnded) {
    SceneObject* box = scene.CreateObject("Box");
    Transform& t = box->transform();
    Tweens::NewSequence(t)
        .Append(Tweens::MoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 3.0f, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(t.position().x, 2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(t.position().x, 2.5f);
    Step(0.25f);  // 2 s: the first loop's end is the second loop's start
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    // The second loop replays both from their first start values: the later tween must not
    // put its start back over the earlier one.
    Step(0.5f);
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
    Step(0.5f, 3);
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
}

TEST_F(SequenceTest, PlacedTweensAreDrivenOnlyByTheSequence) {
    float placed = 0;
    TweenHandle inner = Part("inner", 1.0f, &placed);
    Sequence s = Tweens::NewSequence(*owner).AppendInterval(1.0f).Append(inner);
    Step(0.5f);
    EXPECT_EQ(placed, 0.0f);  // not updated on its own
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(TweenManager::Get().Count(), 1);  // the sequence alone

    LogCapture capture;
    inner.Kill();
    inner.Pause();
    EXPECT_EQ(capture.Count("driven by the sequence"), 2);
    Step(1.0f);
    EXPECT_FLOAT_EQ(placed, 0.5f);

    s.Kill();
    EXPECT_FALSE(inner.IsActive());  // dies with its sequence
}

TEST_F(SequenceTest, RestartLoopsReplayEveryCallbackAndValue) {
    float v = 0;
    int atStart = 0, atEnd = 0, steps = 0, completes = 0;
    Tweens::NewSequence(*owner)
        .InsertCallback(0.0f, [&] { ++atStart; })
        .Append(Part("A", 1.0f, &v))
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    Run(5);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    Run(3);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(events, (Strings{"A start@0.25", "A done@1", "A done@2"}));  // OnStart once ever
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackwards) {
    float a = 0, b = 0;
    int callbacks = 0;
    Tweens::NewSequence(*owner)
        .Append(Part("A", 1.0f, &a))
        .InsertCallback(1.0f, [&] { ++callbacks; })
        .Append(Part("B", 1.0f, &b))
        .SetLoops(2, LoopType::Yoyo);
    Run(8);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Run(2);  // 2.5 s: half a second back from the end
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    Run(4);  // 3.5 s
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(callbacks, 2);  // passed on the way there and on the way back
    Run(2);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(SequenceTest, RestartReplaysFromTheStart) {
    float a = 0, b = 0;
    int callbacks = 0;
    Sequence s = Tweens::NewSequence(*owner)
                     .Append(Part("A", 1.0f, &a))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(Part("B", 1.0f, &b))
                     .SetAutoKill(false);
    Run(8);
    EXPECT_TRUE(s.IsComplete());
    s.Restart();
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Run(6);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SequenceTest, AYoyoParentPlaysALoopedInnerSequenceBackwards) {
    float a = 0;
    Sequence inner = Tweens::NewSequence(*owner).Append(Part("A", 0.5f, &a)).SetLoops(2);
    Tweens::NewSequence(*owner).Append(inner).SetLoops(2, LoopType::Yoyo);
    const float expected[] = {0.5f, 0.0f, 0.5f, 1.0f,   // forwards through both inner loops
                              0.5f, 0.0f, 0.5f, 0.0f};  // and back through them
    for (float e : expected) {
        Run(1);
        EXPECT_FLOAT_EQ(a, e) << "at " << clock;
    }
    EXPECT_EQ(TweenManager::Get().Count(), 0);
}

TEST_F(SequenceTest, CompletingJumpsEverythingToTheEnd) {
    float a = 0, b = 0;
    int callbacks = 0, completes = 0;
    Sequence s = Tweens::NewSequence(*owner)
                     .Append(Part("A", 1.0f, &a))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(Part("B", 1.0f, &b))
                     .OnComplete([&] { ++completes; });
    Run(1);
    s.Complete();
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(completes, 1);
    // Inner callbacks are skipped by a jump: only the sequence's own OnComplete runs.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(events, Strings{"A start@0.25"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, APlacedTweenWhoseOwnerDiesDropsOutAlone) {
    SceneObject* doomed = scene.CreateObject("Doomed");
    int doomedSets = 0;
    float other = 0;
    bool done = false;
    Tweens::NewSequence(*owner)
        .Append(Tweens::Float(*doomed, 0, 1, 1, [&](float) { ++doomedSets; }))
        .Join(Part("other", 1.0f, &other))
        .OnComplete([&] { done = true; });
    scene.Tick(0.25f);
    EXPECT_EQ(doomedSets, 1);
    Scene::Destroy(doomed);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_EQ(doomedSets, 1);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, RefusesWhatCannotBePlaced) {
    LogCapture capture;
    TweenHandle running = Part("running", 1.0f);
    Sequence played = Tweens::NewSequence(*owner).AppendInterval(5.0f);
    Step(0.25f);  // `running` and `played` have started

    TweenHandle endless = Part("endless", 1.0f).SetLoops(-1);
    Sequence fresh = Tweens::NewSequence(*owner);
    fresh.Append(running).Append(endless).Append(fresh);
    EXPECT_TRUE(capture.Contains("has already started"));
    EXPECT_TRUE(capture.Contains("loops for ever; inside a sequence it plays once"));
    EXPECT_TRUE(capture.Contains("cannot contain itself"));
    EXPECT_FLOAT_EQ(fresh.Duration(), 1.0f);
    EXPECT_TRUE(running.IsPlaying());  // refused, so still on its own

    // Once a sequence has played, its timeline is fixed.
    played.AppendInterval(1.0f);
    played.Append(Part("late", 1.0f));
    EXPECT_EQ(capture.Count("cannot change once it has started"), 2);
    EXPECT_FLOAT_EQ(played.Duration(), 5.0f);

    // A sequence placed in another is fixed too, and may not be placed twice.
    Sequence inner = Tweens::NewSequence(*owner).AppendInterval(0.5f);
    Tweens::NewSequence(*owner).Append(inner);
    Tweens::NewSequence(*owner).Append(inner);
    inner.AppendInterval(1.0f);
    EXPECT_TRUE(capture.Contains("in a sequence already"));
    EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
}

TEST_F(SequenceTest, NestedSequencesAndFixedStep) {
    float a = 0, b = 0;
    Sequence inner = Tweens::NewSequence(*owner).Append(Part("A", 0.5f, &a)).SetLoops(2);
    bool done = false;
    Tweens::NewSequence(*owner)
        .Append(inner)
        .Append(Part("B", 0.5f, &b))
        .SetUpdate(UpdateType::Fixed)
        .OnComplete([&] { done = true; });
    Time::SetFixedDeltaTime(0.05f);
    for (int i = 0; i < 15; ++i) scene.Tick(0.05f);  // 0.75 s: A's second loop half done
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_FALSE(done);
    for (int i = 0; i < 15; ++i) scene.Tick(0.05f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_TRUE(done);
}
