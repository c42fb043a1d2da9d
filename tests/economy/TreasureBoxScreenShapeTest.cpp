// The treasure boxes of the real game scene on a 16:9 phone, a 20:9 phone and a 4:3 tablet
// (the shortest overlay): the reveal, and the grid with the extra-keys offer and "No thanks",
// lie on screen with their texts whole, and the coin counter is over the boxes while they pay. Set
// SILK_TREASURE_SHOTS to a folder to get the pictures (treasure_reveal_, treasure_offer_ and
// treasure_payout_<W>x<H>.png).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/TreasureBox.h"
#include "economy/TreasureBoxManager.h"
#include "economy/TreasureBoxPannel.h"
#include "managers/GameFlowFixture.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Screen.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "platform/window/ScreenCapture.h"
#include "support/GameWindow.h"
#include "support/PictureFile.h"
#include "ui/UIManager.h"

namespace flowtest {
namespace {

template <int W, int H>
struct Shape {
    static constexpr int kWidth = W;
    static constexpr int kHeight = H;
};

template <class S>
class TreasureBoxScreenShapeTest
    : public testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight> {
protected:
    using Base = testsupport::WithGameWindow<GameFlowTest, S::kWidth, S::kHeight>;
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        engine::Screen::SetSize(S::kWidth, S::kHeight);
        SaveKeys::isGold.Write(true);
        this->InstantiateScene("Scenes/Game");
        this->Frames(1);
        SaveManager::KelInstance()->SetKeyNum(1);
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
            if (!g->enabled() || !g->gameObject().activeInHierarchy() ||
                g->color().a * g->tintColor().a <= 0) {
                continue;
            }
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
    void Save(const std::string& what) {
        const std::string file = "treasure_" + what + "_" + std::to_string(S::kWidth) + "x" +
                                 std::to_string(S::kHeight) + ".png";
        if (auto path = testsupport::PictureFile("SILK_TREASURE_SHOTS", file)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(*path, S::kWidth, S::kHeight));
        }
    }
    void Run(float seconds) { this->Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

using Shapes = testing::Types<Shape<540, 960>, Shape<432, 960>, Shape<720, 960>>;
class ShapeNames {
public:
    template <class S>
    static std::string GetName(int) {
        return std::to_string(S::kWidth) + "x" + std::to_string(S::kHeight);
    }
};
TYPED_TEST_SUITE(TreasureBoxScreenShapeTest, Shapes, ShapeNames);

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
