// The hint screens of the real game scene on a 16:9 phone and a 4:3 tablet (the shortest
// overlay): the hint with its longest caption, the drag tutorial with its OK button, and the
// hurt flash lie on screen with their texts whole. Set SILK_HINT_SHOTS to a folder to get the
// pictures (hints_<W>x<H>.png, tutorial_<W>x<H>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameWindow.h"
#include "ui/HintPannel.h"
#include "ui/SpiderInjuredPanel.h"
#include "ui/VideoTutorialPanel.h"

namespace flowtest {
namespace {

template <int W, int H>
struct Shape {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

template <class S>
class HintScreensShapeTest
    : public testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight> {
protected:
    using Base = testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight>;
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        engine::Screen::SetSize(S::kWidth, S::kHeight);
        this->InstantiateScene("Scenes/Game");
        this->Frames(1);
    }
    void TearDown() override {
        Base::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    // Checks every visible graphic below `panel` against the screen; returns their names.
    std::set<std::string> CheckOnScreen(UIPanel& panel) {
        constexpr float kSlack = 0.5f;
        std::set<std::string> checked;
        for (engine::Graphic* g : panel.gameObject().GetComponentsInChildren<engine::Graphic>()) {
            if (!g->enabled() || g->color().a * g->tintColor().a <= 0) continue;
            const engine::RectTransform* rect = g->rectTransform();
            if (!rect) continue;
            engine::Vector3 corners[4];
            rect->GetWorldCorners(corners);
            for (const engine::Vector3& c : corners) {
                EXPECT_TRUE(c.x >= -kSlack && c.x <= S::kWidth + kSlack && c.y >= -kSlack &&
                            c.y <= S::kHeight + kSlack)
                    << g->gameObject().name() << ": corner (" << c.x << ", " << c.y << ") is off";
            }
            if (const auto* text = dynamic_cast<const engine::Text*>(g)) {
                EXPECT_TRUE(text->layout().fits) << "\"" << text->text() << "\" does not fit";
            }
            checked.insert(g->gameObject().name());
        }
        return checked;
    }
    void Save(const char* what) {
        const char* folder = std::getenv("SILK_HINT_SHOTS");
        if (!folder) return;
        const std::string file = std::string(what) + "_" + std::to_string(S::kWidth) + "x" +
                                 std::to_string(S::kHeight) + ".png";
        engine::ScreenCapture::SavePng(std::filesystem::path(folder) / file, S::kWidth, S::kHeight);
    }
    void Run(float seconds) { this->Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

using Shapes = testing::Types<Shape<540, 960>, Shape<720, 960>>;
class ShapeNames {
public:
    template <class S>
    static std::string GetName(int) {
        return std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight);
    }
};
TYPED_TEST_SUITE(HintScreensShapeTest, Shapes, ShapeNames);

TYPED_TEST(HintScreensShapeTest, TheHintAndTheHurtFlashLieOnScreen) {
    // The longest caption the game gives, over the middle of the first fight.
    const std::string caption =
        "Enemies holding bombs have <color='red'>!</color> on them ,shoot them first_x";
    LevelBehaviour* level = this->levels().currentLevel.Get();
    ASSERT_NE(level, nullptr);
    HintPannel::ShowPanel({level->transform().position() + engine::Vector3{0, 1.5f, 8}, caption,
                           std::string("3D"), 0.94f});
    HintPannel::Panel()->ShowAimPoint();
    SpiderInjuredPanel::Panel()->ShowBlood();
    this->Run(0.1f);
    this->DrawFrame();
    const auto hint = this->CheckOnScreen(*HintPannel::Panel());
    for (const char* element : {"Hand", "HintText"}) {
        EXPECT_TRUE(hint.count(element)) << element << " was not on screen to check";
    }
    EXPECT_TRUE(this->CheckOnScreen(*SpiderInjuredPanel::Panel()).count("Blood"));
    this->Save("hints");
}

TYPED_TEST(HintScreensShapeTest, TheDragTutorialLiesOnScreenWithItsOkButton) {
    VideoTutorialPanel::ShowPanel();
    this->Run(2.6f);
    this->DrawFrame();
    const auto checked = this->CheckOnScreen(*VideoTutorialPanel::Panel());
    for (const char* element : {"TitleText", "Video", "OKButton", "OKText"}) {
        EXPECT_TRUE(checked.count(element)) << element << " was not on screen to check";
    }
    this->Save("tutorial");
}

}  // namespace
}  // namespace flowtest
