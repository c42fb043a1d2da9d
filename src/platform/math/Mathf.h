// Scalar helpers shared by the math types and game code (degrees, clamping, interpolation).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// The share of the way left that a smoothing at `rate` (per second) covers in `seconds`:
    /// 1 - e^(-rate × seconds). Lerping toward a goal by it every frame follows the same curve
    /// at any frame rate, where a fixed share per frame runs twice as fast at 120 fps as at 60.
    static float SmoothingFactor(float rate, float seconds) {
        return 1.0f - std::exp(-rate * seconds);
    }
    /// Where `v` lies between a and b, clamped to [0, 1].
    static float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static bool Approximately(float a, float b) {
        return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    /// Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float d = std::fmod(target - current, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
    static float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
};

}  // namespace engine
