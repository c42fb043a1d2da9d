// Button: a Selectable that calls onClick when pressed and released on it.
//
// onClick runs its authored calls (content wires "_"-named operations) and then the code
// listeners: `button->onClick.AddListener(owner, [] { ... })`. Nothing happens while the button
// is not interactable or overlay input is switched off.
//
// Depends on: Selectable, EventList.
#pragma once

#include "platform/scene/EventList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    EventList onClick;

    void OnPointerClick(PointerEventData& data) override;
    /// Clicks the button from code (same checks as a tap).
    void Press();
};

}  // namespace engine
