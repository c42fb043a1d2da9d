// The hint screens of the real game scene on a 16:9 phone and a 4:3 tablet (the shortest
// overlay): the hint with its longest caption, the drag tutorial with its OK button, and the
// hurt flash lie on screen with their texts whole. Set SILK_HINT_SHOTS to a folder to get the
// pictures (hints_<W>x<H>.png, tutorial_<W>x<H>.png).
#include <gtest/gtest.h>

#include <string>

#include "managers/GameManager.h"
#include "managers/LevelBehaviour.h"
#include "managers/LevelManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "support/GameScreenShape.h"
#include "ui/HintPannel.h"
#include "ui/SpiderInjuredPanel.h"
#include "ui/VideoTutorialPanel.h"

namespace flowtest {
namespace {

template <class S>
class HintScreensShapeTest : public testsupport::GameScreenShape<S> {
protected:
    void SetUp() override {
        testsupport::GameScreenShape<S>::SetUp();
        if (this->HasFatalFailure()) return;
        this->StartGameScene();
    }
    void Save(const char* what) { testsupport::GameScreenShape<S>::Save("SILK_HINT_SHOTS", what); }
};

using Shapes =
    testing::Types<testsupport::ScreenShape<540, 960>, testsupport::ScreenShape<720, 960>>;
TYPED_TEST_SUITE(HintScreensShapeTest, Shapes, testsupport::ScreenShapeNames);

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
