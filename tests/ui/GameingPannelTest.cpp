// The in-game screen: shown at every level start with the tap-to-start prompt in both languages,
// the prompt gone at the first touch, the level label following the level number, and the skill
// gauge moving between two fills.
#include <gtest/gtest.h>

#include <string>

#include "managers/GameFlowFixture.h"
#include "managers/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/GameingPannel.h"

namespace flowtest {
namespace {

class GameingPannelTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        BuildScene({AddLevel("A", "Meadow_1")});
        Frames(2);  // the level is built, the panel has started
        panel = GameingPannel::Panel();
        ASSERT_NE(panel, nullptr);
    }
    void Tap() {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(270, 480);
        Step();
        engine::Input::BeginFrame();
        engine::Input::PointerUp(270, 480);
        Step();
    }
    GameingPannel* panel = nullptr;
};

TEST_F(GameingPannelTest, EachLevelStartShowsThePromptUntilTheFirstTouch) {
    EXPECT_TRUE(panel->isShowIng);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    ASSERT_NE(panel->StartTipText(), nullptr);
    EXPECT_EQ(panel->StartTipText()->text(), "Tap To Attack Enemies\n点击屏幕攻击敌人");
    EXPECT_TRUE(panel->startTipShowing());
    Frames(30);
    EXPECT_TRUE(panel->startTipShowing()) << "waits for a touch";
    Tap();
    EXPECT_FALSE(panel->startTipShowing());
    levels().ShowLevel(-1);
    EXPECT_TRUE(panel->startTipShowing()) << "back for the next level";
}

TEST_F(GameingPannelTest, TheLevelLabelFollowsTheLevelNumber) {
    ASSERT_NE(panel->LevelText(), nullptr);
    EXPECT_EQ(panel->LevelText()->text(), "LEVEL 1");
    levels().LevelCompleted();
    EXPECT_EQ(panel->LevelText()->text(), "LEVEL 2");
    levels().SetLevelNumber(17);
    EXPECT_EQ(panel->LevelText()->text(), "LEVEL 17");
}

TEST_F(GameingPannelTest, TheSkillGaugeMovesFromOneFillToTheNextAndANewMoveTakesOver) {
    engine::Image* fill = panel->SkillFillImg();
    ASSERT_NE(fill, nullptr);
    panel->SkillRateAdd(0.2f, 0.6f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.2f) << "starts from the old share at once";
    Frames(10);
    EXPECT_GT(fill->fillAmount(), 0.2f);
    EXPECT_LT(fill->fillAmount(), 0.6f);
    panel->SkillRateAdd(0.0f, 1.0f);  // the gauge is filled while the first move runs
    Frames(30);
    EXPECT_NEAR(fill->fillAmount(), 1.0f, 1e-5) << "the older move does not pull it back";
}

}  // namespace
}  // namespace flowtest
