// Easing curves: map a tween's linear progress t in [0, 1] to eased progress.
//
// Every curve gives f(0) = 0 and f(1) = 1; Back and Elastic overshoot on the way. The formulas
// are the classic Penner curves, so motions tuned by eye keep their feel. Depends on nothing.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Overshoot of the Back curves by default: they pass the end by about 10%.
inline constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for linear progress `t` (clamped to [0, 1]). `overshoot` shapes Back only.
float EvaluateEase(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace engine
