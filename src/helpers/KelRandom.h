// KelRandom: the game's one random source, seedable so tests and bots replay the same draws.
//
// Draws come from a Mersenne Twister (its output is fixed by the C++ standard) mapped to ranges
// by our own arithmetic rather than the standard distributions, whose results differ between
// standard libraries: a seed gives the same game on desktop and on the phone.
//
// The app seeds it once at start (see main.cpp): from the device in a window, from a fixed seed
// in headless runs, or from --seed. Until then it runs from kDefaultSeed, never from the device,
// so code that draws before or without the app (tests) repeats as well.
#pragma once

#include <cstdint>

class KelRandom {
public:
    /// The seed of the sequence before any Seed() call.
    static constexpr uint32_t kDefaultSeed = 5489u;

    /// Restarts the sequence; the same seed gives the same draws.
    static void Seed(uint32_t seed);
    /// A uniform integer in [min, max): the upper bound is excluded. Returns min when max <= min.
    static int Range(int min, int max);
    /// A uniform float in [min, max], both bounds included.
    static float Range(float min, float max);
    /// A uniform float in [0, 1], both bounds included.
    static float value();
};
