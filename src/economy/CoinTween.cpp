// CoinTween: one flying coin; see CoinTween.h.
#include "economy/CoinTween.h"

#include <algorithm>

#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

// Flies one reusable coin along a curve and reports its landing. Move resets the state and sets
// tweenTimer to 0, Update advances it to 1, and Arrive runs the completion and then the vanish
// tweens, which end by deactivating the object. A timer of 1 means idle, so a coin does nothing
// until Move is called.
SILK_COMPONENT(CoinTween);

using engine::Vector3;

void CoinTween::Describe(engine::TypeBuilder<CoinTween>& t) {
    t.Field("accelerate", &CoinTween::accelerate);
}

void CoinTween::Awake() {
    image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
}

void CoinTween::Move(int coinIndex, Vector3 start, Vector3 mid, engine::Transform* target, int acce,
                     std::function<void()> complete) {
    index = coinIndex;
    startPos = start;
    midPos = mid;
    targetTrans = engine::Ref<engine::Transform>(target);
    accelerate = acce;
    onComplete = std::move(complete);
    // A vanish left from the last flight would go on scaling and fading the coin, so both tweens
    // stop before its look is reset.
    scaleTween_.Kill();
    colorTween_.Kill();
    gameObject().SetActive(true);
    if (engine::Image* picture = image.Get()) picture->SetColor(engine::Color::white());
    transform().SetLocalScale(Vector3::one());
    PlaceAt(transform(), startPos);
    tweenTimer = 0;
}

// With -1, coins of a batch land one after another: index 0 takes 1 s, index 9 runs at 1.9 per
// second and takes about 0.53 s.
float CoinTween::Speed() const {
    return accelerate == -1 ? 1.0f + 0.1f * static_cast<float>(index)
                            : static_cast<float>(accelerate);
}

void CoinTween::Update() {
    if (tweenTimer >= 1) return;
    engine::Transform* target = targetTrans.Get();
    // If the target is gone, the curve ends at its own control point.
    const Vector3 end = target ? target->position() : midPos;
    PlaceAt(transform(), GetBezierPos(tweenTimer, startPos, midPos, end));
    tweenTimer = std::clamp(tweenTimer + engine::Time::deltaTime() * Speed(), 0.0f, 1.0f);
    if (tweenTimer >= 1) Arrive();
}

void CoinTween::Arrive() {
    // Taken out first: the completion may start this coin on a new flight.
    std::function<void()> complete = std::move(onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied here. Doing this after
    // the call would wipe the completion of a new Move.
    onComplete = nullptr;
    if (complete) complete();
    // The completion called Move, which reset the timer; vanishing now would spoil the new flight.
    if (tweenTimer < 1) return;
    scaleTween_ = engine::Tweens::Scale(transform(), 2.0f, kVanishSeconds);
    if (engine::Image* picture = image.Get()) {
        colorTween_ = engine::UITweens::Color(*picture, engine::Color(1, 1, 1, 0), kVanishSeconds)
                          .OnComplete([this] { gameObject().SetActive(false); });
    } else {
        gameObject().SetActive(false);
    }
}

Vector3 CoinTween::GetBezierPos(float t, Vector3 start, Vector3 center, Vector3 end) {
    const float u = 1 - t;
    return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

void CoinTween::PlaceAt(engine::Transform& t, Vector3 worldPoint) {
    engine::Transform* parent = t.parent();
    auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
    auto* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) {
        t.SetPosition(worldPoint);
        return;
    }
    const Vector3 local = parent->InverseTransformPoint(worldPoint);
    // The layout puts the pivot at the anchor point plus the anchored position.
    const engine::Rect area = parentRect->rect();
    const engine::Vector2 lo = rect->anchorMin(), hi = rect->anchorMax(), pivot = rect->pivot();
    // The anchor point in the parent's local space: with area.x -400, width 800 and both anchors
    // at 0, ax is -400, so a local x of 100 becomes an anchored x of 500.
    const float ax = area.x + (lo.x + (hi.x - lo.x) * pivot.x) * area.width;
    const float ay = area.y + (lo.y + (hi.y - lo.y) * pivot.y) * area.height;
    rect->SetAnchoredPosition({local.x - ax, local.y - ay});
}
