// On/off control; see Toggle.h.
#include "platform/ui/Toggle.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Graphic.h"

namespace engine {

// Holds an on/off value that a click flips and shows it through a graphic; Awake applies the
// initial value, and SetIsOn ignores repeats, updates the graphic and then notifies.
SILK_COMPONENT(Toggle);

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        // Deactivating the toggle's own object would make IsInteractable false and block the click
        // that turns it on again.
        if (&g->gameObject() != &gameObject())
            g->gameObject().SetActive(isOn_);
        else
            g->SetEnabled(isOn_);
    }
}

}  // namespace engine
