// KelRandom draws; see KelRandom.h.
#include "helpers/KelRandom.h"

#include <algorithm>
#include <random>

namespace {

std::mt19937& Engine() {
    static std::mt19937 engine(KelRandom::kDefaultSeed);
    return engine;
}

// Uniform in [0, bound) by rejection, so no value is favoured by the modulo.
uint32_t Below(uint32_t bound) {
    const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(Engine()());
    } while (draw >= limit);
    return draw % bound;
}

}  // namespace

void KelRandom::Seed(uint32_t seed) {
    Engine().seed(seed);
}

int KelRandom::Range(int min, int max) {
    if (max <= min) return min;
    // The span is computed in 64 bits: max - min overflows int for ranges such as [INT_MIN, 0].
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float KelRandom::value() {
    // 24 random bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(static_cast<uint32_t>(Engine()()) >> 8) / static_cast<float>(kSteps);
}

float KelRandom::Range(float min, float max) {
    // Rounding in min + (max - min) can land a hair outside the bounds; keep the promise.
    const float v = min + (max - min) * value();
    return std::clamp(v, std::min(min, max), std::max(min, max));
}
