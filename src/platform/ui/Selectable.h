// Selectable: the base of controls the player presses (Button, Toggle, Slider). It tracks the
// pointer (over, pressed), the interactable switch (its own and the CanvasGroups' above), and
// tints its targetGraphic with the colour of its state: normal, highlighted (pointer over),
// pressed, disabled, cross-fading over fadeDuration seconds (real time).
//
// Depends on: Graphic, CanvasGroup, EventSystem handler interfaces.
#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace engine {

class Graphic;
template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;

/// The tint colours of a selectable's states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  ///< seconds

    static void Describe(RecordBuilder<ColorBlock>& b);
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    static void Describe(TypeBuilder<Selectable>& t);

    /// The graphic that is tinted; the graphic on this object when left empty.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Interactable itself, enabled, active and not switched off by a CanvasGroup.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

protected:
    /// Applies the tint of the current state (at once when `instant`).
    void RefreshState(bool instant);

private:
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasShownState_ = false;
    State shownState_ = State::Normal;
};

}  // namespace engine
