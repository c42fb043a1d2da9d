// Test fixture for the loading screen: a fresh data directory, a temporary content folder with
// a small loading scene (the bar, the test-version panel) and a one-object "game" scene (its
// VideoManager only), the
// publisher SDK stand-in with the ready delay a test sets, and frames run as the app runs them
// (scene tick, SDK updates, then the held scene load).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/AdMediation.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/services/PublisherSdk.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TempDir.h"
#include "ui/LoadingPannel.h"

namespace loadingtest {

// Runs the loading screen from start to game scene with nothing but temporary folders and a
// publisher SDK whose readiness the test controls. SetUp resets the engine's shared state and
// writes the game scene; a test then calls Build once to start the SDK and create the loading
// scene, and steps frames while watching the bar's fill and whether the game's root has appeared.
// The engine services are global, so TearDown undoes what SetUp and Build did, and the next test
// starts from the same state.
class LoadingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        engine::DataDirectory::SetOverride(data_.Path());
        // Closed after the override is set, and again before it is removed in TearDown, so that
        // preferences are not left open across a change of folder.
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::SceneLoader::Reset();
        engine::AdMediation::Reset();
        engine::Resources::AddSearchRoot(content_.Path());
        engine::Scene::SetCurrent(&scene);
        std::filesystem::create_directories(content_.Path() / "LoadingTest");
        std::ofstream(content_.Path() / "LoadingTest" / "Game.json")
            << R"({ "name": "GameRoot", "components": [{ "VideoManager": {} }] })";
    }
    void TearDown() override {
        // Tweens go first, while the objects they animate still exist.
        engine::TweenManager::Get().KillAll();
        engine::SceneLoader::Reset();
        // Takes the keep-across-loads mark off every root, including any set during the test,
        // before the scene is cleared.
        for (engine::SceneObject* root : scene.rootObjects()) root->SetDontDestroyOnLoad(false);
        scene.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::AdMediation::Reset();
        engine::PublisherSdk::Reset();
        engine::EventSystem::Reset();
        engine::Input::Reset();
        engine::Resources::RemoveSearchRoot(content_.Path());
        // Each test writes its own file under the name LoadingTest/Loading. A cached template
        // would hand the next test this one's scene, with its isChooseVer setting.
        engine::Resources::ClearCache();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        engine::Time::Reset();
    }

    /// Starts the publisher SDK (ready after `readySeconds`, never with failStart) and builds
    /// the loading scene; `chooseVer` asks for the A/B group first.
    void Build(double readySeconds, bool failStart = false, bool chooseVer = false,
               int remoteGroup = 0) {
        engine::PublisherSdk::Settings sdk;
        sdk.remoteConfig["NoTouchInterstitials"] = remoteGroup;
        sdk.readyDelaySeconds = readySeconds;
        sdk.failStart = failStart;
        // Reset comes first to drop the previous run, and the settings must be in place before
        // Start, as the delay and the failure flag shape the start itself.
        engine::PublisherSdk::Reset();
        engine::PublisherSdk::Configure(sdk);
        engine::PublisherSdk::Start();
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the load below reads it.
        std::ofstream(content_.Path() / "LoadingTest" / "Loading.json") << LoadingScene(chooseVer);
        auto scenery = engine::Resources::Load<engine::Template>("LoadingTest/Loading");
        // A failure here leaves Build only; the calling test goes on unless it checks for a fatal
        // failure.
        ASSERT_TRUE(scenery);
        scenery->Instantiate();
    }
    /// Frames as the app runs them.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            Step();
        }
    }
    void Step() {
        // The tick comes first and the scene load last, so a load asked for during the tick or by
        // an SDK update is taken up after the scene has finished walking its objects, within the
        // same frame. Called directly, Step runs a frame without beginning a new input frame.
        scene.Tick(kFrame);
        engine::PublisherSdk::Update();
        engine::AdMediation::Update();
        engine::SceneLoader::Update(scene);
    }
    // Adding a half rounds to the nearest frame: 0.99 s is 59.4 frames and runs 59.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    LoadingPannel* loading() { return scene.FindObjectOfType<LoadingPannel>(true); }
    float Fill() {
        LoadingPannel* panel = loading();
        engine::Image* bar = panel ? panel->ProgressBarImg() : nullptr;
        // Minus one marks a missing panel or bar, which keeps it apart from an empty bar at 0.
        return bar ? bar->fillAmount() : -1.0f;
    }
    // GameRoot is the root's name in the Game.json that SetUp writes, so finding it means the game
    // scene has been created.
    bool GameActive() { return scene.Find("GameRoot") != nullptr; }

    // The flag is spliced in as a bare JSON true or false. The gameScene path must match the file
    // written in SetUp, and the version panel starts inactive, so it shows only if something
    // activates it.
    static std::string LoadingScene(bool chooseVer) {
        return std::string(R"({ "name": "Loading", "children": [
          { "name": "Managers", "components": [{ "VideoManager": {} }] },
          {
            "name": "UIRoot",
            "components": [{ "RectTransform": {} },
                           { "Canvas": { "referenceResolution": [1080, 1920] } },
                           { "UIManager": {} }],
            "children": [
              { "name": "LoadingPannel",
                "components": [{ "RectTransform": {} },
                               { "LoadingPannel": { "gameScene": "LoadingTest/Game",
                                                    "isChooseVer": )") +
               (chooseVer ? "true" : "false") + R"( } }],
                "children": [{ "name": "ProgressBar",
                               "components": [{ "RectTransform": {} },
                                              { "Image": { "type": "Filled" } }] }] },
              { "name": "ChooseTestVersionPanel", "active": false,
                "components": [{ "RectTransform": {} }, { "ChooseTestVersionPanel": {} }],
                "children": [
                  { "name": "Test",
                    "components": [{ "RectTransform": {} }, { "TypingField": {} }],
                    "children": [{ "name": "Text", "components": [{ "RectTransform": {} },
                                                                  { "Text": {} }] }] },
                  { "name": "Enter", "components": [{ "RectTransform": {} }, { "Image": {} },
                                                    { "Button": {} }] }] }
            ] }] })";
    }

    // Members are destroyed in reverse order, so both folders outlive the scene declared after
    // them.
    testsupport::TempDir data_{"loading-data"};
    testsupport::TempDir content_{"loading-content"};
    engine::Scene scene;
};

}  // namespace loadingtest
