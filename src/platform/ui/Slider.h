// Slider: a value between minValue and maxValue set by pressing or dragging along the
// slider's rectangle. The fill rectangle's anchorMax (or anchorMin for reversed directions)
// and the handle's anchors follow the value.
//
// Depends on: Selectable, RectTransform, EventList.
#pragma once

#include "platform/scene/EventList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(TypeBuilder<Slider>& t);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList onValueChanged;

    float value() const { return value_; }
    void SetValue(float v, bool notify = true);
    /// 0..1 along the slider.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace engine
