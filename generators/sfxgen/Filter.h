// Filter: a state-variable filter (the trapezoidal, zero-delay-feedback form), which stays
// stable while its cutoff sweeps every sample, as the whooshes and splashes need. One call gives
// the low-, band- and high-pass outputs together.
//
// Depends on <cmath>.
#pragma once

#include <algorithm>
#include <cmath>

namespace sfxgen {

class Filter {
public:
    struct Output {
        float low;
        float band;
        float high;
    };

    /// Filters one sample. `cutoffHz` is clamped below Nyquist; `q` of 0.707 is flat, higher
    /// rings at the cutoff.
    Output Process(float input, double cutoffHz, double q, int sampleRate) {
        const double nyquist = 0.49 * sampleRate;
        const double fc = std::clamp(cutoffHz, 10.0, nyquist);
        const double g = std::tan(3.14159265358979323846 * fc / sampleRate);
        const double k = 1.0 / std::max(q, 0.05);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1),
                static_cast<float>(input - k * v1 - v2)};
    }

private:
    double ic1_ = 0;
    double ic2_ = 0;
};

}  // namespace sfxgen
