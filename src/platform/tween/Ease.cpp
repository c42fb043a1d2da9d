// Easing curves; see Ease.h. Also registers Ease so authored fields can name a curve.
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/TypeRegistry.h"

// The numbers must equal the enumerators' implicit values in Ease.h. Inserting a curve in the
// middle of the enum shifts the later ones, so this table has to change with it.
SILK_ENUM(engine::Ease,
          {{"Linear", 0},      {"InSine", 1},     {"OutSine", 2},     {"InOutSine", 3},
           {"InQuad", 4},      {"OutQuad", 5},    {"InOutQuad", 6},   {"InCubic", 7},
           {"OutCubic", 8},    {"InOutCubic", 9}, {"InQuart", 10},    {"OutQuart", 11},
           {"InOutQuart", 12}, {"InQuint", 13},   {"OutQuint", 14},   {"InOutQuint", 15},
           {"InExpo", 16},     {"OutExpo", 17},   {"InOutExpo", 18},  {"InCirc", 19},
           {"OutCirc", 20},    {"InOutCirc", 21}, {"InBack", 22},     {"OutBack", 23},
           {"InOutBack", 24},  {"InElastic", 25}, {"OutElastic", 26}, {"InOutElastic", 27},
           {"InBounce", 28},   {"OutBounce", 29}, {"InOutBounce", 30}});

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal curvature. Since n equals d squared, the first reaches 1 at t = 1/d, and
// the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 at their joints. For t = 0.5 the
// second arc applies: t becomes about -0.045 and the result is about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float s) {
    t = Mathf::Clamp01(t);
    // The exact end points: several curves (Expo, Elastic) only approach them numerically.
    if (t == 0.0f || t == 1.0f) return t;
    // For the power curves, Out is In turned around, 1 - In(1 - t), and InOut plays In at double
    // speed and half height, then Out likewise. The halves meet at 0.5: InOutQuad gives 0.125 at t
    // = 0.25 and 0.875 at t = 0.75.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1.0f - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1.0f - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InBack:
            // Negative early on, which is the pull back: t = 0.5 with the default s gives about
            // -0.088. With s = 0 it is plain t cubed.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would also halve the overshoot. The larger
            // s2 makup for it: with the default s the dip stays near 0.1, as in InBack.
            float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic:
            // The swing repeats every 0.3 of t and grows towards the end. The 10.75 phase puts the
            // sine at -1 when t = 1, so the curve arrives at 1 without a jump.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // Sets a swing period of 0.225 of t. At t = 0.5 the sine is -1, so both branches give
            // 0.5 and join there.
            constexpr float c = 2 * kPi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                       : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
        case Ease::InBounce:
            // OutBounce run backwards and flipped, so the small bounces come first: t = 0.5 gives
            // about 0.234.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then plays as Linear.
    return t;
}

}  // namespace engine
