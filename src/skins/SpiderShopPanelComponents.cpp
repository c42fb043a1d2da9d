// SpiderShopPanelComponents: the heroine shop's controls; see SpiderShopPanelComponents.h.
#include "skins/SpiderShopPanelComponents.h"

// Fills the four button references by path and only then calls BindButtonEvent, because a derived
// panel's bindings read those references; bound any earlier, they would find no button to attach
// to.
void SpiderShopPanelComponents::Awake() {
    UIPanel::Awake();
    escBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("ESC"));
    normalSkinShopButtonBtn_ = engine::Ref<engine::Button>(
        FindChildComponent<engine::Button>("Shop/NormalSkinShopButton"));
    specialSkinShopButtonBtn_ = engine::Ref<engine::Button>(
        FindChildComponent<engine::Button>("Shop/SpecialSkinShopButton"));
    getCoinButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("GetCoinButton"));
    BindButtonEvent();
}
