// Overlay property tweens on the shared tween library; see UITweens.h.
#include "platform/ui/UITweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// The lambdas capture raw pointers: a tween dies with its owner, which is the captured
// component itself, so the pointer is never used after the component is gone.

TweenHandle UITweens::Fade(Graphic& graphic, float alpha, float seconds) {
    Graphic* g = &graphic;
    return Tweens::To(
        graphic, [g] { return g->color().a; },
        [g](float a) {
            // Starts from the current colour and replaces only alpha, so red, green and blue keep
            // what was set elsewhere meanwhile. The type is qualified because plain Color names
            // the member function in this class.
            engine::Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        alpha, seconds);
}

TweenHandle UITweens::Fade(CanvasGroup& group, float alpha, float seconds) {
    // The renderer multiplies this alpha into everything below the group, so one tween fades a
    // whole subtree.
    CanvasGroup* g = &group;
    return Tweens::To(
        group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, seconds);
}

TweenHandle UITweens::Color(Graphic& graphic, engine::Color to, float seconds) {
    // Writes all four channels, alpha included, so it competes with a Fade running on the same
    // graphic.
    Graphic* g = &graphic;
    return Tweens::To(
        graphic, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, to, seconds);
}

TweenHandle UITweens::FillAmount(Image& image, float to, float seconds) {
    Image* i = &image;
    return Tweens::To(
        image, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, to, seconds);
}

TweenHandle UITweens::AnchorPos(RectTransform& rect, Vector2 to, float seconds) {
    // Drives both axes at once and so overrides an AnchorPosX or AnchorPosY tween on the same
    // rect.
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
        to, seconds);
}

TweenHandle UITweens::AnchorPosX(RectTransform& rect, float to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->anchoredPosition().x; },
        [r](float x) {
            // Reads y again at each step, so an AnchorPosY tween can run alongside: if that one
            // has moved y to 40, this keeps 40.
            r->SetAnchoredPosition({x, r->anchoredPosition().y});
        },
        to, seconds);
}

TweenHandle UITweens::AnchorPosY(RectTransform& rect, float to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->anchoredPosition().y; },
        [r](float y) {
            // The mirror case: x is taken as it stands now, not as it was at the start.
            r->SetAnchoredPosition({r->anchoredPosition().x, y});
        },
        to, seconds);
}

TweenHandle UITweens::SizeDelta(RectTransform& rect, Vector2 to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::To(
        rect, [r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, to, seconds);
}

}  // namespace engine
