// The opening and closing hole; see HoleMaskPanel.h.
#include "ui/HoleMaskPanel.h"

#include <cmath>

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/UITweens.h"

// Opens and closes a round hole by changing the thickness of a ring image over time. Awake finds
// the ring and measures its full thickness, the unit for every scale, so it must run before a
// scale is requested. DoScaleTo stores a target and a speed, and Update advances the ring until
// the time is used up, then sets the exact target, runs the callback and shows the glow.
SILK_COMPONENT(HoleMaskPanel);

void HoleMaskPanel::Describe(engine::TypeBuilder<HoleMaskPanel>& t) {
    t.Field("light", &HoleMaskPanel::light);
}

void HoleMaskPanel::Awake() {
    engine::Transform* hole = transform().Find("HoleMask");
    // Without the child the refs stay empty and the full thickness stays 0. A scale still counts
    // down and runs its callback, but draws no ring.
    if (!hole) return;
    _holeMaskRect = engine::Ref<engine::RectTransform>(
        hole->gameObject().GetComponent<engine::RectTransform>());
    _circleImage = engine::Ref<CircleImage>(hole->gameObject().GetComponent<CircleImage>());
    // Measured once: a child 2000 wide gives 1000, and a later resize is not picked up.
    if (_holeMaskRect) _fullThickness = _holeMaskRect->rect().width * 0.5f;
}

HoleMaskPanel* HoleMaskPanel::DoScaleFromTo(engine::Vector2 anchorPos, float fromScale,
                                            float toScale, float duration) {
    isShowing = true;
    // Set before DoScaleTo, which derives its speed from the current thickness.
    if (_circleImage) _circleImage->thickness = _fullThickness * fromScale;
    Redraw();
    return DoScaleTo(anchorPos, toScale, duration);
}

HoleMaskPanel* HoleMaskPanel::DoScaleTo(engine::Vector2 anchorPos, float toScale, float duration) {
    isShowing = true;
    if (engine::Image* glow = light.Get()) glow->SetEnabled(false);
    _duration = duration;
    if (_holeMaskRect) _holeMaskRect->SetAnchoredPosition(anchorPos);
    _targetThickness = _fullThickness * toScale;
    const float current = _circleImage ? _circleImage->thickness : 0.0f;
    // With a full thickness of 1000, going from 0 to scale 0.94 in 0.5 s gives 940 / 0.5 = 1880
    // per second; closing gives a positive speed, opening a negative one.
    _speed = duration > 0 ? (_targetThickness - current) / duration : 0.0f;
    _isInScaleTween = true;
    return this;
}

HoleMaskPanel* HoleMaskPanel::OnComplete(CallBack<> action) {
    _onComplete = std::move(action);
    return this;
}

void HoleMaskPanel::HidePanel() {
    isShowing = false;
}

void HoleMaskPanel::Update() {
    if (!_isInScaleTween) return;
    const float dt = engine::Time::deltaTime();
    CircleImage* ring = _circleImage.Get();
    // A scale of no duration has nothing to run: it ends on this first update, as a tween does.
    if (ring && _duration > 0) ring->thickness += _speed * dt;
    _duration -= dt;
    if (_duration <= 0) {
        // The last frame usually overshoots the remaining time, so the exact target replaces the
        // sum.
        if (ring) ring->thickness = _targetThickness;
        // Cleared before the callback, so that a scale started inside it stays active.
        _isInScaleTween = false;
        if (_onComplete) {
            // Runs a copy, because the callback may call OnComplete and replace the stored one
            // while it is executing.
            const CallBack<> done = *_onComplete;
            done();
        }
        ShowGlow();
    }
    Redraw();
}

float HoleMaskPanel::GlowScale(int percent) {
    switch (percent) {
        case 93:
            return 1.14f;
        case 94:
            return 1.0f;
        case 95:
        case 96:
            return 0.75f;
        default:
            return 0.0f;
    }
}

void HoleMaskPanel::ShowGlow() {
    engine::Image* glow = light.Get();
    if (!glow) return;
    glow->SetFillAmount(0);
    glow->SetEnabled(true);
    if (engine::RectTransform* glowRect = glow->rectTransform(); glowRect && _holeMaskRect) {
        glowRect->SetAnchoredPosition(_holeMaskRect->anchoredPosition());
    }
    engine::UITweens::FillAmount(*glow, 1.0f, 0.3f).SetEase(engine::Ease::Linear);
    // The ratio is a product of floats (0.94 × full / full can land just under 94): a small
    // tolerance keeps the whole-number percent the one the caller asked for.
    const float ratio = _fullThickness != 0 ? _targetThickness / _fullThickness * 100.0f : 0.0f;
    // Rounds down, so a target of 0.955 counts as 95 and gives 0.75, while a fully closed ring
    // gives 100 and hides the glow.
    const int percent = static_cast<int>(std::floor(ratio + 1e-3f));
    const float scale = GlowScale(percent);
    glow->transform().SetLocalScale({scale, scale, scale});
}

void HoleMaskPanel::Redraw() {
    // Thickness is written as a plain field, so the ring is marked for rebuilding here after a
    // change.
    if (CircleImage* ring = _circleImage.Get()) ring->SetVerticesDirty();
}
