// CoinTween: one flying coin of the coin counter's flight. Move starts it at a point and flies
// it along a quadratic Bezier curve through a control point to a target whose position is read
// again every frame; on arrival it calls its completion, then swells and fades out and hides,
// ready to be reused.
//
// Positions are overlay world positions (screen pixels, origin bottom-left). An overlay object's
// rectangle lays out its transform every frame, so the coin is placed through its anchored
// position (PlaceAt).
//
// Depends on: Image, RectTransform, Tweens, UITweens.
#pragma once

#include <functional>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

class CoinTween : public engine::Component {
public:
    /// Seconds of the swell and fade after arrival.
    static constexpr float kVanishSeconds = 0.3f;

    /// Progress of the flight, 0..1; 1 is finished.
    float tweenTimer = 1;
    engine::Vector3 startPos;
    engine::Vector3 midPos;
    /// What the coin flies to; read again every frame.
    engine::Ref<engine::Transform> targetTrans;
    /// The coin's place in its batch.
    int index = 0;
    /// The coin's picture (the image on the same object).
    engine::Ref<engine::Image> image;
    /// Runs on arrival; may be empty.
    std::function<void()> onComplete;
    /// Progress per second; -1: 1 + 0.1 × index.
    int accelerate = -1;

    static void Describe(engine::TypeBuilder<CoinTween>& t);

    void Awake() override;
    void Update() override;

    void Move(int index, engine::Vector3 startPos, engine::Vector3 midPos,
              engine::Transform* targetTrans, int accelerate, std::function<void()> onComplete);
    /// The quadratic Bezier point: (1-t)² start + 2t(1-t) center + t² end.
    static engine::Vector3 GetBezierPos(float t, engine::Vector3 start, engine::Vector3 center,
                                        engine::Vector3 end);
    /// Progress per second of this coin.
    float Speed() const;

    /// Puts an overlay object at an overlay world point (through its anchored position when it
    /// has a rectangle, which would otherwise lay it back out).
    static void PlaceAt(engine::Transform& t, engine::Vector3 worldPoint);

private:
    void Arrive();
    engine::TweenHandle scaleTween_;
    engine::TweenHandle colorTween_;
};
