// NetShopPanelComponents: the web shop's controls; see NetShopPanelComponents.h.
#include "skins/NetShopPanelComponents.h"

void NetShopPanelComponents::Awake() {
    UIPanel::Awake();
    escBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("ESC"));
    BindButtonEvent();
}
