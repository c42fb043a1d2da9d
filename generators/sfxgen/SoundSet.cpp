// The effect recipes. Each builds its layers sample by sample at 44.1 kHz, then Finish() removes
// DC, fades the edges to exact silence and sets the peak level.
#include "sfxgen/SoundSet.h"

#include <cmath>
#include <functional>
#include <utility>

#include "sfxgen/Filter.h"
#include "sfxgen/MusicLoop.h"
#include "sfxgen/Noise.h"
#include "sfxgen/Oscillator.h"

namespace sfxgen {
namespace {

// Turns a clip name into a finished sound. SoundSet::Render finds the name in the recipe table and
// calls its function, which hands Build a lambda that runs once per sample in time order, moving
// on oscillators and filters that remember their state. Separately built grains may then be mixed
// in at their own times, followed in some recipes by saturation and reverb, with Finish as the
// last step. The noise streams start from constants, so a change in the number or order of draws
// alters the later values of that stream.
constexpr int kRate = SoundSet::kEffectRate;
using E = Envelope;

// Peak levels: most effects at -3 dBFS; the tap sound and the long noisy ones a little lower,
// so they sit under the hits instead of over them.
constexpr double kLoud = -3.0;
// As amplitudes, -3 dB is a peak of about 0.71, -6 dB about 0.50 and -4.5 dB about 0.60.
constexpr double kSoft = -6.0;
constexpr double kBed = -4.5;

// The order matters: the DC filter can move the first and last samples off zero, so the fades
// follow it, and both steps change the peak, so scaling comes last. Scaling is a plain gain and
// keeps the zeros. The fade-in covers 66 samples, short enough to leave the attack of a hit.
Signal Finish(Signal s, double peakDb, double fadeOutSeconds) {
    s.RemoveDc();
    s.FadeEdges(0.0015, fadeOutSeconds);
    s.NormalisePeak(peakDb);
    return s;
}

// Runs `sample(t)` for every sample of a new signal of `seconds`.
Signal Build(double seconds, const std::function<float(double)>& sample) {
    Signal s(kRate, seconds);
    // Time rises by one sample per call from 0. The lambdas rely on this, since their oscillators
    // and filters step once per call; calling one twice for a sample would raise the pitch and
    // shift the noise.
    for (size_t i = 0; i < s.size(); ++i) s[i] = sample(s.TimeAt(i));
    return s;
}

// Brown noise: white noise through a leaky integrator (a deep, rolling rumble).
class Rumble {
public:
    explicit Rumble(uint64_t seed) : noise_(seed) {}
    float Next() {
        // The factor 0.996 is the leak: a past input halves in about 173 samples, or 4 ms, so the
        // level wanders slowly without drifting away. The small input gain offsets the build-up
        // from summing many samples.
        level_ = level_ * 0.996f + noise_.White() * 0.06f;
        return level_;
    }

private:
    Noise noise_;
    float level_ = 0;
};

// A struck bright piece (glass shard, ice chip, coin glint): a few inharmonic sine partials,
// each decaying on its own, the higher ones faster.
Signal Ping(double hz, const std::vector<std::pair<double, double>>& partials, double tau,
            double seconds, double shimmerHz = 0.0) {
    // The copies all start at phase 0, so each sine enters at zero rather than with a step.
    std::vector<Oscillator> oscs(partials.size(), Oscillator(kRate));
    return Build(seconds, [&](double t) {
        // The shimmer moves all partials together by 0.4 percent, for example 12 Hz either way at
        // 3000 Hz, which keeps their ratios intact.
        const double wobble = shimmerHz > 0 ? 1.0 + 0.004 * std::sin(kTwoPi * shimmerHz * t) : 1.0;
        double v = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            const double f = hz * partials[k].first * wobble;
            // The limit is 19845 Hz, a little under half the sample rate. A glint at 8000 Hz with
            // a partial at 2.7 would need 21600 Hz, so that partial stays silent and the rest
            // still sound.
            if (f > 0.45 * kRate) continue;  // would fold back as a false low tone
            oscs[k].Advance(f);
            // Higher partials get a shorter time constant: with tau 0.05, the second one (k = 1)
            // decays with 0.05 / 1.6, about 0.031 s.
            v += partials[k].second * oscs[k].Sine() *
                 E::Pluck(t, 0.0008, tau / (1.0 + 0.6 * static_cast<double>(k)));
        }
        // Whatever is left of the ring fades out rather than stopping with a click.
        return static_cast<float>(v * E::Swell(t, 1e-4, 0.04, seconds));
    });
}

Signal ButtonDown() {
    Noise noise(0xB0770Du);
    Oscillator body(kRate), overtone(kRate);
    Filter click;
    Signal s = Build(0.085, [&](double t) {
        // The pitch falls quickly at first and then levels out: from 950 Hz it reaches about 590
        // Hz after 12 ms. Both oscillators follow the same glide, so their ratio stays at 2.01.
        const double hz = E::Glide(t, 950, 380, 0.012);
        body.Advance(hz);
        overtone.Advance(hz * 2.01);
        const double v =
            body.Sine() * E::Pluck(t, 0.0015, 0.022) +
            0.3 * overtone.Sine() * E::Pluck(t, 0.001, 0.008) +
            0.45 * click.Process(noise.White(), 3800, 0.9, kRate).band * E::Pluck(t, 0.0004, 0.003);
        return static_cast<float>(v);
    });
    return Finish(std::move(s), kSoft, 0.012);
}

Signal CollectCoin() {
    const double b5 = E::NoteHz(83), e6 = E::NoteHz(88), change = 0.075;
    Oscillator low(kRate), high(kRate), lowSub(kRate), highSub(kRate);
    Filter tone;
    Signal s = Build(0.62, [&](double t) {
        // All four oscillators run from the start, even while their note is silent; the envelopes
        // alone decide what is heard.
        low.Advance(b5);
        lowSub.Advance(b5 * 2.0);
        high.Advance(e6);
        highSub.Advance(e6 * 2.0);
        // The first note is cut short by the second, as on a coin-box chime.
        const double first = E::Pluck(t, 0.002, 0.3) * E::Gate(t, 0.0, change + 0.006, 0.005);
        // Pluck returns 0 for negative time, so the second note waits until 75 ms. The first
        // note's gate closes between 76 and 81 ms, so the two overlap briefly and leave no gap.
        const double second = E::Pluck(t - change, 0.002, 0.15);
        const double v =
            first * (0.45 * low.Square(0.5) + 0.6 * low.Triangle() + 0.15 * lowSub.Sine()) +
            second * (0.45 * high.Square(0.5) + 0.6 * high.Triangle() +
                      0.2 * highSub.Sine() * E::Pluck(t - change, 0.001, 0.06));
        // Soften the square's edges so it rings rather than buzzes.
        return tone.Process(static_cast<float>(v), 6500, 0.7, kRate).low;
    });
    // Sparkle: a few tiny glints just after the second note.
    Noise noise(0xC011u);
    for (int i = 0; i < 5; ++i) {
        // Glints start 30 ms apart with up to 15 ms of scatter, so they keep their order: the
        // first falls at 85 to 100 ms, the last at 205 to 220 ms.
        const double at = change + 0.01 + 0.03 * i + noise.Range(0, 0.015);
        s.Mix(Ping(noise.Range(5200, 8200), {{1.0, 1.0}, {2.7, 0.3}}, 0.05, 0.25), at,
              static_cast<float>(0.09 * (1.0 - 0.12 * i)));
    }
    // The reverb comes after the glints are mixed in, so they share the room with the notes.
    s.AddReverb(0.45f, 0.45f, 0.18f);
    return Finish(std::move(s), kLoud, 0.12);
}

Signal EnemyTakesDamage() {
    Noise noise(0xDA3A6Eu);
    Oscillator kick(kRate), smack(kRate);
    Filter crunch;
    Signal s = Build(0.32, [&](double t) {
        kick.Advance(E::Glide(t, 220, 55, 0.035));
        smack.Advance(E::Glide(t, 440, 170, 0.02));
        const float n =
            crunch.Process(noise.White(), E::Glide(t, 2600, 800, 0.04), 1.2, kRate).band;
        const double v = kick.Sine() * E::Pluck(t, 0.001, 0.09) +
                         0.5 * smack.Triangle() * E::Pluck(t, 0.0005, 0.03) +
                         0.9 * n * E::Pluck(t, 0.0005, 0.03);
        return static_cast<float>(v);
    });
    // Saturation depends on the absolute level, so raising a layer's gain above also adds
    // distortion. Finish sets the loudness afterwards, which leaves the layer gains free to shape
    // the tone.
    s.SoftClip(2.6f);  // the crunch: overdriven harmonics on the thud
    return Finish(std::move(s), kLoud, 0.05);
}

Signal Explode() {
    // Crackles have their own stream because they draw a varying number of values; sharing one
    // would shift the noise of the other layers.
    Noise noise(0xB00Au), crackles(0xC8AC);
    Oscillator sub(kRate);
    Filter burst, tail, crackle, wobble;
    Signal s = Build(1.3, [&](double t) {
        sub.Advance(E::Glide(t, 95, 36, 0.25));
        const float b = burst.Process(noise.White(), E::Glide(t, 4500, 170, 0.16), 0.9, kRate).low;
        // The tail swells and sags at a few Hz, like rolling thunder.
        const float sway = wobble.Process(noise.White(), 6, 0.7, kRate).low;
        const float r = tail.Process(noise.White(), 160, 0.9, kRate).low;
        // The threshold is tested once per sample and falls from 0.006 to about 0.0022 after 0.22
        // s, so sparks thin out by themselves and their layer needs no envelope.
        const double density = 0.006 * std::exp(-t / 0.22);
        // A spark is a single loud sample; the band-pass further down stretches it into a short
        // ringing tick.
        const float spark = crackles.Uniform() < density ? crackles.White() * 6.0f : 0.0f;
        const double v = 1.1 * b * E::Pluck(t, 0.004, 0.26) +
                         4.0 * r * E::Pluck(t, 0.03, 0.45) * (1.0 + 4.0 * sway) +
                         0.9 * sub.Sine() * E::Pluck(t, 0.003, 0.33) +
                         0.5 * crackle.Process(spark, 2600, 1.2, kRate).band;
        return static_cast<float>(v);
    });
    s.SoftClip(1.8f);
    s.AddReverb(0.6f, 0.5f, 0.25f);
    return Finish(std::move(s), kLoud, 0.3);
}

Signal FallIntoWater() {
    Noise noise(0x5B1A54u);
    Oscillator plunge(kRate);
    Filter splash, spray;
    Signal s = Build(0.9, [&](double t) {
        plunge.Advance(E::Glide(t, 190, 70, 0.05));
        // One draw feeds both filters, so body and spray are two bands of the same noise.
        const float w = noise.White();
        const float body = splash.Process(w, E::Glide(t, 5000, 480, 0.12), 0.8, kRate).band;
        const float hiss = spray.Process(w, 7000, 0.6, kRate).high;
        const double v = 1.3 * body * E::Pluck(t, 0.008, 0.15) +
                         0.25 * hiss * E::Pluck(t, 0.004, 0.07) +
                         0.5 * plunge.Sine() * E::Pluck(t, 0.002, 0.06);
        return static_cast<float>(v);
    });
    // Bubbles: short blips whose pitch rises as each one rises and shrinks.
    Noise place(0xB0BB1E);
    // The latest bubble starts by 0.62 s and lasts at most 0.09 s, which ends well inside the 0.9
    // s signal.
    for (int i = 0; i < 11; ++i) {
        const double at = place.Range(0.07, 0.62);
        const double f0 = place.Range(380, 950);
        const double len = place.Range(0.04, 0.08);
        Oscillator osc(kRate);
        Signal bubble = Build(len + 0.01, [&](double t) {
            // The pitch rises in a straight line to 2.6 times its start at t = len: a bubble from
            // 500 Hz passes 1300 Hz there.
            osc.Advance(f0 * (1.0 + 1.6 * t / len));
            return static_cast<float>(osc.Sine() * E::Pluck(t, 0.002, len * 0.35) *
                                      E::Gate(t, 0.0, len + 0.01, 0.003));
        });
        // Later bubbles are quieter: one at 0.5 s gets half its drawn gain.
        s.Mix(bubble, at, static_cast<float>(place.Range(0.18, 0.38) * (1.0 - at)));
    }
    s.AddReverb(0.5f, 0.4f, 0.2f);
    return Finish(std::move(s), kLoud, 0.12);
}

Signal FireNet() {
    Noise noise(0xF18E);
    Oscillator zip(kRate);
    Filter thwip, zipTone, tail;
    Signal s = Build(0.26, [&](double t) {
        // The sweep moves by equal ratios, so halfway, at 60 ms, it is near 976 Hz rather than
        // 1570. After 120 ms it holds 2800 Hz.
        zip.Advance(E::Sweep(t, 340, 2800, 0.12));
        const float w = noise.White();
        const float swish = thwip.Process(w, E::Sweep(t, 900, 6500, 0.09), 3.0, kRate).band;
        const float z = zipTone.Process(zip.Saw(), 4200, 0.7, kRate).low;
        const float air = tail.Process(w, 3200, 1.5, kRate).band;
        const double v = 1.6 * swish * E::Pluck(t, 0.004, 0.055) +
                         0.35 * z * E::Pluck(t, 0.002, 0.035) +
                         0.35 * air * E::Pluck(t - 0.03, 0.01, 0.05);
        return static_cast<float>(v);
    });
    s.AddReverb(0.3f, 0.5f, 0.12f);
    return Finish(std::move(s), kLoud, 0.05);
}

Signal KnifeProp() {
    Noise noise(0x5A1F3);
    Filter scrape;
    // Inharmonic modes of a thin steel blade, with a slightly detuned twin of the lowest two
    // (the slow beating is what makes it read as metal).
    struct Mode {
        double ratio, amp, tau;
    };
    // The twins beat at the difference of their frequencies: 1850 * 0.0009 is about 1.7 Hz, and
    // 1850 * 0.0025 about 4.6 Hz. The top mode lies near 12800 Hz, below half the sample rate, so
    // the loop needs no limit like the one in Ping.
    const Mode modes[] = {{1.0, 1.0, 0.36},    {1.0009, 0.6, 0.33}, {2.32, 0.7, 0.25},
                          {2.3225, 0.4, 0.22}, {3.87, 0.5, 0.17},   {5.14, 0.35, 0.12},
                          {6.92, 0.25, 0.08}};
    std::vector<Oscillator> oscs(std::size(modes), Oscillator(kRate));
    Oscillator carrier(kRate), modulator(kRate);
    // The onset equals the 12 ms attack of the scrape, so the blade starts to ring just as the
    // scrape peaks. Change the two together.
    const double base = 1850, onset = 0.012;
    Signal s = Build(0.85, [&](double t) {
        const float sc =
            scrape.Process(noise.White(), E::Glide(t, 3000, 7500, 0.05), 2.0, kRate).band;
        double ring = 0;
        for (size_t k = 0; k < std::size(modes); ++k) {
            oscs[k].Advance(base * modes[k].ratio);
            ring += modes[k].amp * oscs[k].Sine() * E::Pluck(t - onset, 0.002, modes[k].tau);
        }
        carrier.Advance(2600);
        modulator.Advance(2600 * 1.41);
        const double index = 3.0 * std::exp(-t / 0.08);
        // The modulation has to go inside the sine, so this uses the raw phase instead of the
        // carrier's Sine(). The index falls from 3 to about 1.1 after 80 ms, so the strike starts
        // rich and turns purer. The ratio 1.41 is not whole, which makes the added tones
        // inharmonic.
        const double fm = std::sin(kTwoPi * carrier.phase() + index * modulator.Sine());
        const double v = 0.6 * sc * E::Pluck(t, 0.012, 0.05) + 0.45 * ring +
                         0.4 * fm * E::Pluck(t - onset, 0.002, 0.12);
        return static_cast<float>(v);
    });
    s.AddReverb(0.55f, 0.3f, 0.22f);
    return Finish(std::move(s), kLoud, 0.15);
}

Signal OpenShop() {
    // G5 C6 E6 G6 C7: a rising major arpeggio, the last note held a little longer.
    const double notes[] = {79, 84, 88, 91, 96};
    const double spacing = 0.065;
    Signal s(kRate, 1.0);
    for (size_t i = 0; i < std::size(notes); ++i) {
        const bool last = i + 1 == std::size(notes);
        const double hz = E::NoteHz(notes[i]);
        // Fresh oscillators and a fresh filter for each note start it at phase 0, with nothing
        // carried over from the previous one.
        Oscillator osc(kRate), octave(kRate), square(kRate);
        Filter soften;
        const double length = last ? 0.7 : 0.45;
        Signal note = Build(length, [&](double t) {
            osc.Advance(hz);
            octave.Advance(hz * 2.0);
            square.Advance(hz);
            const double tau = last ? 0.3 : 0.16;
            const double v =
                (0.7 * osc.Triangle() + 0.25 * octave.Sine() * E::Pluck(t, 0.001, 0.05) +
                 0.2 * square.Square(0.25)) *
                E::Pluck(t, 0.003, tau);
            // The release reaches zero at the note's end, because the decay alone would still
            // leave about a tenth of the level there.
            const double release = E::Swell(t, 1e-4, 0.05, length);
            return soften.Process(static_cast<float>(v * release), 7000, 0.7, kRate).low;
        });
        // The last note starts at 0.26 s and runs 0.7 s, ending at 0.96 s inside the 1 s signal.
        // More notes or wider spacing need a longer signal, or Mix drops the excess.
        s.Mix(note, spacing * static_cast<double>(i), 0.7f);
    }
    Noise noise(0x5409);
    // The 4 is the index of the last note and must follow the length of the notes array.
    const double lastAt = spacing * 4;
    for (int i = 0; i < 6; ++i) {
        s.Mix(Ping(noise.Range(4500, 8000), {{1.0, 1.0}, {2.4, 0.3}}, 0.07, 0.3),
              lastAt + 0.02 + 0.035 * i, static_cast<float>(0.08 * (1.0 - 0.1 * i)));
    }
    s.AddReverb(0.6f, 0.4f, 0.25f);
    return Finish(std::move(s), kLoud, 0.2);
}

Signal WebStrike() {
    Noise noise(0x3EB5);
    Oscillator thump(kRate);
    Filter splat, sticky;
    Signal s = Build(0.42, [&](double t) {
        thump.Advance(E::Glide(t, 170, 60, 0.03));
        const float w = noise.White();
        const float wet = splat.Process(w, E::Glide(t, 3600, 900, 0.05), 1.0, kRate).low;
        // The web stretches and snaps back: a band that wobbles at 35 Hz.
        const double centre = 1400 + 600 * std::sin(kTwoPi * 35 * t);
        const float goo = sticky.Process(w, centre, 4.0, kRate).band;
        // A second, softer hit follows 18 ms after the first; Pluck keeps it at zero until then.
        const double hit = E::Pluck(t, 0.001, 0.04) + 0.6 * E::Pluck(t - 0.018, 0.001, 0.05);
        const double v = 0.9 * thump.Sine() * E::Pluck(t, 0.001, 0.06) + 1.2 * wet * hit +
                         0.9 * goo * E::Pluck(t, 0.01, 0.12);
        return static_cast<float>(v);
    });
    s.SoftClip(1.6f);
    s.AddReverb(0.3f, 0.6f, 0.1f);
    return Finish(std::move(s), kLoud, 0.06);
}

Signal GlassBroken() {
    Noise noise(0x61A55);
    Filter crack, bed;
    Signal s = Build(1.1, [&](double t) {
        const float w = noise.White();
        const double v = crack.Process(w, 2500, 0.7, kRate).high * E::Pluck(t, 0.0005, 0.02) +
                         0.35 * bed.Process(w, 6000, 0.7, kRate).band * E::Pluck(t, 0.002, 0.18);
        return static_cast<float>(v);
    });
    // Shards: denser at the start, each a small inharmonic bell.
    Noise shards(0x5A8D);
    for (int i = 0; i < 28; ++i) {
        const double u = shards.Uniform();
        // Squaring crowds the shards towards the start: a draw of 0.5 lands at 0.155 s, not at the
        // midpoint of about 0.305 s.
        const double at = 0.005 + 0.6 * u * u;
        const double tau = shards.Range(0.04, 0.15);
        // Above about 5050 Hz the 3.93 partial passes the limit in Ping and is left out, so the
        // highest shards ring with two partials.
        s.Mix(Ping(shards.Range(2500, 7500), {{1.0, 1.0}, {2.41, 0.5}, {3.93, 0.3}}, tau, 0.5), at,
              static_cast<float>(shards.Range(0.15, 0.45) * (1.0 - at)));
    }
    s.AddReverb(0.5f, 0.25f, 0.25f);
    return Finish(std::move(s), kLoud, 0.15);
}

Signal IceBroken() {
    Noise noise(0x1CE);
    Oscillator tock(kRate);
    Filter snap, crunch;
    // The crack: a few sharp snaps in quick succession.
    const std::pair<double, double> snaps[] = {{0.0, 1.0}, {0.007, 0.7}, {0.016, 0.8}, {0.03, 0.5}};
    Signal s = Build(0.8, [&](double t) {
        tock.Advance(E::Glide(t, 950, 500, 0.01));
        double burst = 0;
        // The snaps are summed into one envelope; each adds nothing before its own time and fades
        // with a 1.5 ms time constant.
        for (const auto& [at, amp] : snaps) burst += amp * E::Pluck(t - at, 0.0002, 0.0015);
        const float w = noise.White();
        // Here the envelope is applied before the filter, so the band-pass keeps ringing after
        // each snap. The crunch is shaped after its filter and stops with its envelope.
        const double v = 1.4 * snap.Process(static_cast<float>(w * burst), 3200, 1.5, kRate).band +
                         0.6 * crunch.Process(w, 1200, 1.0, kRate).band * E::Pluck(t, 0.001, 0.05) +
                         0.4 * tock.Sine() * E::Pluck(t, 0.0005, 0.02);
        return static_cast<float>(v);
    });
    Noise chips(0x1C1C);
    for (int i = 0; i < 12; ++i) {
        const double at = chips.Range(0.02, 0.45);
        // A chip that starts at 0.45 s would last until 1.05 s. Mix drops what passes 0.8 s, and
        // the fade in Finish smooths that cut.
        s.Mix(Ping(chips.Range(3000, 6000), {{1.0, 1.0}, {2.76, 0.25}}, chips.Range(0.06, 0.2), 0.6,
                   9.0),
              at, static_cast<float>(chips.Range(0.12, 0.3) * (1.0 - at)));
    }
    s.AddReverb(0.55f, 0.2f, 0.25f);
    return Finish(std::move(s), kLoud, 0.12);
}

Signal Jet() {
    Noise noise(0x7E7);
    Oscillator whine(kRate), whineMod(kRate);
    Filter rush, rushHigh, rumble;
    const double length = 1.0;
    Signal s = Build(length, [&](double t) {
        const float w = noise.White();
        // The centre passes 1200 Hz at the halfway point, the geometric middle of 450 and 3200, so
        // the rise sounds even. The second band stays an octave above it.
        const double centre = E::Sweep(t, 450, 3200, length);
        const float a = rush.Process(w, centre, 1.2, kRate).band;
        const float b = rushHigh.Process(w, centre * 2.0, 2.0, kRate).band;
        const float r = rumble.Process(w, 300, 0.7, kRate).low;
        whineMod.Advance(37);
        // The modulator must advance first, as its current value bends the whine by up to 1
        // percent, 37 times a second.
        whine.Advance(E::Sweep(t, 900, 1700, length) * (1.0 + 0.01 * whineMod.Sine()));
        const double swell = E::Swell(t, 0.06, 0.4, length);
        const double v =
            swell * (1.2 * a + 0.45 * b + 0.5 * r * std::exp(-t / 0.5) + 0.07 * whine.Sine());
        return static_cast<float>(v);
    });
    return Finish(std::move(s), kBed, 0.2);
}

Signal RocketLaunch() {
    Noise noise(0x80C4E7), crackles(0xC4AC);
    Rumble rumble(0x8B1);
    Oscillator pop(kRate), sub(kRate);
    Filter ignite, whoosh, low, crackle;
    const double length = 1.4;
    Signal s = Build(length, [&](double t) {
        const float w = noise.White();
        pop.Advance(E::Glide(t, 130, 50, 0.04));
        sub.Advance(E::Sweep(t, 45, 70, length));
        const double rise = E::Swell(t, 0.3, 0.45, length);
        // The sweep ends at 1.2 s and holds, while the swell is already falling from 0.95 s on.
        const float flame = whoosh.Process(w, E::Sweep(t, 250, 2600, 1.2), 1.5, kRate).band;
        const float deep = low.Process(rumble.Next(), 120, 0.7, kRate).low;
        // The tests run left to right, so the stream is drawn from only between 0.1 and 1.0 s.
        // Moving either bound changes which sparks occur.
        const bool crackling = t > 0.1 && t < 1.0 && crackles.Uniform() < 0.002;
        const float spark = crackling ? crackles.White() * 5.0f : 0.0f;
        const double v = 0.8 * ignite.Process(w, 1800, 0.8, kRate).band * E::Pluck(t, 0.001, 0.03) +
                         0.7 * pop.Sine() * E::Pluck(t, 0.001, 0.08) + 1.3 * flame * rise +
                         2.4 * deep * E::Pluck(t, 0.05, 0.6) +
                         0.3 * sub.Sine() * rise * E::Pluck(t, 0.1, 0.5) +
                         0.4 * crackle.Process(spark, 3000, 1.2, kRate).band;
        return static_cast<float>(v);
    });
    s.SoftClip(1.4f);
    s.AddReverb(0.4f, 0.5f, 0.15f);
    return Finish(std::move(s), kLoud, 0.3);
}

// The table built from this type drives both the list of names and the lookup in Render, so a new
// effect needs just one entry. Its position sets its place in EffectNames().
struct Recipe {
    const char* name;
    Signal (*render)();
};

// In the game's SoundName order.
const Recipe kRecipes[] = {
    {"ButtonDown", ButtonDown},
    {"CollectCoin", CollectCoin},
    {"EnemyTakesDamage", EnemyTakesDamage},
    {"Explode", Explode},
    {"FallIntoWater", FallIntoWater},
    {"FireNet", FireNet},
    {"KnifeProp", KnifeProp},
    {"OpenShop", OpenShop},
    {"WebStrike", WebStrike},
    {"GlassBroken", GlassBroken},
    {"IceBroken", IceBroken},
    {"Jet", Jet},
    {"RocketLaunch", RocketLaunch},
};

}  // namespace

const std::vector<std::string>& SoundSet::EffectNames() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : kRecipes) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

std::vector<std::string> SoundSet::AllNames() {
    // This is a copy, so adding the music name leaves the shared effect list as it is.
    std::vector<std::string> names = EffectNames();
    names.emplace_back(kMusicName);
    return names;
}

Signal SoundSet::Render(std::string_view name) {
    if (name == kMusicName) return MusicLoop::Render();
    for (const Recipe& r : kRecipes) {
        if (name == r.name) return r.render();
    }
    // The default signal has no samples and a rate of 0, so callers can test empty() to detect an
    // unknown name.
    return {};
}

}  // namespace sfxgen
