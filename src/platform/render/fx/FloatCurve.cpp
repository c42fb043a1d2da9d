// Piecewise-linear evaluation of authored curves; see FloatCurve.h.
#include "platform/render/fx/FloatCurve.h"

#include <algorithm>

#include "platform/scene/TypeRegistry.h"

namespace engine {

void FloatCurve::Describe(RecordBuilder<FloatCurve>& r) {
    r.Field("keys", &FloatCurve::keys);
}

float FloatCurve::EvaluateKeys(const std::vector<Vector2>& keys, float t, float ifEmpty) {
    if (keys.empty()) return ifEmpty;
    if (t <= keys.front().x) return keys.front().y;
    if (t >= keys.back().x) return keys.back().y;
    // Few keys (two to five in practice): a linear scan beats a binary search here.
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vector2& b = keys[i];
        if (t > b.x) continue;
        const Vector2& a = keys[i - 1];
        float span = b.x - a.x;
        return span <= 0.0f ? b.y : a.y + (b.y - a.y) * ((t - a.x) / span);
    }
    return keys.back().y;
}

bool FloatCurve::SortKeys() {
    auto byTime = [](const Vector2& a, const Vector2& b) { return a.x < b.x; };
    if (std::is_sorted(keys.begin(), keys.end(), byTime)) return true;
    std::stable_sort(keys.begin(), keys.end(), byTime);
    return false;
}

}  // namespace engine
