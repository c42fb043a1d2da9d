// SetPropertyUtilityExt: "store only if changed" helpers for UI properties. Each returns whether
// it stored, so the caller redraws only when a value really changed.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"

class SetPropertyUtilityExt {
public:
    /// False when all four channels are equal; otherwise stores `newValue` and returns true.
    static bool SetColor(engine::Color& currentValue, const engine::Color& newValue);

    /// For nullable pointer-like values (raw pointers, shared_ptr, Ref). False when both are
    /// null, or when both point at equal objects: the pointees' operator== decides when they have
    /// one, the identity of the target otherwise. Otherwise stores `newValue` and returns true.
    template <class T>
    requires requires(const T& p) {
        p == nullptr;
        *p;
    }
    static bool SetClass(T& currentValue, T newValue) {
        const bool currentNull = currentValue == nullptr;
        const bool newNull = newValue == nullptr;
        if (currentNull && newNull) return false;
        if (!currentNull && !newNull) {
            if (currentValue == newValue) return false;
            if constexpr (std::equality_comparable<std::remove_cvref_t<decltype(*currentValue)>>) {
                if (*currentValue == *newValue) return false;
            }
        }
        currentValue = std::move(newValue);
        return true;
    }

    /// For value types: false when equal; otherwise stores `newValue` and returns true.
    template <std::equality_comparable T>
    static bool SetStruct(T& currentValue, T newValue) {
        if (currentValue == newValue) return false;
        currentValue = std::move(newValue);
        return true;
    }
};
