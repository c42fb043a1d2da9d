// The music loop: instruments as small note renderers, the arrangement as step tables, and a
// mix bus that wraps around the loop point.
#include "sfxgen/MusicLoop.h"

#include <cmath>
#include <functional>
#include <vector>

#include "sfxgen/Filter.h"
#include "sfxgen/Noise.h"
#include "sfxgen/Oscillator.h"
#include "sfxgen/Reverb.h"

namespace sfxgen {
namespace {

constexpr int kRate = MusicLoop::kSampleRate;
constexpr double kStep = MusicLoop::kStep;
constexpr double kBeat = 4 * kStep;
constexpr int kStepsPerBar = 16;
using E = Envelope;

Signal Build(double seconds, const std::function<float(double)>& sample) {
    Signal s(kRate, seconds);
    for (size_t i = 0; i < s.size(); ++i) s[i] = sample(s.TimeAt(i));
    return s;
}

double StepTime(int step) {
    return step * kStep;
}

// --- instruments ---------------------------------------------------------------------------

Signal Kick() {
    Oscillator osc(kRate);
    Noise noise(0x41C4);
    return Build(0.32, [&](double t) {
        osc.Advance(E::Glide(t, 150, 48, 0.03));
        const double v = osc.Sine() * E::Pluck(t, 0.001, 0.11) +
                         0.12 * noise.White() * E::Pluck(t, 0.0003, 0.002);
        return static_cast<float>(v * E::Gate(t, 0.0, 0.32, 0.02));
    });
}

Signal Clap(uint64_t seed) {
    Noise noise(seed);
    Filter band;
    Oscillator tone(kRate);
    return Build(0.28, [&](double t) {
        tone.Advance(200);
        // Several hands slightly apart, then the room.
        const double hits = E::Pluck(t, 0.0005, 0.006) + 0.8 * E::Pluck(t - 0.009, 0.0005, 0.006) +
                            0.9 * E::Pluck(t - 0.018, 0.0005, 0.06);
        const double v = band.Process(noise.White(), 1500, 0.8, kRate).band * hits * 1.6 +
                         0.3 * tone.Triangle() * E::Pluck(t, 0.001, 0.04);
        return static_cast<float>(v * E::Gate(t, 0.0, 0.28, 0.02));
    });
}

Signal Hat(uint64_t seed, double tau) {
    Noise noise(seed);
    Filter high;
    const double length = tau * 6;
    return Build(length, [&](double t) {
        const double v =
            high.Process(noise.White(), 7000, 0.7, kRate).high * E::Pluck(t, 0.0005, tau);
        return static_cast<float>(v * E::Gate(t, 0.0, length, 0.004));
    });
}

Signal Crash() {
    Noise noise(0xC4A5);
    Filter high;
    return Build(1.6, [&](double t) {
        const double v =
            high.Process(noise.White(), 5000, 0.6, kRate).high * E::Pluck(t, 0.002, 0.45);
        return static_cast<float>(v * E::Gate(t, 0.0, 1.6, 0.3));
    });
}

Signal Bass(double midi, double seconds) {
    Oscillator saw(kRate), sub(kRate);
    Filter low;
    const double hz = E::NoteHz(midi);
    return Build(seconds, [&](double t) {
        saw.Advance(hz);
        sub.Advance(hz * 0.5);
        const double cutoff = E::Glide(t, 1600, 320, 0.06);
        const float raw = static_cast<float>(0.8 * saw.Saw() + 0.5 * sub.Sine());
        const double v = low.Process(raw, cutoff, 1.2, kRate).low * E::Pluck(t, 0.003, 0.25);
        return static_cast<float>(v * E::Gate(t, 0.0, seconds, 0.008));
    });
}

Signal Stab(const std::vector<double>& chord) {
    const double length = 0.17;
    std::vector<Oscillator> oscs(chord.size() * 2, Oscillator(kRate));
    Filter low;
    return Build(length, [&](double t) {
        double v = 0;
        for (size_t k = 0; k < chord.size(); ++k) {
            const double hz = E::NoteHz(chord[k]);
            oscs[2 * k].Advance(hz * 1.0046);  // +8 cents
            oscs[2 * k + 1].Advance(hz / 1.0046);
            v += oscs[2 * k].Saw() + oscs[2 * k + 1].Saw();
        }
        const double env = E::Pluck(t, 0.004, 0.08) * E::Gate(t, 0.0, length, 0.01);
        return static_cast<float>(low.Process(static_cast<float>(v), 2400, 0.8, kRate).low * env);
    });
}

Signal Lead(double midi, double held) {
    const double release = 0.05;
    const double length = held + release;
    Oscillator square(kRate), saw(kRate), vibrato(kRate);
    Filter low;
    const double hz = E::NoteHz(midi);
    return Build(length, [&](double t) {
        vibrato.Advance(5.5);
        // Vibrato fades in on held notes only.
        const double depth = 0.012 * std::clamp((t - 0.12) / 0.15, 0.0, 1.0);
        const double f = hz * (1.0 + depth * vibrato.Sine());
        square.Advance(f);
        saw.Advance(f);
        const double body = 0.7 + 0.3 * std::exp(-t / 0.1);
        const double tailOff = t < held ? 1.0 : 1.0 - (t - held) / release;
        const float raw = static_cast<float>(0.55 * square.Square(0.5) + 0.3 * saw.Saw());
        const double v =
            low.Process(raw, 3200, 0.7, kRate).low * body * tailOff * std::min(1.0, t / 0.005);
        return static_cast<float>(v);
    });
}

// --- arrangement ----------------------------------------------------------------------------

struct Note {
    int step;  // 16th within the bar
    double midi;
    int length;  // in 16ths
};

// One chord per bar: I V vi IV, then I V IV V to turn back to the top.
const double kRoots[MusicLoop::kBars] = {36, 43, 45, 41, 36, 43, 41, 43};
const std::vector<double> kChords[MusicLoop::kBars] = {
    {60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69},
    {60, 64, 67}, {59, 62, 67}, {60, 65, 69}, {59, 62, 67},
};

// The lead: C major pentatonic (C D E G A), two four-bar phrases.
const std::vector<Note> kMelody[MusicLoop::kBars] = {
    {{0, 76, 2},
     {2, 79, 2},
     {4, 81, 2},
     {6, 79, 2},
     {8, 76, 3},
     {11, 74, 1},
     {12, 72, 2},
     {14, 74, 2}},
    {{0, 74, 2}, {2, 79, 2}, {4, 86, 3}, {7, 84, 1}, {8, 81, 2}, {10, 79, 2}, {12, 74, 4}},
    {{0, 76, 2},
     {2, 81, 2},
     {4, 84, 2},
     {6, 81, 2},
     {8, 88, 3},
     {11, 86, 1},
     {12, 84, 2},
     {14, 81, 2}},
    {{0, 81, 3}, {3, 79, 1}, {4, 76, 2}, {6, 72, 2}, {8, 74, 4}, {12, 76, 4}},
    {{0, 76, 2},
     {2, 79, 2},
     {4, 81, 2},
     {6, 84, 2},
     {8, 88, 3},
     {11, 86, 1},
     {12, 84, 2},
     {14, 81, 2}},
    {{0, 79, 2},
     {2, 81, 2},
     {4, 86, 2},
     {6, 84, 2},
     {8, 81, 2},
     {10, 79, 2},
     {12, 74, 2},
     {14, 79, 2}},
    {{0, 81, 2}, {2, 84, 2}, {4, 81, 2}, {6, 79, 2}, {8, 76, 2}, {10, 79, 2}, {12, 81, 4}},
    {{0, 79, 3}, {3, 76, 1}, {4, 74, 2}, {6, 79, 2}, {8, 74, 4}, {12, 72, 2}, {14, 74, 2}},
};

// Pumping bass in eighths: root, octave and fifth.
const std::pair<int, double> kBassLine[] = {{0, 0}, {2, 0},  {4, 12}, {6, 0},
                                            {8, 0}, {10, 0}, {12, 7}, {14, 12}};

// Gain of the chords and bass under the kick: dips on each beat and recovers within it.
double Duck(double t) {
    const double inBeat = std::fmod(t, kBeat);
    const double dip = inBeat < 0.005 ? inBeat / 0.005 : std::exp(-(inBeat - 0.005) / 0.09);
    return 1.0 - 0.45 * dip;
}

// The wet signal of a loop through a room, as it sounds once the loop has played before:
// the first pass fills the reverb, the second is kept.
Signal LoopReverb(const Signal& send, float roomSize, float damping) {
    Reverb reverb(kRate, roomSize, damping);
    Signal wet(kRate, send.seconds());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < send.size(); ++i) wet[i] = reverb.Process(send[i]);
    }
    return wet;
}

}  // namespace

Signal MusicLoop::Render() {
    const int steps = kBars * kStepsPerBar;
    Signal drums(kRate, kSeconds), bed(kRate, kSeconds), lead(kRate, kSeconds);

    const Signal kick = Kick(), crash = Crash();
    const Signal closedHat = Hat(0x4A7, 0.012), openHat = Hat(0x4A8, 0.035);
    for (int step = 0; step < steps; ++step) {
        const int inBar = step % kStepsPerBar;
        const int bar = step / kStepsPerBar;
        const double at = StepTime(step);
        if (inBar % 4 == 0) drums.Mix(kick, at, 0.95f, true);
        if (inBar % 4 == 2) drums.Mix(openHat, at, 0.2f, true);
        if (inBar % 2 == 1) drums.Mix(closedHat, at, 0.1f, true);
        const bool fill = bar == kBars - 1 && inBar >= 12;
        if (fill) {
            // The turnaround: a rising roll of claps into the top of the loop.
            drums.Mix(Clap(0xC1A0 + static_cast<uint64_t>(step)), at,
                      static_cast<float>(0.25 + 0.08 * (inBar - 12)), true);
        } else if (inBar == 4 || inBar == 12) {
            drums.Mix(Clap(0xC1A0 + static_cast<uint64_t>(inBar)), at, 0.5f, true);
        }
    }
    drums.Mix(crash, StepTime(0), 0.22f, true);
    drums.Mix(crash, StepTime(4 * kStepsPerBar), 0.18f, true);

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = StepTime(bar * kStepsPerBar);
        for (const auto& [step, interval] : kBassLine) {
            bed.Mix(Bass(kRoots[bar] + interval, 1.7 * kStep), barStart + StepTime(step), 0.5f,
                    true);
        }
        const Signal stab = Stab(kChords[bar]);
        for (int step : {2, 6, 10, 14}) bed.Mix(stab, barStart + StepTime(step), 0.09f, true);
        for (const Note& n : kMelody[bar]) {
            lead.Mix(Lead(n.midi, n.length * kStep - 0.02), barStart + StepTime(n.step), 0.3f,
                     true);
        }
    }
    for (size_t i = 0; i < bed.size(); ++i) bed[i] *= static_cast<float>(Duck(bed.TimeAt(i)));

    // A dotted-eighth echo on the lead, wrapping like everything else.
    Signal echoed(kRate, kSeconds);
    echoed.Mix(lead, 0.0, 1.0f, true);
    echoed.Mix(lead, 3 * kStep, 0.3f, true);
    echoed.Mix(lead, 6 * kStep, 0.12f, true);

    Signal send(kRate, kSeconds);
    send.Mix(echoed, 0.0, 1.0f);
    send.Mix(bed, 0.0, 0.4f);
    const Signal wet = LoopReverb(send, 0.5f, 0.5f);

    Signal mix(kRate, kSeconds);
    mix.Mix(drums, 0.0, 1.0f);
    mix.Mix(bed, 0.0, 1.0f);
    mix.Mix(echoed, 0.0, 1.0f);
    mix.Mix(wet, 0.0, 0.25f);
    // No edge fades and no DC filter here: both would break the seam. The parts have no DC of
    // their own; taking out the mean is enough.
    const float mean = static_cast<float>(mix.Mean());
    Signal out(kRate, kSeconds);
    for (size_t i = 0; i < mix.size(); ++i) out[i] = mix[i] - mean;
    out.SoftClip(1.2f);
    out.NormalisePeak(-6.0);
    return out;
}

}  // namespace sfxgen
