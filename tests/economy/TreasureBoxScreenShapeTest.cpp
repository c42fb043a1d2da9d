// The treasure boxes of the real game scene on a 16:9 phone, a 20:9 phone and a 4:3 tablet
// (the shortest overlay): the reveal, and the grid with the extra-keys offer and "No thanks",
// lie on screen with their texts whole, and the coin counter is over the boxes while they pay. Set
// SILK_TREASURE_SHOTS to a folder to get the pictures (treasure_reveal_, treasure_offer_ and
// treasure_payout_<W>x<H>.png).
#include <gtest/gtest.h>

#include <string>

#include "economy/TreasureBox.h"
#include "economy/TreasureBoxManager.h"
#include "economy/TreasureBoxPannel.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/GameScreenShape.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

template <class S>
class TreasureBoxScreenShapeTest : public testsupport::GameScreenShape<S> {
protected:
    void SetUp() override {
        testsupport::GameScreenShape<S>::SetUp();
        if (this->HasFatalFailure()) return;
        SaveKeys::isGold.Write(true);
        this->StartGameScene();
        SaveManager::KelInstance()->SetKeyNum(1);
    }
    void Save(const std::string& what) {
        testsupport::GameScreenShape<S>::Save("SILK_TREASURE_SHOTS", "treasure_" + what);
    }
};

using Shapes =
    testing::Types<testsupport::ScreenShape<540, 960>, testsupport::ScreenShape<432, 960>,
                   testsupport::ScreenShape<720, 960>>;
TYPED_TEST_SUITE(TreasureBoxScreenShapeTest, Shapes, testsupport::ScreenShapeNames);

TYPED_TEST(TreasureBoxScreenShapeTest, TheRevealAndTheOfferLieOnScreen) {
    TreasureBoxPannel::ShowPanel();
    this->Run(1.0f);
    this->DrawFrame();
    auto checked = this->CheckOnScreen(*TreasureBoxPannel::Panel());
    for (const char* element : {"BG", "Title", "TitleText", "TreasureBoxBg", "Esc", "Award",
                                "CoinNum", "KeyBG", "Key1"}) {
        EXPECT_TRUE(checked.count(element)) << element << " was not on screen to check";
    }
    this->Save("reveal");

    this->Run(2.5f);
    TreasureBoxManager& grid = *TreasureBoxPannel::Panel()->treasureBoxManager.Get();
    grid.treasureBoxes[4]->BoxButton()->Press();
    this->Run(2.5f);
    this->DrawFrame();
    checked = this->CheckOnScreen(*TreasureBoxPannel::Panel());
    for (const char* element : {"GetKeyVideoButtonBG", "GetKeyVideoButton", "RVHintKeyNum",
                                "RVHintKeyText", "NoThankButton", "NoThankText"}) {
        EXPECT_TRUE(checked.count(element)) << element << " was not on screen to check";
    }
    this->Save("offer");

    // The counter the coins fly to is over the boxes while they pay.
    TreasureBoxPannel::Panel()->EscBtn()->Press();
    this->Run(0.5f);
    this->DrawFrame();
    UIPanel* counter = UIManager::FindPanel("CoinPannel");
    ASSERT_NE(counter, nullptr);
    EXPECT_GT(counter->transform().GetSiblingIndex(),
              TreasureBoxPannel::Panel()->transform().GetSiblingIndex());
    this->Save("payout");
    this->Run(2);
    EXPECT_FALSE(TreasureBoxPannel::Panel()->isShowIng);
    // The victory screen follows, and the counter stays over it for that screen's payout.
    UIPanel* victory = UIManager::FindPanel("NewVictoryPanel");
    ASSERT_NE(victory, nullptr);
    ASSERT_TRUE(victory->isShowIng);
    EXPECT_GT(counter->transform().GetSiblingIndex(), victory->transform().GetSiblingIndex());
    victory->Hide();
    EXPECT_LT(counter->transform().GetSiblingIndex(),
              TreasureBoxPannel::Panel()->transform().GetSiblingIndex())
        << "back in its place";
}

}  // namespace
}  // namespace flowtest
