// The skin collection screen and the classic victory screen of the real game scene on a 16:9
// phone, a 20:9 phone and a 4:3 tablet (the shortest overlay): the bar with "BOOST 10%" and
// "No thanks", the completed skin on its model with "GET SKIN", the classic coin view and its
// web offer lie on screen with their texts whole. Set SILK_COLLECT_SHOTS to a folder to get the
// pictures (collect_progress_, collect_offer_, classic_coins_ and classic_web_<W>x<H>.png).
#include <gtest/gtest.h>

#include <string>

#include "ads/VideoManager.h"
#include "economy/VictoryPannel.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "skins/CollectSkinPanel.h"
#include "support/GameScreenShape.h"

namespace flowtest {
namespace {

template <class S>
class CollectScreenShapeTest : public testsupport::GameScreenShape<S> {
protected:
    void SetUp() override {
        testsupport::GameScreenShape<S>::SetUp();
        if (this->HasFatalFailure()) return;
        SaveKeys::isGold.Write(true);
        SaveKeys::isGetFirstNetSKin.Write(true);
        SaveKeys::Level.Write(7);
        this->StartGameScene();
        VideoManager::KelInstance()->isUseNewVictoryPanel = false;
        GameManager::KelInstance()->currentLevelAward = 120;
    }
    void Save(const std::string& what) {
        testsupport::GameScreenShape<S>::Save("SILK_COLLECT_SHOTS", what);
    }
    void Expect(const std::set<std::string>& checked, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            EXPECT_TRUE(checked.count(name)) << name << " was not on screen to check";
        }
    }
};

using Shapes =
    testing::Types<testsupport::ScreenShape<540, 960>, testsupport::ScreenShape<432, 960>,
                   testsupport::ScreenShape<720, 960>>;
TYPED_TEST_SUITE(CollectScreenShapeTest, Shapes, testsupport::ScreenShapeNames);

TYPED_TEST(CollectScreenShapeTest, TheBarAndTheCompletedSkinLieOnScreen) {
    SaveKeys::nowGatherSpiderSkinProgress.Write(40);
    CollectSkinPanel::ShowPanel();
    this->Run(3.0f);
    this->DrawFrame();
    CollectSkinPanel& panel = *CollectSkinPanel::Panel();
    this->Expect(this->CheckOnScreen(panel),
                 {"Logo", "VictoryText", "SpiderSlider", "SpiderSliderBG", "Percentage",
                  "VideoNext", "GetIt", "VideoNextLogo", "Next", "ClickArea"});
    EXPECT_EQ(panel.PercentageText()->text(), "50%");
    this->Save("collect_progress");
    panel.Hide();

    SaveKeys::nowGatherSpiderSkinProgress.Write(90);
    CollectSkinPanel::ShowPanel();
    this->Run(3.0f);
    this->DrawFrame();
    this->Expect(this->CheckOnScreen(panel), {"Spider3D", "SpiderBG", "GetIt", "Next"});
    EXPECT_EQ(panel.GetItText()->text(), "GET SKIN");
    this->Save("collect_offer");
    panel.Hide();
}

TYPED_TEST(CollectScreenShapeTest, TheClassicCoinViewAndWebOfferLieOnScreen) {
    VictoryPannel::ShowPanel();
    this->Run(3.0f);
    VictoryPannel& panel = *VictoryPannel::Panel();
    // The shop badge waits off the edge until a granted web flies to it.
    panel.NetShopBTImg()->gameObject().SetActive(false);
    this->DrawFrame();
    this->Expect(this->CheckOnScreen(panel),
                 {"Logo", "VictoryText", "GetCoinIcon", "CoinNum", "KillEnemyNum", "VideoNext",
                  "GetIt", "VideoCoinHintThree", "VideoCoinNum", "Next"});
    EXPECT_EQ(panel.VideoCoinNumText()->text(), "360");
    this->Save("classic_coins");
    panel.Hide();
    // Closing hands over to the collection screen; that one is not looked at here.
    ASSERT_NE(CollectSkinPanel::Panel(), nullptr);
    CollectSkinPanel::Panel()->Hide();

    LevelManager::KelInstance()->SetLevelNumber(12);
    GameManager::KelInstance()->currentLevelAward = 120;
    VictoryPannel::ShowPanel();
    this->Run(3.0f);
    panel.NetShopBTImg()->gameObject().SetActive(false);
    this->DrawFrame();
    this->Expect(this->CheckOnScreen(panel), {"NetShow3D", "NetShowBG", "GetIt", "Next"});
    EXPECT_EQ(panel.GetItText()->text(), "GET IT");
    this->Save("classic_web");
    panel.Hide();
}

}  // namespace
}  // namespace flowtest
