// Click dispatch to the authored calls and code listeners; see Button.h.
#include "platform/ui/Button.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/EventSystem.h"

namespace engine {

SILK_COMPONENT(Button);

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>().Field("onClick", &Button::onClick).Operation("_Press", &Button::Press);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
