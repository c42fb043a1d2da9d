// HoleMaskPanel: a screen cover with a round hole that opens or closes over time (scene
// transitions, spotlighting a control in a tutorial).
//
// The cover is the child "HoleMask": a large CircleImage drawn as a ring whose centre is the
// hole. Scale 1 means a ring as thick as the child's half width (closed screen), scale 0 no ring
// (open screen). A scale runs in Update; one of zero (or negative) duration ends on the next
// update, callback included. At its end the optional glow ring `light` fills in around the
// hole, sized by how far the hole closed.
//
// Depends on: CircleImage, engine Image and RectTransform, the tween library.
#pragma once

#include <optional>

#include "managers/CallBack.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CircleImage.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class HoleMaskPanel : public engine::Component {
public:
    bool isShowing = false;
    engine::Ref<engine::RectTransform> _holeMaskRect;
    engine::Ref<CircleImage> _circleImage;
    float _fullThickness = 0;
    std::optional<CallBack<>> _onComplete;
    bool _isInScaleTween = false;
    float _targetThickness = 0;
    float _duration = 0;
    float _speed = 0;
    engine::Ref<engine::Image> light;

    static void Describe(engine::TypeBuilder<HoleMaskPanel>& t);

    void Awake() override;
    void Update() override;

    /// Sets the ring to `fromScale` at once, then scales it to `toScale` over `duration` s.
    HoleMaskPanel* DoScaleFromTo(engine::Vector2 anchorPos, float fromScale, float toScale,
                                 float duration);
    /// Moves the hole to `anchorPos` and scales the ring to `toScale` over `duration` s.
    HoleMaskPanel* DoScaleTo(engine::Vector2 anchorPos, float toScale, float duration);
    /// The callback run at the end of every later scale (kept until replaced).
    HoleMaskPanel* OnComplete(CallBack<> action);
    /// Marks the cover as no longer showing; the ring stays as it is.
    void HidePanel();

    /// The glow's uniform scale for a hole closed to `percent` (whole-number part of
    /// target / full × 100): 93 → 1.14, 94 → 1, 95 and 96 → 0.75, anything else 0 (hidden).
    static float GlowScale(int percent);

private:
    void Redraw();
    void ShowGlow();
};
