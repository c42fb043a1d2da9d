// Noise: the synthesiser's one random source, seeded per sound so every build writes the same
// bytes. xorshift64* with its own mapping to ranges (no std:: distributions, whose output may
// differ between standard libraries).
//
// Depends on the standard library alone.
#pragma once

#include <cstdint>

namespace sfxgen {

class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    uint64_t NextBits() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    /// Uniform in [0, 1).
    double Uniform() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    /// A white-noise sample in [-1, 1).
    float White() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t state_;
};

}  // namespace sfxgen
