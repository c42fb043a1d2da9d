// Toggle: an on/off control. A click flips isOn, shows or hides the check graphic and calls
// onValueChanged (authored calls get the new value as their argument when they take one; code
// listeners read isOn()).
//
// Depends on: Selectable, EventList, Graphic.
#pragma once

#include "platform/scene/EventList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);

    /// Shown while on (its object is activated / deactivated).
    Ref<Graphic> graphic;
    EventList onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the value; onValueChanged runs when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    void Awake() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
