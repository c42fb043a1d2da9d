// Oscillator: a phase accumulator with band-limited waveforms (polyBLEP square and saw, so high
// notes do not alias into hiss), plus the envelope shapes every recipe uses.
//
// Depends on <cmath>.
#pragma once

#include <algorithm>
#include <cmath>

namespace sfxgen {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

class Oscillator {
public:
    explicit Oscillator(int sampleRate, double phase = 0.0) : rate_(sampleRate), phase_(phase) {}

    /// Moves one sample on at `hz` and returns the phase (0..1) of the new sample.
    double Advance(double hz) {
        step_ = hz / rate_;
        phase_ += step_;
        phase_ -= std::floor(phase_);
        return phase_;
    }
    double phase() const { return phase_; }

    float Sine() const { return static_cast<float>(std::sin(kTwoPi * phase_)); }
    float Triangle() const { return static_cast<float>(1.0 - 4.0 * std::fabs(phase_ - 0.5)); }
    /// Square with `duty` high time (0.5 is symmetric).
    float Square(double duty = 0.5) const {
        double v = phase_ < duty ? 1.0 : -1.0;
        v += Blep(phase_, step_);
        v -= Blep(std::fmod(phase_ + 1.0 - duty, 1.0), step_);
        return static_cast<float>(v);
    }
    float Saw() const { return static_cast<float>(2.0 * phase_ - 1.0 - Blep(phase_, step_)); }

private:
    // Polynomial correction around a jump, spread over one sample on either side.
    static double Blep(double t, double dt) {
        if (dt <= 0) return 0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0;
    }

    int rate_;
    double phase_;
    double step_ = 0;
};

class Envelope {
public:
    /// Linear attack over `attack` seconds, then exponential decay with time constant `tau`;
    /// 0 before the start.
    static double Pluck(double t, double attack, double tau) {
        if (t < 0) return 0;
        if (t < attack) return t / attack;
        return std::exp(-(t - attack) / tau);
    }
    /// Exponential glide from `from` towards `to` with time constant `tau` (pitch drops of
    /// kicks and thuds).
    static double Glide(double t, double from, double to, double tau) {
        return to + (from - to) * std::exp(-t / tau);
    }
    /// Exponential sweep from `from` to `to` over `seconds`, held after (filter rises).
    static double Sweep(double t, double from, double to, double seconds) {
        const double x = std::clamp(t / seconds, 0.0, 1.0);
        return from * std::pow(to / from, x);
    }
    /// 1 inside [start, end], with raised-cosine ramps of `ramp` seconds on both sides inside.
    static double Gate(double t, double start, double end, double ramp) {
        if (t <= start || t >= end) return 0;
        const double in = std::min(1.0, (t - start) / ramp);
        const double out = std::min(1.0, (end - t) / ramp);
        const double x = std::min(in, out);
        return 0.5 - 0.5 * std::cos(kPi * x);
    }
    /// Raised-cosine rise over `attack` seconds and fall over the last `release` seconds of a
    /// sound `length` seconds long; 1 in between.
    static double Swell(double t, double attack, double release, double length) {
        if (t <= 0 || t >= length) return 0;
        const double x = std::min({1.0, t / attack, (length - t) / release});
        return 0.5 - 0.5 * std::cos(kPi * x);
    }
    /// MIDI note number to frequency (69 is A4, 440 Hz).
    static double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
};

}  // namespace sfxgen
