// Colour and alpha key interpolation; see ColorGradient.h.
#include "platform/render/fx/ColorGradient.h"

#include <algorithm>

#include "platform/render/fx/FloatCurve.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

// Turns separate colour and alpha key lists into one colour for a time t. The colour keys supply
// all four channels, then any alpha keys replace the alpha through FloatCurve. Both lookups rely
// on increasing key times, so SortKeys must run before Evaluate on lists that may be out of order.
void GradientColorKey::Describe(RecordBuilder<GradientColorKey>& r) {
    r.Field("time", &GradientColorKey::time);
    r.Field("color", &GradientColorKey::color);
}

void ColorGradient::Describe(RecordBuilder<ColorGradient>& r) {
    r.Field("colorKeys", &ColorGradient::colorKeys);
    r.Field("alphaKeys", &ColorGradient::alphaKeys);
}

namespace {

Color EvaluateColorKeys(const std::vector<GradientColorKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const GradientColorKey& b = keys[i];
        if (t > b.time) continue;
        const GradientColorKey& a = keys[i - 1];
        float span = b.time - a.time;
        // With keys at 0 and 0.4, t = 0.1 gives a quarter of the way from a to b.
        return span <= 0.0f ? b.color : Color::LerpUnclamped(a.color, b.color, (t - a.time) / span);
    }
    return keys.back().color;
}

}  // namespace

Color ColorGradient::Evaluate(float t) const {
    Color c = EvaluateColorKeys(colorKeys, t);
    c.a = FloatCurve::EvaluateKeys(alphaKeys, t, c.a);
    return c;
}

bool ColorGradient::SortKeys() {
    auto byTime = [](const GradientColorKey& a, const GradientColorKey& b) {
        return a.time < b.time;
    };
    bool colorsSorted = std::is_sorted(colorKeys.begin(), colorKeys.end(), byTime);
    // Stable, so two keys at the same time keep their authored order and make a hard step: the
    // first ends one ramp, the second starts the next.
    if (!colorsSorted) std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    FloatCurve alpha{std::move(alphaKeys)};
    bool alphaSorted = alpha.SortKeys();
    alphaKeys = std::move(alpha.keys);
    return colorsSorted && alphaSorted;
}

}  // namespace engine
