// CollectSkinPanelComponents: the collection screen's controls; see CollectSkinPanelComponents.h.
#include "skins/CollectSkinPanelComponents.h"

// Looks up both buttons before calling BindButtonEvent, so the binding finds nextBtn_ and
// videoNextBtn_ already filled.
void CollectSkinPanelComponents::Awake() {
    UIPanel::Awake();
    nextBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/Next"));
    videoNextBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/VideoNext"));
    BindButtonEvent();
}
