// TimerExtensions::AttachTimer: the timer is its behaviour's and ends with it.
#include <gtest/gtest.h>

#include "managers/TimerExtensions.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace {

class AttachTimerOwner : public engine::Component {};

TEST(TimerExtensions, AnAttachedLoopRunsOnRealTimeUntilItsBehaviourIsDestroyed) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    auto* owner = scene.CreateObject("Owner")->AddComponent<AttachTimerOwner>();
    int rounds = 0;
    float lastElapsed = -1;

    // The callbacks refer to locals of this test, so the timer must not fire after they are gone.
    // The trailing flags request looping and real time.
    TimerExtensions::AttachTimer(
        owner, 0.2f, [&] { ++rounds; }, [&](float elapsed) { lastElapsed = elapsed; }, true, true);
    engine::Time::SetTimeScale(0);
    // 0.6 real seconds at a time scale of 0 give three rounds of 0.2 s.
    for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
    EXPECT_EQ(rounds, 3);
    EXPECT_GE(lastElapsed, 0.0f);

    engine::Scene::Destroy(owner);
    // The same span again would bring the count to 6 if the timer had outlived its owner.
    for (int i = 0; i < 6; ++i) scene.Tick(0.1f);
    EXPECT_EQ(rounds, 3);
    engine::Time::Reset();
}

}  // namespace
