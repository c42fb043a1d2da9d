// ParticleRandom: the small seeded random source of one particle system or effect.
//
// A PCG32 generator: 64 bits of state, 32-bit output, the same sequence for a seed on every
// platform and compiler (the bits are mapped to ranges here, never through <random>
// distributions, whose results differ between standard libraries). The engine keeps its own
// generator so effects never share state with game randomness.
//
// Depends on: math types only.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace engine {

class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { Seed(seed); }

    /// Restarts the sequence of `seed`.
    void Seed(uint32_t seed) {
        state_ = 0;
        Next();
        state_ += 0x853c49e6748fea9bULL + seed;
        Next();
    }

    /// 32 random bits.
    uint32_t Next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    /// Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    /// Uniform in [lo, hi) (either order).
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }
    /// Uniform whole number in [lo, hi] (inclusive; hi < lo returns lo).
    int RangeInt(int lo, int hi) {
        if (hi <= lo) return lo;
        auto span = static_cast<uint32_t>(hi - lo) + 1u;
        return lo + static_cast<int>(Next() % span);
    }
    /// A uniformly distributed unit vector.
    Vector3 OnUnitSphere() {
        float z = Range(-1.0f, 1.0f);
        float a = Range(0.0f, 2.0f * Mathf::PI);
        float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    /// A point uniformly distributed inside the unit sphere.
    Vector3 InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t state_ = 0;
};

}  // namespace engine
