// A value set by pressing or dragging along the rectangle; see Slider.h.
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace engine {

SILK_COMPONENT(Slider);
SILK_ENUM(Slider::Direction,
          {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Awake() {
    Selectable::Awake();
    // The described "value" field is bound straight to value_, bypassing SetValue, so the anchors
    // are brought in line with it here.
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero below; such a slider counts as being at its start.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetValue(float v, bool notify) {
    // std::clamp needs its low bound first, and minValue may be the larger one. With minValue 10
    // and maxValue 0, a fraction of 0.25 arrives here as 7.5 and is kept.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so a drag within one step stays silent: with
    // wholeNumbers, 3.2 and then 3.4 both become 3 and notify once at most.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // Works on a copy and replaces one axis, so the anchors across the slider keep their authored
    // values.
    auto set = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // A reversed fill grows from the far end: at t = 0.3 it spans anchors 0.7 to 1, and the
        // handle sits at 0.7.
        if (reversed) {
            lo = set(lo, 1 - t);
            hi = set(hi, 1);
        } else {
            lo = set(lo, 0);
            hi = set(hi, t);
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1 - t : t;
        handle->SetAnchorMin(set(handle->anchorMin(), at));
        handle->SetAnchorMax(set(handle->anchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !RectTransform::ScreenPointToLocalPointInRectangle(*rt, screenPoint, local)) return;
    const Rect r = rt->rect();
    const bool horizontal =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Local points are relative to the pivot, so r.x is subtracted first. For a width of 200 and a
    // centred pivot, local x = 50 gives (50 + 100) / 200 = 0.75, which RightToLeft turns into
    // 0.25.
    float t = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnBeginDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace engine
