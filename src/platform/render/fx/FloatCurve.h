// FloatCurve: a value over normalised time, as authored keys joined by straight lines.
//
// Particle modules use it for size over a particle's life and trails for width along their
// length. Keys are (time, value) pairs, authored as `{ "keys": [[0, 0.5], [0.3, 1], [1, 0]] }`.
// Before the first key the curve holds the first value, after the last key the last value. A
// curve with no keys is the constant 1, so a module left unset leaves what it scales alone.
//
// Depends on: Vector2, the type registry (authoring).
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace engine {

template <class R>
class RecordBuilder;

struct FloatCurve {
    std::vector<Vector2> keys;  ///< (time, value), in increasing time

    static void Describe(RecordBuilder<FloatCurve>& r);

    FloatCurve() = default;
    FloatCurve(std::vector<Vector2> k) : keys(std::move(k)) {}

    bool empty() const { return keys.empty(); }
    /// The value at time `t`; 1 for a curve without keys.
    float Evaluate(float t) const { return EvaluateKeys(keys, t, 1.0f); }
    /// The same evaluation over any (time, value) key list, `ifEmpty` without keys.
    static float EvaluateKeys(const std::vector<Vector2>& keys, float t, float ifEmpty);
    /// Puts the keys in time order. False when they were not (so callers can tell the author).
    bool SortKeys();
};

}  // namespace engine
