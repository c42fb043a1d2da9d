// Pointer state, interactable switch and colour-tint transitions; see Selectable.h.
#include "platform/ui/Selectable.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace engine {

// Derives one of four states from the pointer flags and the interactable checks, and fades the
// target graphic's tint when that state changes. SetInteractable, the pointer handlers and Update
// all end in RefreshState, which recomputes the state and compares it with the one last shown.
// OnEnable shows the state at once, while OnDisable clears the pointer flags and the shown state
// so that the next enable starts afresh.
SILK_COMPONENT(Selectable);
SILK_ENUM(Selectable::Transition, {{"None", 0}, {"ColorTint", 1}});

void ColorBlock::Describe(RecordBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable_)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    // A held press is dropped here but pointerInside_ is kept, so switching back on under a
    // resting pointer gives Highlighted, not Pressed.
    if (!interactable) pointerDown_ = false;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() &&
           CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests sets the priority: Disabled beats any pointer state. A press dragged off
// the control reads as Normal while pointerDown_ stays set, so it reads as Pressed again if the
// pointer returns before release.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    RefreshState(true);
}

void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    // The tint goes back to white below, so the shown state must be forgotten too; otherwise
    // re-enabling in the same state would return early in RefreshState and leave the graphic
    // white.
    hasShownState_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) {
        g->CrossFadeColor(Color::white(), 0, true);
    }
}

// The interactable switch of a CanvasGroup above can change without telling the selectable;
// checking the state each frame keeps the tint honest.
void Selectable::Update() {
    RefreshState(false);
}

void Selectable::RefreshState(bool instant) {
    const State s = currentState();
    // Without this test the call from Update would start a new fade every frame. It also means
    // that edited colors appear only at the next change of state.
    if (hasShownState_ && s == shownState_) return;
    hasShownState_ = true;
    shownState_ = s;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (s) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshState(false);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    RefreshState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshState(false);
}

}  // namespace engine
