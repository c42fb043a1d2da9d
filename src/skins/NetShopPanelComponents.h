// NetShopPanelComponents: the controls of the web skin shop, found by path below the panel.
// NetShopPanel holds the behaviour; the grid's buttons belong to NetSkinItemManager.
//
// Depends on: UIPanel, Button, Image, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

class NetShopPanelComponents : public UIPanel {
public:
    engine::Button* ESCBtn() { return escBtn_.Get(); }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "SpiderBG"); }
    engine::RectTransform* ShowSpiderRect() { return LazyChild(showSpiderRect_, "ShowSpider"); }
    engine::Image* ShopImageImg() { return LazyChild(shopImageImg_, "ShopImage"); }
    engine::Text* ShopTitleText() { return LazyChild(shopTitleText_, "ShopImage/Title"); }
    engine::Image* PanelBGImg() { return LazyChild(panelBGImg_, "PanelBG"); }
    engine::Image* ESCImg() { return LazyChild(escImg_, "ESC"); }
    engine::RectTransform* ShopRect() { return LazyChild(shopRect_, "Shop"); }

    /// Finds the close button, then binds it.
    void Awake() override;

private:
    engine::Ref<engine::Button> escBtn_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::RectTransform> showSpiderRect_;
    engine::Ref<engine::Image> shopImageImg_;
    engine::Ref<engine::Text> shopTitleText_;
    engine::Ref<engine::Image> panelBGImg_;
    engine::Ref<engine::Image> escImg_;
    engine::Ref<engine::RectTransform> shopRect_;
};
