// Mixing, finishing and measuring of Signal.
#include "sfxgen/Signal.h"

#include <algorithm>
#include <cmath>

#include "sfxgen/Reverb.h"

namespace sfxgen {
namespace {
// Holds a sound in one buffer and works on it in place; the length is fixed at construction, and
// mixing or reverb does not extend it. Steps that change the level belong before NormalisePeak,
// which measures the peak at that moment, and FadeEdges belongs after RemoveDc, whose filtering
// would lift the silent edges again.
constexpr double kPi = 3.14159265358979323846;
}

Signal::Signal(int sampleRate, double seconds)
    : rate_(sampleRate),
      samples_(static_cast<size_t>(std::max(0.0, std::round(seconds * sampleRate))), 0.0f) {}

void Signal::Mix(const Signal& other, double atSeconds, float gain, bool wrap) {
    if (empty()) return;
    const long start = std::lround(atSeconds * rate_);
    for (size_t i = 0; i < other.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of a negative position: with 100 samples, -130 becomes
            // -30, and adding the size gives 70.
            at %= static_cast<long>(size());
            if (at < 0) at += static_cast<long>(size());
        } else if (at < 0 || at >= static_cast<long>(size())) {
            continue;
        }
        samples_[static_cast<size_t>(at)] += other[i] * gain;
    }
}

void Signal::AddReverb(float roomSize, float damping, float wet) {
    Reverb reverb(rate_, roomSize, damping);
    // The reverb takes the dry sample before the sum is stored. No samples are appended, so a tail
    // still ringing at the end is cut off.
    for (float& s : samples_) s += wet * reverb.Process(s);
}

void Signal::SoftClip(float drive) {
    // An input of 1 becomes tanh(drive), so dividing by that value maps it back to 1.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

void Signal::RemoveDc() {
    // One-pole high-pass run forwards then backwards: no phase shift, no DC, and the low end
    // of kicks and rumbles survives.
    const double r = std::exp(-2.0 * kPi * 20.0 / rate_);
    // Both filter memories start at zero in each direction, and the reverse pass reads what the
    // forward pass wrote.
    auto pass = [r](auto begin, auto end) {
        double prevIn = 0, prevOut = 0;
        for (auto it = begin; it != end; ++it) {
            const double out = *it - prevIn + r * prevOut;
            prevIn = *it;
            prevOut = out;
            *it = static_cast<float>(out);
        }
    };
    pass(samples_.begin(), samples_.end());
    pass(samples_.rbegin(), samples_.rend());
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
    const size_t in = std::min(size(), static_cast<size_t>(inSeconds * rate_));
    const size_t out = std::min(size(), static_cast<size_t>(outSeconds * rate_));
    for (size_t i = 0; i < in; ++i) {
        samples_[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    }
    for (size_t i = 0; i < out; ++i) {
        // Reaches exactly zero on the last sample.
        const double x = static_cast<double>(i) / std::max<size_t>(out - 1, 1);
        samples_[size() - out + i] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * x));
    }
}

void Signal::NormalisePeak(double dbfs) {
    const float peak = Peak();
    if (peak <= 0) return;
    // Twenty decibels are a factor of ten in amplitude, so -3 gives a peak of about 0.71.
    const float gain = static_cast<float>(std::pow(10.0, dbfs / 20.0)) / peak;
    for (float& s : samples_) s *= gain;
}

float Signal::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Signal::Rms(double fromSeconds, double toSeconds) const {
    // Negative times are raised to zero before the cast, as a negative value has no defined
    // conversion to size_t.
    const size_t from = std::min(size(), static_cast<size_t>(std::max(0.0, fromSeconds) * rate_));
    const size_t to = std::min(size(), static_cast<size_t>(std::max(0.0, toSeconds) * rate_));
    if (to <= from) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(samples_[i]) * samples_[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double Signal::Mean() const {
    if (empty()) return 0;
    double sum = 0;
    for (float s : samples_) sum += s;
    return sum / static_cast<double>(size());
}

}  // namespace sfxgen
