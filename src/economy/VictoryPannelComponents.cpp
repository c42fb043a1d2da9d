// VictoryPannelComponents: the classic victory screen's controls; see VictoryPannelComponents.h.
#include "economy/VictoryPannelComponents.h"

// Runs the base panel's Awake, then fills the three button references by path, and calls
// BindButtonEvent only after all three lookups are done.
void VictoryPannelComponents::Awake() {
    UIPanel::Awake();
    netShopBTBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NetShopBT"));
    nextBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/Next"));
    videoNextBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/VideoNext"));
    BindButtonEvent();
}
