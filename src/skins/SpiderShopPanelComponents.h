// SpiderShopPanelComponents: the controls of the heroine skin shop, found by path below the
// panel. The buttons are found at creation, the rest on first use (and again once destroyed).
// SpiderShopPanel holds the behaviour; the grid's own buttons belong to SpiderSkinItemManager.
//
// Depends on: UIPanel, Button, Image, RawImage, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

// Gives the heroine shop typed access to its controls, so that child paths are written in one
// place. Awake fills the four button references before BindButtonEvent runs; the other accessors
// pass their reference and path to LazyChild when called. Each path is relative to the panel and
// has to match the names in its hierarchy.
class SpiderShopPanelComponents : public UIPanel {
public:
    // The button accessors only read what Awake stored and do not search again, so before Awake
    // they have nothing to give; callers test for null.
    engine::Button* ESCBtn() { return escBtn_.Get(); }
    engine::Button* NormalSkinShopButtonBtn() { return normalSkinShopButtonBtn_.Get(); }
    engine::Button* SpecialSkinShopButtonBtn() { return specialSkinShopButtonBtn_.Get(); }
    engine::Button* GetCoinButtonBtn() { return getCoinButtonBtn_.Get(); }

    engine::Text* NormalText() {
        return LazyChild(normalText_, "Shop/NormalSkinShopButton/Normal");
    }
    engine::Text* SpecialText() {
        return LazyChild(specialText_, "Shop/SpecialSkinShopButton/Special");
    }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "SpiderBG"); }
    engine::RectTransform* ShowSpiderRect() { return LazyChild(showSpiderRect_, "ShowSpider"); }
    engine::Image* PanelBGImg() { return LazyChild(panelBGImg_, "PanelBG"); }
    engine::Image* ShopImageImg() { return LazyChild(shopImageImg_, "ShopImage"); }
    engine::Text* ShopTitleText() { return LazyChild(shopTitleText_, "ShopImage/Title"); }
    // The same child as ESCBtn, reached here for its picture.
    engine::Image* ESCImg() { return LazyChild(escImg_, "ESC"); }
    engine::RectTransform* ShopRect() { return LazyChild(shopRect_, "Shop"); }
    engine::Image* ShopBGImg() { return LazyChild(shopBGImg_, "Shop/ShopBG"); }
    engine::Image* BugBoxImg() { return LazyChild(bugBoxImg_, "BugBox"); }
    engine::Image* BoxImg() { return LazyChild(boxImg_, "BugBox/Box"); }
    // More than a label: SpiderShopPanel reads the coins to pay out of this text, so its digits
    // must be the real amount.
    engine::Text* GetCoinNumText() {
        return LazyChild(getCoinNumText_, "GetCoinButton/GetCoinNum");
    }
    engine::Image* GetCoinAdIconImg() {
        return LazyChild(getCoinAdIconImg_, "GetCoinButton/GetCoinAdIcon");
    }
    engine::Image* GetCoinIconImg() {
        return LazyChild(getCoinIconImg_, "GetCoinButton/GetCoinIcon");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    // These four are set in Awake alone.
    engine::Ref<engine::Button> escBtn_;
    engine::Ref<engine::Button> normalSkinShopButtonBtn_;
    engine::Ref<engine::Button> specialSkinShopButtonBtn_;
    engine::Ref<engine::Button> getCoinButtonBtn_;
    // From here on the references start empty and are filled by their accessors, so code in this
    // class should go through the accessor and not read the field directly.
    engine::Ref<engine::Text> normalText_;
    engine::Ref<engine::Text> specialText_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::RectTransform> showSpiderRect_;
    engine::Ref<engine::Image> panelBGImg_;
    engine::Ref<engine::Image> shopImageImg_;
    engine::Ref<engine::Text> shopTitleText_;
    engine::Ref<engine::Image> escImg_;
    engine::Ref<engine::RectTransform> shopRect_;
    engine::Ref<engine::Image> shopBGImg_;
    engine::Ref<engine::Image> bugBoxImg_;
    engine::Ref<engine::Image> boxImg_;
    engine::Ref<engine::Text> getCoinNumText_;
    engine::Ref<engine::Image> getCoinAdIconImg_;
    engine::Ref<engine::Image> getCoinIconImg_;
};
