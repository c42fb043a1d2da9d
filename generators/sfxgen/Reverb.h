// Reverb: a small mono room (four damped feedback combs into two all-passes). It gives the
// effects a short, soft tail so they sit in a space rather than sounding dry and synthetic.
//
// Depends on the standard library alone.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

class Reverb {
public:
    /// `roomSize` 0..1 sets the tail length; `damping` 0..1 darkens it.
    Reverb(int sampleRate, float roomSize, float damping);

    /// The wet signal for one input sample.
    float Process(float input);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t position = 0;
        float lowpass = 0;
    };
    struct Allpass {
        std::vector<float> buffer;
        size_t position = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_;
    float damping_;
};

}  // namespace sfxgen
