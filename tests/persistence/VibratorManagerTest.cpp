// Vibration: each level's effect, the player's switch (saved, told to listeners, kept over a
// restart) and the two rate limits, one on frame time and one on the game clock.
#include "persistence/VibratorManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/CallBack.h"
#include "persistence/SaveKeys.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "support/RecordingHaptics.h"
#include "support/TempDir.h"

namespace {

using Played = std::vector<std::string>;

class VibratorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::Scene::SetCurrent(&scene_);
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
        engine::Time::Reset();
    }
    /// A new run over the same store: the scene starts afresh with a new manager.
    void StartManager() {
        scene_.Clear();
        scene_.CreateObject("Audio")->AddComponent<VibratorManager>();
    }
    void Frames(int n, float seconds = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene_.Tick(seconds);
    }

    testsupport::TempDir dir_{"silk-vibration"};
    engine::Scene scene_;
    testsupport::RecordingHaptics haptics_;
};

TEST_F(VibratorManagerTest, EachLevelPlaysItsEffect) {
    StartManager();
    const struct {
        int level;
        Played effect;
    } cases[] = {
        {0, {"20 ms at 40"}},
        {1, {"20 ms at 40"}},
        {2, {"40 ms at 120"}},
        {3, {"80 ms at 255"}},
        {4, {"0,20,20,80 ms at 0,40,0,255"}},
        {5, {"0,80,20,40 ms at 0,255,0,120"}},
        {6, {"0,40,20,40,20,80,20,20 ms at 0,120,0,120,0,255,0,40"}},
        {7, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        haptics_.played.clear();
        VibratorManager::Trigger(c.level);
        EXPECT_EQ(haptics_.played, c.effect) << "level " << c.level;
    }
}

TEST_F(VibratorManagerTest, TheSwitchIsSavedToldAndKeptOverARestart) {
    StartManager();
    EXPECT_TRUE(VibratorManager::VibratorEnable()) << "a fresh install vibrates";

    std::vector<bool> told;
    engine::SceneObject* button = scene_.CreateObject("Button");
    VibratorManager::BindEvent(CallBack<bool>(*button, [&told](bool on) { told.push_back(on); }));
    EXPECT_EQ(told, std::vector<bool>{true}) << "a new listener hears the switch at once";

    VibratorManager::Switch();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::VibratorEnable.name, -1), 0);
    VibratorManager::Trigger(3);
    EXPECT_TRUE(haptics_.played.empty()) << "switched off, nothing vibrates";

    engine::Prefs::Close();  // the store as the next run opens it
    StartManager();
    EXPECT_FALSE(VibratorManager::VibratorEnable()) << "the saved choice survives a restart";
    VibratorManager::Switch();
    EXPECT_EQ(told.size(), 2u) << "the listener of the old run is gone with its button";
    EXPECT_TRUE(SaveKeys::VibratorEnable.Read());
}

TEST_F(VibratorManagerTest, InTriggerVibratesAtMostOncePerThreeTenthsOfASecond) {
    // A phone may run at 240 frames a second, where 72 frame times sum to a hair under 0.3 s.
    for (const int fps : {60, 240}) {
        StartManager();
        haptics_.played.clear();
        const float frame = 1.0f / static_cast<float>(fps);
        Frames(fps / 2, frame);  // half a second: the counter is full
        VibratorManager::InTrigger(3);
        Frames(fps / 10, frame);  // 0.1 s
        VibratorManager::InTrigger(3);
        EXPECT_EQ(haptics_.played.size(), 1u) << fps << " fps";

        Frames(fps / 5, frame);  // 0.3 s after the first
        VibratorManager::InTrigger(3);
        EXPECT_EQ(haptics_.played.size(), 2u) << fps << " fps: 0.3 s after the first";
    }
}

TEST_F(VibratorManagerTest, UpdateTriggerCountsTheGameClock) {
    StartManager();
    Frames(3);  // 0.05 s since the manager came
    VibratorManager::UpdateTrigger(2, 0.05f);
    VibratorManager::UpdateTrigger(2, 0.05f);
    EXPECT_EQ(haptics_.played.size(), 1u);

    // Frame time does not count while the game is paused.
    engine::Time::SetTimeScale(0);
    Frames(10);
    VibratorManager::UpdateTrigger(2, 0.05f);
    EXPECT_EQ(haptics_.played.size(), 1u);
    engine::Time::SetTimeScale(1);
    Frames(3);
    VibratorManager::UpdateTrigger(2, 0.05f);
    EXPECT_EQ(haptics_.played.size(), 2u);
}

}  // namespace
