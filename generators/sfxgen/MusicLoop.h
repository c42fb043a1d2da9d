// MusicLoop: the background music, an upbeat 8-bar loop in C major at 128 bpm (four-on-the-floor
// kick, clap, hats, a pumping bass, off-beat chord stabs and a pentatonic lead with an echo).
// Every note is mixed in with wrap-around and the reverb runs over the loop twice, so tails
// that pass the end sound at the start and the loop point is seamless.
//
// Depends on Signal, Oscillator, Filter, Noise and Reverb.
#pragma once

#include "sfxgen/Signal.h"

namespace sfxgen {

class MusicLoop {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr double kBpm = 128.0;
    static constexpr int kBars = 8;
    /// Seconds per 16th-note step.
    static constexpr double kStep = 60.0 / kBpm / 4.0;
    /// The loop's length: 8 bars of 4 beats (15 s).
    static constexpr double kSeconds = kBars * 16 * kStep;

    static Signal Render();
};

}  // namespace sfxgen
