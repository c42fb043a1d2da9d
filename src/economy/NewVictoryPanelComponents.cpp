// NewVictoryPanelComponents: the victory screen's controls; see NewVictoryPanelComponents.h.
#include "economy/NewVictoryPanelComponents.h"

#include <string>

namespace {
constexpr const char* kStripLabels[7] = {"Down/PointerBG/Double1",   "Down/PointerBG/Triple1",
                                         "Down/PointerBG/Fourfold1", "Down/PointerBG/Quintuple",
                                         "Down/PointerBG/Fourfold2", "Down/PointerBG/Triple2",
                                         "Down/PointerBG/Double2"};
}  // namespace

void NewVictoryPanelComponents::Awake() {
    UIPanel::Awake();
    netShopBTBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NetShopBT"));
    nextBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/Next"));
    videoNextBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("Down/VideoNext"));
    BindButtonEvent();
}

engine::Text* NewVictoryPanelComponents::StripLabelText(int index) {
    if (index < 0 || index >= 7) return nullptr;
    return LazyChild(stripLabels_[index], kStripLabels[index]);
}
