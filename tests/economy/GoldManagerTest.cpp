// Gold mode: the switch saved under "isGold" and read back by a new manager, the console shown
// while it is on, and the hidden sequence of taps that flips it — three runs on their elements,
// each tap within the allowed pause, a longer pause starting over.
#include "economy/GoldManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SaveKeys.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/DataDirectory.h"
#include "platform/services/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"

namespace {

class GoldManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataDirectory::SetOverride(dir_.Path());
        engine::Prefs::Close();
        engine::Time::Reset();
        engine::EventSystem::Reset();
        engine::Scene::SetCurrent(&scene_);
        // Two touchable pictures side by side on a 540 × 960 screen: the icon on the left
        // half, the number on the right.
        engine::SceneObject* root = scene_.CreateObject("UIRoot");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        Picture("CoinIcon", root, {0, 0}, {0.5f, 1});
        Picture("CoinText", root, {0.5f, 0}, {1, 1});
        engine::Canvas::UpdateAllLayouts();
        console_ = scene_.CreateObject("Console");
        console_->SetActive(false);
    }
    void TearDown() override {
        scene_.Clear();
        engine::Scene::SetCurrent(nullptr);
        engine::EventSystem::Reset();
        engine::Prefs::Close();
        engine::DataDirectory::ClearOverride();
    }
    void Picture(const char* name, engine::SceneObject* root, engine::Vector2 lo,
                 engine::Vector2 hi) {
        engine::SceneObject* o = scene_.CreateObject(name, &root->transform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin(lo);
        rect->SetAnchorMax(hi);
        rect->SetSizeDelta({0, 0});
        o->AddComponent<engine::Image>();
    }
    GoldManager* MakeManager() {
        auto* gold = scene_.CreateObject("Gold")->AddComponent<GoldManager>();
        gold->inGameDebug = engine::Ref<engine::SceneObject>(console_);
        return gold;
    }
    void Frame() {
        scene_.Tick(1.0f / 60);
        engine::Input::BeginFrame();
    }
    void Wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
    }
    // A press and release on the left (icon) or right (number) half.
    void Tap(char where) {
        const float x = where == 'I' ? 135.0f : 405.0f;
        engine::Input::PointerDown(x, 480);
        Frame();
        engine::Input::PointerUp(x, 480);
        Frame();
    }

    testsupport::TempDir dir_;
    engine::Scene scene_;
    engine::SceneObject* console_ = nullptr;
};

TEST_F(GoldManagerTest, TheSwitchIsSavedShowsTheConsoleAndANewManagerReadsIt) {
    GoldManager* gold = MakeManager();
    EXPECT_FALSE(gold->IsGoldOpen());
    gold->SwitchGoldMode();
    EXPECT_TRUE(gold->IsGoldOpen());
    EXPECT_TRUE(SaveKeys::isGold.Read());
    EXPECT_EQ(engine::Prefs::GetInt("isGold", -1), 1);
    EXPECT_TRUE(console_->activeSelf());

    console_->SetActive(false);
    GoldManager* next = MakeManager();
    next->Awake();  // the authored reference is set before its first run in a scene
    EXPECT_TRUE(next->IsGoldOpen());
    EXPECT_TRUE(console_->activeSelf()) << "shown at once when the saved mode is on";

    next->SetIsGoldOpen(false);
    EXPECT_EQ(engine::Prefs::GetInt("isGold", -1), 0);
    EXPECT_FALSE(console_->activeSelf());
}

// Taps are 'I' (icon) or 'T' (number); a digit waits that many tenths of a second first.
TEST_F(GoldManagerTest, TheHiddenSequenceFlipsGoldModeOnlyWhenPlayedInTime) {
    struct Case {
        const char* what;
        std::string taps;
        bool flipped;
    };
    const Case cases[] = {
        {"four on the icon, four on the number, four on the icon", "IIIITTTTIIII", true},
        {"up to three seconds to reach the next run", "IIII999TTTT999IIII", true},
        {"a pause longer than half a second inside a run starts over", "II6IITTTTIIII", false},
        {"a restarted sequence counts from its first run", "II6IIIITTTTIIII", true},
        {"taps on the other element do not count", "IIITTTTTIIII", false},
        {"a pause beyond three seconds between runs starts over", "IIII99999TTTTIIII", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::SetInt("isGold", 0);
        GoldManager* gold = MakeManager();
        Frame();
        for (char step : c.taps) {
            if (step >= '0' && step <= '9') {
                Wait((step - '0') / 10.0f);
            } else {
                Tap(step);
            }
        }
        Frame();
        EXPECT_EQ(SaveKeys::isGold.Read(), c.flipped);
        EXPECT_EQ(gold->IsGoldOpen(), c.flipped);
        engine::Scene::Destroy(&gold->gameObject());
        Frame();
    }
}

}  // namespace
