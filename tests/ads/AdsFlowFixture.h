// Test fixture for the ads in the game flow: the flow fixture's small game scene with the
// ad-mediation stand-in configured short (loads in 0.5 s, a 2 s interstitial, a 3 s rewarded
// video) and ticked each frame as the app ticks it, the level number told to it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/RewardAd.h"
#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "managers/GameFlowFixture.h"
#include "managers/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AdMediation.h"
#include "platform/services/Analytics.h"
#include "platform/services/PublisherSdk.h"
#include "platform/time/Time.h"

namespace adstest {

class AdsFlowTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        engine::AdMediation::Reset();
        engine::Analytics::Reset();
        RewardAd::isReward = false;
        adSettings = {};
        adSettings.loadDelaySeconds = 0.5;
        adSettings.interstitialSeconds = 2;
        adSettings.rewardedSeconds = 3;
        GameFlowTest::SetUp();
        engine::AdMediation::Configure(adSettings);
    }
    void TearDown() override {
        engine::AdMediation::Reset();
        ReleaseKeptObjects();
        GameFlowTest::TearDown();
        engine::Analytics::Reset();
    }
    /// The objects kept across scene changes (the facade, the video manager, the ad overlay)
    /// go with the next Clear, as they go when the app ends: the next run starts afresh.
    void ReleaseKeptObjects() {
        for (const char* name : {"VeltraSolution", "VideoManager", "AdOverlay", "AdBanner"}) {
            if (engine::SceneObject* kept = scene.Find(name)) kept->SetDontDestroyOnLoad(false);
        }
    }
    /// The scene with one level, run until the facade is ready and the first loads answered.
    void BuildAndStart() {
        BuildScene({AddLevel("a", "Meadow_1")});
        AdFrames(45);
        ASSERT_TRUE(VeltraSolution::Instance()->isReady);
    }
    /// Frames of 1/60 s as the app runs them: input frame, scene tick, the SDKs' updates.
    void AdFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            AdStep();
        }
    }
    /// One frame on the input fed since the last Input::BeginFrame.
    void AdStep() {
        scene.Tick(1.0f / 60);
        engine::PublisherSdk::Update();
        engine::AdMediation::SetLevel(levels().levelNumber());
        engine::AdMediation::Update();
    }
    void RunSeconds(double seconds) { AdFrames(static_cast<int>(seconds * 60 + 0.5)); }
    /// A finger tap: down in one frame, up in the next.
    void Tap(engine::Vector2 at) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(at.x, at.y);
        AdStep();
        engine::Input::BeginFrame();
        engine::Input::PointerUp(at.x, at.y);
        AdStep();
    }
    VideoManager& video() { return *VideoManager::KelInstance(); }
    /// The logged ad events of `kind` and `event`.
    std::vector<nlohmann::json> AdEvents(const std::string& kind, const std::string& event) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data_.Path() / "ad_events.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["kind"] == kind && j["event"] == event) out.push_back(j);
        }
        return out;
    }

    engine::AdMediation::Settings adSettings;
};

}  // namespace adstest
