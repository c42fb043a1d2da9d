// MathKel: chance rolls and random picks for level scripts and spawners.
//
// Both draw from KelRandom, so KelRandom::Seed makes them repeatable.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "helpers/KelRandom.h"

namespace VornFramework {

class MathKel {
public:
    /// True when `percent` >= a uniform integer in [0, 99]: 100 or more always, a negative value
    /// never, and 0 one time in a hundred.
    static bool Percent(int percent);

    /// A uniformly random element. An empty list is logged and gives a default-made T.
    template <class T>
    static T GetRandomValue(std::span<const T> values) {
        if (!HasValues(values.size())) return T{};
        return values[static_cast<size_t>(KelRandom::Range(0, static_cast<int>(values.size())))];
    }
    template <class T>
    static T GetRandomValue(const std::vector<T>& values) {
        return GetRandomValue(std::span<const T>(values));
    }

private:
    static bool HasValues(size_t count);
};

}  // namespace VornFramework
