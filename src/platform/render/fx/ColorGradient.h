// ColorGradient: a colour over normalised time, from colour keys and alpha keys.
//
// Particles use it for colour over their life, trails for colour along their length (0 at the
// head, 1 at the tail). Colour and alpha are keyed separately, so a fade-out needs no repeated
// colours:
//
//   { "colorKeys": [{ "time": 0, "color": "#FFFFFF" }, { "time": 0.4, "color": "#FFD040" }],
//     "alphaKeys": [[0, 1], [0.7, 1], [1, 0]] }
//
// Between keys the values are interpolated linearly; before the first key and after the last the
// end value holds. Without colour keys the colour is white; without alpha keys the alpha comes
// from the colour keys (so "#RRGGBBAA" keys alone work too).
//
// Depends on: Color, Vector2, the type registry (authoring).
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace engine {

template <class R>
class RecordBuilder;

struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::white();

    static void Describe(RecordBuilder<GradientColorKey>& r);
};

struct ColorGradient {
    std::vector<GradientColorKey> colorKeys;  ///< in increasing time
    std::vector<Vector2> alphaKeys;           ///< (time, alpha), in increasing time

    static void Describe(RecordBuilder<ColorGradient>& r);

    bool empty() const { return colorKeys.empty() && alphaKeys.empty(); }
    /// The colour at time `t`; opaque white for an empty gradient.
    Color Evaluate(float t) const;
    /// Puts both key lists in time order. False when either was not.
    bool SortKeys();
};

}  // namespace engine
