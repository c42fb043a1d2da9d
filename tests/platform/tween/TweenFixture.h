// Test fixture for the tween suites: a fresh clock, scene and tween set per test, an owner
// object, and a float that linear test tweens drive while counting the setter calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
        engine::TweenManager::Get().Clear();
        owner = scene.CreateObject("Owner");
    }
    void TearDown() override { engine::TweenManager::Get().Clear(); }

    /// One normal tween update of `seconds`, scaled and real alike (no scene frame).
    static void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) engine::TweenManager::Get().Update(seconds, seconds);
    }
    /// A linear tween of `value` to `end` over `duration`, owned by `owner`.
    engine::TweenHandle ValueTween(float end = 1.0f, float duration = 1.0f) {
        return engine::Tweens::To(
                   *owner, [this] { return value; },
                   [this](float v) {
                       value = v;
                       ++sets;
                   },
                   end, duration)
            .SetEase(engine::Ease::Linear);
    }
    /// A callback that appends `event` to `events`.
    std::function<void()> Note(std::string event) {
        return [this, event] { events.push_back(event); };
    }

    engine::Scene scene;
    engine::SceneObject* owner = nullptr;
    float value = 0.0f;
    int sets = 0;
    std::vector<std::string> events;
};
