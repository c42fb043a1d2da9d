// The in-level screen of the real game scene on the three screen shapes the panels lay out for:
// a 20:9 phone, a 16:9 phone and a 4:3 tablet. Each shape gets its screen class, and every
// visible overlay element (level label, gauge, prompt, at every size of the prompt's pulse)
// lies within the screen with its text whole. Set SILK_HUD_SHOTS to a folder to get the
// pictures (hud_<W>x<H>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameWindow.h"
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
class GameingPannelScreenShapeTest
    : public testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight> {
protected:
    using Base = testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight>;
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        // The screen class is taken when the game manager starts: set the shape first.
        engine::Screen::SetSize(S::kWidth, S::kHeight);
        this->InstantiateScene("Scenes/Game");
    }
    void TearDown() override {
        Base::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    // Checks every visible graphic of every overlay tree against the screen; returns the
    // names of those it checked.
    std::set<std::string> CheckEveryVisibleElement(const std::string& when) {
        constexpr float kSlack = 0.5f;  // pixels: corners land on half pixels after scaling
        std::set<std::string> checked;
        for (engine::Canvas* canvas : engine::Canvas::SortedRootCanvases()) {
            for (engine::Graphic* g :
                 canvas->gameObject().GetComponentsInChildren<engine::Graphic>()) {
                if (!g->enabled() || g->color().a * g->tintColor().a <= 0) continue;
                const engine::RectTransform* rect = g->rectTransform();
                if (!rect) continue;
                const std::string name = g->gameObject().name();
                engine::Vector3 corners[4];
                rect->GetWorldCorners(corners);
                for (const engine::Vector3& c : corners) {
                    EXPECT_TRUE(c.x >= -kSlack && c.x <= S::kWidth + kSlack && c.y >= -kSlack &&
                                c.y <= S::kHeight + kSlack)
                        << name << " " << when << ": corner (" << c.x << ", " << c.y
                        << ") is off the " << S::kWidth << "x" << S::kHeight << " screen";
                }
                if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
                    EXPECT_TRUE(text->layout().fits)
                        << name << " " << when << ": \"" << text->text()
                        << "\" does not fit its rectangle";
                }
                checked.insert(name);
            }
        }
        return checked;
    }
};

using Shapes = testing::Types<Phone20x9, Phone16x9, Tablet4x3>;
class ShapeNames {
public:
    template <class S>
    static std::string GetName(int) {
        return std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight);
    }
};
TYPED_TEST_SUITE(GameingPannelScreenShapeTest, Shapes, ShapeNames);

TYPED_TEST(GameingPannelScreenShapeTest, TheScreenClassFitsTheShapeAndTheHudStaysOnScreen) {
    using S = TypeParam;
    this->Frames(1);
    EXPECT_EQ(this->game().adaptiveType, S::kAdaptiveType);
    ASSERT_NE(GameingPannel::Panel(), nullptr);
    ASSERT_TRUE(GameingPannel::Panel()->startTipShowing());

    // The prompt pulses up to 1.08 times its size over 0.6 s and back: look through a whole
    // pulse, drawing each time so the texts are laid out at this screen's scale.
    std::set<std::string> checked;
    for (int frames = 6; frames <= 72; frames += 6) {
        this->Frames(6);
        this->DrawFrame();
        checked.merge(
            this->CheckEveryVisibleElement("after " + std::to_string(frames) + " frames"));
        const char* folder = std::getenv("SILK_HUD_SHOTS");
        if (folder && frames == 36) {  // the prompt at its largest
            const std::string file =
                "hud_" + std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight) + ".png";
            engine::ScreenCapture::SavePng(std::filesystem::path(folder) / file, S::kWidth,
                                           S::kHeight);
        }
    }
    for (const char* element : {"LevelText", "SkillBar", "Fill", "StartTip"}) {
        EXPECT_TRUE(checked.count(element)) << element << " was not on screen to check";
    }
}

}  // namespace
}  // namespace flowtest
