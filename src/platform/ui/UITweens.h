// UITweens: tweens of overlay properties, owned by the component they change (so they die with
// it). Each returns the tween's handle: chain .SetId("..."), .SetEase(...), .OnComplete(...).
// Scale and rotation tweens of overlay objects are the ordinary Transform tweens.
//
// Depends on: the tween library, Graphic, Image, CanvasGroup, RectTransform.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UITweens {
public:
    /// The alpha of the graphic's colour.
    static TweenHandle Fade(Graphic& graphic, float alpha, float seconds);
    /// The group's alpha.
    static TweenHandle Fade(CanvasGroup& group, float alpha, float seconds);
    static TweenHandle Color(Graphic& graphic, engine::Color to, float seconds);
    static TweenHandle FillAmount(Image& image, float to, float seconds);
    static TweenHandle AnchorPos(RectTransform& rect, Vector2 to, float seconds);
    static TweenHandle AnchorPosX(RectTransform& rect, float to, float seconds);
    static TweenHandle AnchorPosY(RectTransform& rect, float to, float seconds);
    static TweenHandle SizeDelta(RectTransform& rect, Vector2 to, float seconds);
};

}  // namespace engine
