// The in-level screen of the real game scene on the three screen shapes the panels lay out for:
// a 20:9 phone, a 16:9 phone and a 4:3 tablet. Each shape gets its screen class, and every
// visible overlay element lies within the screen with its text whole, on the start screen (at
// every size of the prompt's pulse) and in play after the first tap (the skill button at every
// size of its ready pulse). Only what the screen parks off to the side while hidden (the side
// buttons, the headshot marker) may lie outside. Set SILK_HUD_SHOTS to a folder to get the
// pictures (hud_<W>x<H>_start.png, hud_<W>x<H>_play.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "platform/foundation/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameScreenShape.h"
#include "ui/GameingPannel.h"

namespace flowtest {
namespace {

template <int W, int H, int AdaptiveType>
struct Shape {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
    static constexpr float kAdaptiveType = AdaptiveType;
};
using Phone20x9 = Shape<432, 960, 0>;
using Phone16x9 = Shape<540, 960, -1>;
using Tablet4x3 = Shape<720, 960, 1>;

template <class S>
class GameingPannelScreenShapeTest : public testsupport::GameScreenShape<S> {
protected:
    void SetUp() override {
        testsupport::GameScreenShape<S>::SetUp();
        if (this->HasFatalFailure()) return;
        // Level 4 with a full charge: the skill button shows ready once play starts.
        SaveKeys::Level.Write(4);
        SaveKeys::FirstSkill.Write(true);
        SaveKeys::SkillProgress.Write(10);
        this->InstantiateScene("Scenes/Game");
    }

    // Checks every visible graphic of every overlay tree against the screen; returns the
    // names of those it found on the screen.
    std::set<std::string> CheckEveryVisibleElement(const std::string& when) {
        constexpr float kSlack = 0.5f;  // pixels: corners land on half pixels after scaling
        // Parked off the screen's edge while hidden, with what they carry.
        static const std::set<std::string> kMayBeParked = {"HeadshotHint",      "SpiderShopBT",
                                                           "ShopHint",          "NetShopBT",
                                                           "SignInPanelButton", "SignInHint"};
        std::set<std::string> onScreen;
        for (engine::Canvas* canvas : engine::Canvas::SortedRootCanvases()) {
            for (engine::Graphic* g :
                 canvas->gameObject().GetComponentsInChildren<engine::Graphic>()) {
                if (!g->enabled() || g->color().a * g->tintColor().a <= 0) continue;
                const engine::RectTransform* rect = g->rectTransform();
                if (!rect) continue;
                const std::string name = g->gameObject().name();
                engine::Vector3 corners[4];
                rect->GetWorldCorners(corners);
                bool inside = true, outside = true;
                for (const engine::Vector3& c : corners) {
                    const bool in = c.x >= -kSlack && c.x <= S::kWidth + kSlack && c.y >= -kSlack &&
                                    c.y <= S::kHeight + kSlack;
                    inside = inside && in;
                    outside = outside && !in;
                }
                if (kMayBeParked.count(name)) {
                    // Parked, or sliding in or out past the edge (it moved since the last
                    // look): a side button is checked once it stands still on the screen.
                    const auto last = lastX_.find(name);
                    const bool moving = last == lastX_.end() || last->second != corners[0].x;
                    lastX_[name] = corners[0].x;
                    if (outside || (!inside && moving)) continue;
                }
                EXPECT_TRUE(inside)
                    << name << " " << when << ": corners (" << corners[0].x << ", " << corners[0].y
                    << ") to (" << corners[2].x << ", " << corners[2].y << ") leave the "
                    << S::kWidth << "x" << S::kHeight << " screen";
                if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
                    EXPECT_TRUE(text->layout().fits)
                        << name << " " << when << ": \"" << text->text()
                        << "\" does not fit its rectangle";
                }
                onScreen.insert(name);
            }
        }
        return onScreen;
    }
    // The left edge of each side button at the last look.
    std::map<std::string, float> lastX_;

    // Looks through `frames` frames, drawing every 6 so texts are laid out at this screen's
    // scale; keeps a picture of the middle one when asked.
    std::set<std::string> Watch(int frames, const std::string& when, const std::string& shot) {
        std::set<std::string> seen;
        for (int f = 6; f <= frames; f += 6) {
            this->Frames(6);
            this->DrawFrame();
            seen.merge(CheckEveryVisibleElement(when + ", after " + std::to_string(f) + " frames"));
            const char* folder = std::getenv("SILK_HUD_SHOTS");
            if (folder && f == frames / 2) {
                const std::string file = "hud_" + std::to_string(S::kWidth) + "x" +
                                         std::to_string(S::kHeight) + "_" + shot + ".png";
                engine::ScreenCapture::SavePng(std::filesystem::path(folder) / file, S::kWidth,
                                               S::kHeight);
            }
        }
        return seen;
    }
};

using Shapes = testing::Types<Phone20x9, Phone16x9, Tablet4x3>;
TYPED_TEST_SUITE(GameingPannelScreenShapeTest, Shapes, testsupport::ScreenShapeNames);

TYPED_TEST(GameingPannelScreenShapeTest, TheScreenClassFitsTheShapeAndTheHudStaysOnScreen) {
    using S = TypeParam;
    this->Frames(1);
    EXPECT_EQ(this->game().adaptiveType, S::kAdaptiveType);
    GameingPannel* hud = GameingPannel::Panel();
    ASSERT_NE(hud, nullptr);

    // The milestone bar pops in (past its full size) while the start screen is built.
    std::set<std::string> seen = this->Watch(30, "while the bar comes in", "entry");
    ASSERT_TRUE(this->WaitForStartScreen());
    ASSERT_TRUE(hud->startTipShowing());
    // The prompt pulses up to 1.1 times its size over 0.5 s and back.
    seen.merge(this->Watch(72, "on the start screen", "start"));
    for (const char* element : {"MilestoneBG", "MilestoneFill", "Level1", "Level4", "Level4Hint",
                                "TapToStart", "SettingButton", "Key1", "Key3", "KeyBG"}) {
        EXPECT_TRUE(seen.count(element)) << element << " was not on screen to check";
    }

    // The first tap, on a spot with nothing of the interface under it.
    const float x = S::kWidth * 0.5f, y = S::kHeight * 0.45f;
    ASSERT_TRUE(engine::EventSystem::RaycastAll({x, y}).empty());
    engine::Input::BeginFrame();
    engine::Input::PointerDown(x, y);
    engine::Input::PointerUp(x, y);
    this->Step();
    EXPECT_FALSE(hud->startTipShowing());
    // The ready skill button pulses up to 1.1 times its size over 0.3 s and back.
    const std::set<std::string> play = this->Watch(48, "in play", "play");
    for (const char* element : {"SkillButton", "SkillComplete", "Glow", "Key1", "SettingButton"}) {
        EXPECT_TRUE(play.count(element)) << element << " was not on screen in play";
    }
    EXPECT_FALSE(play.count("TapToStart"));
}

}  // namespace
}  // namespace flowtest
