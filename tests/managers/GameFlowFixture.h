// Test fixture for the game flow: a small game scene (managers, camera and its home, level
// parent, the in-game panel, the hint panel and bare copies of the screens the flow opens),
// level templates written to a temporary content folder, a fresh data directory and the publisher
// SDK stand-in logging into it.
//
// The game's own ConfettiPannel, TreasureBoxPannel, FailPannel and ChooseSuperPowerPanel (bare,
// without their pictures, as a broken screen would be) record every show and hide with its
// arguments, the scaled time and the level number saved at that moment.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/scene/Scene.h"
#include "platform/services/PublisherSdk.h"
#include "support/TempDir.h"
#include "ui/UIPanel.h"

class GameManager;
class LevelManager;

namespace flowtest {

/// One show or hide of a stand-in panel.
struct PanelEvent {
    std::string panel;  ///< The class name it stands in for.
    bool shown = true;  ///< false: hidden
    PanelArgs args;
    double time = 0;      ///< Scaled seconds (Time::time()) at the call.
    int storedLevel = 0;  ///< "Level" in the store at the call.
};

/// Every event of the stand-in panels since the fixture's SetUp.
std::vector<PanelEvent>& PanelEvents();
/// The shows of `panel`, in order.
std::vector<PanelEvent> ShowsOf(const std::string& panel);

/// A level notice read back from the SDK's event log.
struct Notice {
    std::string event;  ///< "level_started", "level_completed", "level_failed"
    int level = 0;
    bool operator==(const Notice&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Notice& n);

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The next case of a table: a new run over an empty data directory (the scene, the
    /// kept-alive objects and everything saved are gone).
    void Restart();

    /// Writes a level template "FlowLevels/<file>" whose root object is `rootName`; returns its
    /// resource path.
    std::string AddLevel(const std::string& file, const std::string& rootName);
    /// Instantiates the fixture scene with `levelPaths` as the level order. The first level is
    /// built on the first frame.
    void BuildScene(const std::vector<std::string>& levelPaths);
    /// Instantiates a scene template from the game's content instead.
    void InstantiateScene(const std::string& path);
    /// Runs frames of 1/60 s as the app does: input frame, scene tick, SDK update.
    void Frames(int n);
    /// One frame on the input fed since the last Input::BeginFrame: scene tick, SDK update.
    void Step();
    /// Runs frames until the in-game screen takes the level's first tap (its start screen is
    /// up); at once in a scene without that screen. False when it never does within 3 s.
    bool WaitForStartScreen();
    /// Presses `key` for one frame, then releases it in the next.
    void PressKey(engine::KeyCode key);
    /// The notices in the SDK's event log, in order.
    std::vector<Notice> Notices() const;

    GameManager& game();
    LevelManager& levels();
    /// The running level root's name, or "" when none runs.
    std::string currentLevelName();

    /// Settings the SDK is configured with in SetUp (continuation at the next update).
    engine::PublisherSdk::Settings sdkSettings;
    testsupport::TempDir data_{"silk-flow-data"};
    testsupport::TempDir content_{"silk-flow-content"};
    engine::Scene scene;
};

}  // namespace flowtest
