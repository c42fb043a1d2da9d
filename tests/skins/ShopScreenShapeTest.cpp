// The two skin shops of the real game scene on a 16:9 phone, a 20:9 phone and a 4:3 tablet (the
// shortest overlay): every picture and text lies on screen with its texts whole, with the grid
// grown in and a skin previewed. Set SILK_SHOP_SHOTS to a folder to get the pictures
// (shop_spider_, shop_special_ and shop_net_<W>x<H>.png).
#include <gtest/gtest.h>

#include <string>

#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/Button.h"
#include "skins/NetShopPanel.h"
#include "skins/NetSkinItem.h"
#include "skins/NetSkinItemManager.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderShopPanel.h"
#include "skins/SpiderSkinItem.h"
#include "skins/SpiderSkinItemManager.h"
#include "support/GameScreenShape.h"

namespace flowtest {
namespace {

template <class S>
class ShopScreenShapeTest : public testsupport::GameScreenShape<S> {
protected:
    void SetUp() override {
        testsupport::GameScreenShape<S>::SetUp();
        if (this->HasFatalFailure()) return;
        SaveKeys::isGold.Write(true);
        SaveKeys::Level.Write(12);
        this->StartGameScene();
        LanguageManager::KelInstance()->language = LanguageManager::Language::English;
        // Something of every state: owned, worn, passed over (video hint), still to come.
        SkinDataManager* skins = SkinDataManager::KelInstance();
        skins->GetSpiderSkin(SpiderSkinName::Normal_Cap);
        skins->SetOneSpiderSkinToGetHalf(SpiderSkinName::Special_Poison);
        skins->GetNetSkin(NetSkinName::Normal_Fire);
        skins->SetOneNetSkinToGetHalf(NetSkinName::Normal_Ice);
    }
    void Check(UIPanel& panel, const std::string& picture,
               std::initializer_list<const char*> elements) {
        this->DrawFrame();
        const auto checked = this->CheckOnScreen(panel);
        for (const char* element : elements) {
            EXPECT_TRUE(checked.count(element)) << element << " was not on screen to check";
        }
        this->Save("SILK_SHOP_SHOTS", "shop_" + picture);
    }
};

using Shapes =
    testing::Types<testsupport::ScreenShape<540, 960>, testsupport::ScreenShape<432, 960>,
                   testsupport::ScreenShape<720, 960>>;
TYPED_TEST_SUITE(ShopScreenShapeTest, Shapes, testsupport::ScreenShapeNames);

TYPED_TEST(ShopScreenShapeTest, TheHeroineShopLiesOnScreenInBothTabs) {
    SpiderShopPanel::ShowPanel();
    this->Run(1.0f);
    SpiderShopPanel& shop = *SpiderShopPanel::Panel();
    SpiderSkinItemManager& grid = *shop.spiderSkinItemManager.Get();
    grid.PreviewSkin(SpiderSkinName::Normal_Crown);
    this->Run(0.5f);
    this->Check(shop, "spider",
                {"PanelBG", "Title", "ESC", "ShowSpider", "GetCoinNum", "Normal", "Special", "Icon",
                 "Cover", "Worn", "Preview", "HintText", "Price", "Text"});
    shop.SpecialSkinShopButtonBtn()->Press();
    this->Run(1.0f);
    grid.PreviewSkin(SpiderSkinName::Special_Poison);
    this->Run(0.5f);
    this->Check(shop, "special", {"HintLevel", "HintVideo", "VideoBuyButton"});
}

TYPED_TEST(ShopScreenShapeTest, TheWebShopLiesOnScreen) {
    NetShopPanel::ShowPanel();
    this->Run(1.0f);
    NetShopPanel& shop = *NetShopPanel::Panel();
    shop.netSkinItemManager->PreviewSkin(NetSkinName::Normal_Ice);
    this->Run(0.5f);
    this->Check(shop, "net",
                {"PanelBG", "Title", "ESC", "ShowSpider", "Icon", "Cover", "Worn", "Preview",
                 "VideoBuyButton", "Text"});
}

}  // namespace
}  // namespace flowtest
