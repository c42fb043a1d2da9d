// The comb and all-pass network of Reverb; delay lengths are classic mutually prime room sizes
// scaled to the sample rate.
#include "sfxgen/Reverb.h"

#include <algorithm>

namespace sfxgen {

// Each input sample feeds four combs in parallel, and their averaged output then runs through two
// all-passes in series. Buffers, positions and low-pass values carry over between calls, so
// samples must arrive in order. The feedback lies between 0.70 and 0.98, below 1, so the tail dies
// away.
Reverb::Reverb(int sampleRate, float roomSize, float damping)
    : feedback_(0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)),
      damping_(std::clamp(damping, 0.0f, 1.0f)) {
    const double scale = sampleRate / 44100.0;
    for (int length : {1116, 1188, 1277, 1356}) {
        Comb comb;
        // The added sample keeps a buffer non-empty at tiny rates, since Process takes the
        // position modulo its size.
        comb.buffer.assign(static_cast<size_t>(length * scale) + 1, 0.0f);
        combs_.push_back(std::move(comb));
    }
    for (int length : {556, 441}) {
        Allpass allpass;
        allpass.buffer.assign(static_cast<size_t>(length * scale) + 1, 0.0f);
        allpasses_.push_back(std::move(allpass));
    }
}

float Reverb::Process(float input) {
    float out = 0;
    for (Comb& c : combs_) {
        const float delayed = c.buffer[c.position];
        c.lowpass = delayed * (1.0f - damping_) + c.lowpass * damping_;
        c.buffer[c.position] = input + c.lowpass * feedback_;
        c.position = (c.position + 1) % c.buffer.size();
        out += delayed;
    }
    out *= 0.25f;
    for (Allpass& a : allpasses_) {
        const float delayed = a.buffer[a.position];
        a.buffer[a.position] = out + delayed * 0.5f;
        a.position = (a.position + 1) % a.buffer.size();
        out = delayed - out;
    }
    return out;
}

}  // namespace sfxgen
