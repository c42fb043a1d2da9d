// Shared fixture for the animation tests: a few clips written to a temporary content folder
// (found through Resources like real content) and a small character whose bones the clips move.
//
//   Character (Animator) / Rig / hips (rest 0, 1, 0) / spine (rest 0, 0.2, 0)
//                                    / thigh.L (rest -0.1, -0.05, 0)
//
// Clips, all 1 s unless noted: Idle (spine 0°), Walk (spine 60° about x, thigh.L swinging),
// Attack (0.5 s, once, spine 90°), Hit (0.4 s, once, spine -45°), Run (hips travel 2 m along z
// per loop, rising 0.1 m halfway), Steps (events "_Step" 0 / 1 / 2 at 0, 0.25 and 0.75 s).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/TempDir.h"

namespace animtest {

/// The controller most tests use.
inline constexpr const char* kMainController = R"({
  "parameters": [ { "name": "isWalk", "type": "Bool", "default": false },
                  { "name": "isHit", "type": "Trigger" },
                  { "name": "attackID", "type": "Int", "default": 0 } ],
  "defaultState": "Idle",
  "states": [ { "name": "Idle", "clip": "AnimTest/Idle" },
              { "name": "Walk", "clip": "AnimTest/Walk" },
              { "name": "Attack", "clip": "AnimTest/Attack" },
              { "name": "Hit", "clip": "AnimTest/Hit" },
              { "name": "Run", "clip": "AnimTest/Run" },
              { "name": "Steps", "clip": "AnimTest/Steps" } ],
  "transitions": [
    { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "isWalk", "mode": "If" } ] },
    { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "isWalk", "mode": "IfNot" } ] },
    { "from": "Any", "to": "Hit", "conditions": [ { "parameter": "isHit", "mode": "If" } ] },
    { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1 },
    { "from": "Idle", "to": "Attack",
      "conditions": [ { "parameter": "attackID", "mode": "Equals", "value": 1 } ] },
    { "from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 0.9 } ] })";

class AnimFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new testsupport::TempDir("anim-test");
        const std::filesystem::path folder = dir_->Path() / "AnimTest";
        std::filesystem::create_directories(folder);
        auto write = [&](const char* name, const char* text) {
            std::ofstream(folder / (std::string(name) + ".anim")) << text;
        };
        write("Idle", R"({ "length": 1, "loop": true,
            "bones": { "spine": { "rotation": [[0, 0, 0, 0]] } } })");
        write("Walk", R"({ "length": 1, "loop": true,
            "bones": { "spine": { "rotation": [[0, 60, 0, 0]] },
                       "thigh.L": { "rotation": [[0, 0, 0, 0], [0.5, 30, 0, 0], [1, 0, 0, 0]] } } })");
        write("Attack", R"({ "length": 0.5, "loop": false,
            "bones": { "spine": { "rotation": [[0, 90, 0, 0]] } } })");
        write("Hit", R"({ "length": 0.4, "loop": false,
            "bones": { "spine": { "rotation": [[0, -45, 0, 0]] } } })");
        write("Run", R"({ "length": 1, "loop": true,
            "bones": { "hips": { "position": [[0, 0, 0, 0], [0.5, 0, 0.1, 1], [1, 0, 0, 2]] } } })");
        write("Steps", R"({ "length": 1, "loop": true,
            "bones": { "spine": { "rotation": [[0, 0, 0, 0]] } },
            "events": [ { "time": 0, "function": "_Step", "argument": 0 },
                        { "time": 0.25, "function": "_Step", "argument": 1 },
                        { "time": 0.75, "function": "_Step", "argument": 2 } ] })");
        engine::Resources::AddSearchRoot(dir_->Path());
    }
    static void TearDownTestSuite() {
        engine::Resources::RemoveSearchRoot(dir_->Path());
        delete dir_;
        dir_ = nullptr;
    }

    void SetUp() override {
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene);
    }

    /// The temporary content folder (a Resources search root) holding "AnimTest/".
    static const std::filesystem::path& ContentDir() { return dir_->Path(); }

    static std::shared_ptr<engine::AnimatorController> Controller(const char* json) {
        auto c = engine::AnimatorController::Parse(json, "Test.controller");
        EXPECT_TRUE(c);
        return c;
    }

    /// Builds the character with an Animator running `controllerJson` and wakes it.
    engine::Animator* MakeCharacter(const char* controllerJson = kMainController) {
        character = scene.CreateObject("Character");
        character->SetActive(false);
        engine::SceneObject* rig = scene.CreateObject("Rig", &character->transform());
        hips = &scene.CreateObject("hips", &rig->transform())->transform();
        hips->SetLocalPosition({0, 1, 0});
        spine = &scene.CreateObject("spine", hips)->transform();
        spine->SetLocalPosition({0, 0.2f, 0});
        thigh = &scene.CreateObject("thigh.L", hips)->transform();
        thigh->SetLocalPosition({-0.1f, -0.05f, 0});
        animator = character->AddComponent<engine::Animator>();
        animator->controller = Controller(controllerJson);
        character->SetActive(true);
        return animator;
    }

    /// Runs whole 1/60 s frames covering `seconds`.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) scene.Tick(1.0f / 60.0f);
    }

    /// Degrees between `t`'s local rotation and `xDeg` about x.
    static float OffBy(const engine::Transform& t, float xDeg) {
        return engine::Quaternion::Angle(engine::Quaternion::Euler(xDeg, 0, 0), t.localRotation());
    }

    engine::Scene scene;
    engine::SceneObject* character = nullptr;
    engine::Transform* hips = nullptr;
    engine::Transform* spine = nullptr;
    engine::Transform* thigh = nullptr;
    engine::Animator* animator = nullptr;

private:
    static inline testsupport::TempDir* dir_ = nullptr;
};

}  // namespace animtest
