// The synthesiser's output: the build wrote exactly what a fresh render gives (so the sound set
// is reproducible), effects are clean at their edges and sit at the common level, each has the
// brightness its recipe is for, and the music loop has no click at its seam.
#include "sfxgen/SoundSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "sfxgen/MusicLoop.h"
#include "sfxgen/WavFile.h"

using namespace sfxgen;

namespace {

double Db(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

// The RMS-weighted mean frequency of a signal, from how fast it moves sample to sample: a tone
// of f Hz has RMS(difference) / RMS(signal) = 2 sin(pi f / rate).
double MeanFrequency(const Signal& s, double fromSeconds, double toSeconds) {
    const size_t from = static_cast<size_t>(fromSeconds * s.sampleRate());
    const size_t to = std::min(s.size(), static_cast<size_t>(toSeconds * s.sampleRate()));
    double signal = 0, difference = 0;
    for (size_t i = from + 1; i < to; ++i) {
        signal += s[i] * s[i];
        difference += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    const double ratio = std::min(2.0, std::sqrt(difference / std::max(signal, 1e-12)));
    return s.sampleRate() / 3.14159265358979323846 * std::asin(ratio / 2.0);
}

}  // namespace

TEST(SoundSetTest, TheBuildWroteWhatAFreshRenderGives) {
    for (const std::string& name : SoundSet::AllNames()) {
        SCOPED_TRACE(name);
        std::ifstream in(
            std::filesystem::path(SILK_GENERATED_ASSETS_DIR) / "Sounds" / (name + ".wav"),
            std::ios::binary);
        ASSERT_TRUE(in) << "the build did not generate it";
        const std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        EXPECT_TRUE(built == WavFile::Encode(SoundSet::Render(name)));
    }
    EXPECT_TRUE(SoundSet::Render("NoSuchSound").empty());
}

TEST(SoundSetTest, EffectsPeakAtTheCommonLevelAndStartAndEndInSilence) {
    for (const std::string& name : SoundSet::EffectNames()) {
        SCOPED_TRACE(name);
        const Signal s = SoundSet::Render(name);
        ASSERT_GT(s.size(), 100u);
        EXPECT_EQ(s.sampleRate(), SoundSet::kEffectRate);
        EXPECT_LE(Db(s.Peak()), -2.9) << "no clipping, some headroom";
        EXPECT_GE(Db(s.Peak()), -6.1);
        EXPECT_LT(std::fabs(s.Mean()), 1e-3) << "DC offset";
        EXPECT_EQ(s[0], 0.0f);
        EXPECT_EQ(s[s.size() - 1], 0.0f);
        EXPECT_LT(Db(s.Rms(s.seconds() - 0.01, s.seconds())), -40.0) << "ends in a click";
        EXPECT_GT(Db(s.Rms(0, s.seconds())), -30.0) << "too quiet to sit with the others";
    }
}

TEST(SoundSetTest, EachEffectHasTheBrightnessOfItsKind) {
    struct Case {
        const char* name;
        double fromSeconds, toSeconds;
        double minHz, maxHz;
    };
    const Case cases[] = {
        {"Explode", 0.0, 1.0, 0, 900},  // boomy
        {"EnemyTakesDamage", 0.0, 0.2, 0, 1500},
        {"CollectCoin", 0.08, 0.4, 1000, 4000},  // the E6 chime
        {"GlassBroken", 0.0, 0.6, 3000, 20000},  // tinkles
        {"IceBroken", 0.0, 0.4, 2500, 20000},
        {"KnifeProp", 0.02, 0.6, 1500, 12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double hz = MeanFrequency(SoundSet::Render(c.name), c.fromSeconds, c.toSeconds);
        EXPECT_GE(hz, c.minHz);
        EXPECT_LE(hz, c.maxHz);
    }
    // The jet's filter rises: its end is brighter than its start.
    const Signal jet = SoundSet::Render("Jet");
    EXPECT_GT(MeanFrequency(jet, 0.6, 0.8), 1.5 * MeanFrequency(jet, 0.05, 0.25));
}

TEST(SoundSetTest, TheMusicIsAQuieterLoopWithoutAClickAtTheSeam) {
    const Signal music = SoundSet::Render(SoundSet::kMusicName);
    EXPECT_EQ(music.sampleRate(), MusicLoop::kSampleRate);
    EXPECT_NEAR(music.seconds(), MusicLoop::kSeconds, 1.0 / music.sampleRate());
    EXPECT_GE(music.seconds(), 8.0);
    EXPECT_LE(music.seconds(), 16.0);
    EXPECT_LE(Db(music.Peak()), -5.9) << "music sits under the effects";
    EXPECT_GT(Db(music.Rms(0, music.seconds())), -24.0);
    EXPECT_LT(std::fabs(music.Mean()), 1e-3);

    // The jump from the last sample back to the first is no bigger than the steps inside it.
    std::vector<float> steps;
    for (size_t i = 1; i < music.size(); ++i) steps.push_back(std::fabs(music[i] - music[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(music[0] - music[music.size() - 1]), typicalLargeStep);
}
