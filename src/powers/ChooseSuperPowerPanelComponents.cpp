// ChooseSuperPowerPanelComponents: see ChooseSuperPowerPanelComponents.h.
#include "powers/ChooseSuperPowerPanelComponents.h"

// Finds the three card buttons and the decline button by path, then calls BindButtonEvent last,
// because a derived panel's listeners need those buttons in place.
void ChooseSuperPowerPanelComponents::Awake() {
    UIPanel::Awake();
    for (int i = 1; i <= kCards; ++i) {
        powerBtn_[Slot(i)] =
            engine::Ref<engine::Button>(FindChildComponent<engine::Button>(CardPath(i)));
    }
    normalButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("NormalButton"));
    BindButtonEvent();
}
