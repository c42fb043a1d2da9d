// Signal: a mono sound being built, as floating-point samples at a fixed rate, with the
// finishing steps every clip goes through (DC removal, edge fades, peak normalising) and the
// measurements the checks use (peak, RMS, mean).
//
// Depends on the standard library alone.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

class Signal {
public:
    Signal() = default;
    /// `seconds` of silence at `sampleRate` samples per second.
    Signal(int sampleRate, double seconds);

    int sampleRate() const { return rate_; }
    size_t size() const { return samples_.size(); }
    bool empty() const { return samples_.empty(); }
    double seconds() const { return rate_ > 0 ? static_cast<double>(size()) / rate_ : 0.0; }
    /// Seconds from the start at sample `i`.
    double TimeAt(size_t i) const { return static_cast<double>(i) / rate_; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds `other` (same rate) starting `atSeconds` in, times `gain`; whatever runs past the
    /// end is dropped, unless `wrap` folds it back to the start (seamless loops).
    void Mix(const Signal& other, double atSeconds, float gain = 1.0f, bool wrap = false);
    /// Adds a room tail: the dry signal plus `wet` times the reverb of it.
    void AddReverb(float roomSize, float damping, float wet);
    /// tanh saturation with `drive` (> 0), scaled back so a full-scale input stays full scale.
    void SoftClip(float drive);
    /// Removes DC and sub-audio drift (a gentle high-pass at about 20 Hz).
    void RemoveDc();
    /// Raised-cosine fades at the start and the end, so the clip starts and stops without a
    /// click.
    void FadeEdges(double inSeconds, double outSeconds);
    /// Scales so the largest sample is `dbfs` decibels below full scale (e.g. -3).
    void NormalisePeak(double dbfs);

    float Peak() const;
    /// Root mean square between two times (seconds, clamped to the signal).
    double Rms(double fromSeconds, double toSeconds) const;
    double Mean() const;

private:
    int rate_ = 0;
    std::vector<float> samples_;
};

}  // namespace sfxgen
