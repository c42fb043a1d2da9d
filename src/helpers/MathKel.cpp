// MathKel rolls; see MathKel.h.
#include "helpers/MathKel.h"

#include "platform/foundation/Log.h"

namespace VornFramework {

bool MathKel::Percent(int percent) {
    return percent >= KelRandom::Range(0, 100);
}

bool MathKel::HasValues(size_t count) {
    if (count > 0) return true;
    // An empty authored list is a content mistake: say so, and let the caller go on.
    engine::Log::Error("MathKel", "GetRandomValue was given no values to pick from");
    return false;
}

}  // namespace VornFramework
