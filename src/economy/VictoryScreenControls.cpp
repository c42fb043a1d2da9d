// VictoryScreenControls: the victory screens' shared controls; see VictoryScreenControls.h.
#include "economy/VictoryScreenControls.h"

void VictoryScreenControls::FindMoreButtons() {
    netShopBTBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NetShopBT"));
}
