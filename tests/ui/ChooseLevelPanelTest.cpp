// The game scene's gold-mode level jump and coin counter: typing 12 and pressing Go makes the
// level after this one level 12 (the number becomes 11), closes an end screen that is up and
// shows the HUD with its level row; bad text changes nothing; Ecs closes. A change of the
// coin balance shows on the counter at once.
#include "ui/ChooseLevelPanel.h"

#include <gtest/gtest.h>

#include "economy/FailPannel.h"
#include "managers/GameFlowFixture.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "platform/services/Prefs.h"
#include "ui/CoinPannel.h"
#include "ui/GameingPannel.h"

namespace flowtest {
namespace {

class ChooseLevelPanelTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        InstantiateScene("Scenes/Game");
        Frames(2);
    }
    ChooseLevelPanel* Open(const std::string& typed) {
        ChooseLevelPanel::ShowPanel();
        ChooseLevelPanel* panel = ChooseLevelPanel::Panel();
        panel->LevelInputeField()->SetText(typed);
        return panel;
    }
};

TEST_F(ChooseLevelPanelTest, TypedTwelveMakesTheNextLevelTwelveAndClosesOntoTheHud) {
    FailPannel::ShowPanel();
    ASSERT_TRUE(FailPannel::Panel()->isShowIng);
    ChooseLevelPanel* panel = Open("12");
    panel->ChooseButtonBtn()->Press();
    EXPECT_EQ(levels().levelNumber(), 11);
    EXPECT_EQ(engine::Prefs::GetInt("Level"), 11) << "saved";
    EXPECT_FALSE(panel->isShowIng);
    EXPECT_FALSE(FailPannel::Panel()->isShowIng);
    GameingPannel* hud = GameingPannel::Panel();
    EXPECT_TRUE(hud->isShowIng);
    ASSERT_NE(hud->LevelText(1), nullptr);
    EXPECT_EQ(hud->LevelText(1)->text(), "11") << "the HUD's row follows at once";
}

TEST_F(ChooseLevelPanelTest, TextThatIsNotALevelChangesNothingAndEcsCloses) {
    const int before = levels().levelNumber();
    for (const char* bad : {"", "abc", "0", "-3", "12x"}) {
        SCOPED_TRACE(bad);
        ChooseLevelPanel* panel = Open(bad);
        panel->ChooseButtonBtn()->Press();
        EXPECT_EQ(levels().levelNumber(), before);
        EXPECT_TRUE(panel->isShowIng) << "left open for another try";
    }
    ChooseLevelPanel::Panel()->EcsBtn()->Press();
    EXPECT_FALSE(ChooseLevelPanel::Panel()->isShowIng);
    EXPECT_EQ(levels().levelNumber(), before);
}

TEST_F(ChooseLevelPanelTest, ACoinChangeShowsOnTheCounterAtOnce) {
    CoinPannel* counter = CoinPannel::Panel();
    ASSERT_NE(counter->CoinTextText(), nullptr);
    game().SetCoinNum(1234);
    EXPECT_EQ(counter->CoinTextText()->text(), "1234");
    game().SetCoinNum(0);
    EXPECT_EQ(counter->CoinTextText()->text(), "0");
}

}  // namespace
}  // namespace flowtest
