// AndroidTaptic: vibration levels to one-shots and patterns; see AndroidTaptic.h.
#include "persistence/AndroidTaptic.h"

#include "platform/services/Haptics.h"

// Maps a small integer level to one call on the engine's Haptics service, either a one-shot or a
// waveform. Each Timings table pairs by index with its Amplitudes table, so both must keep the
// same length. SuccessTimings, for instance, gives 20 ms at 40, a 20 ms gap at 0, then 80 ms at
// 255, 120 ms in all.
const std::vector<int> AndroidTaptic::SuccessTimings{0, 20, 20, 80};
const std::vector<int> AndroidTaptic::SuccessAmplitudes{0, 40, 0, 255};
const std::vector<int> AndroidTaptic::WarningTimings{0, 80, 20, 40};
const std::vector<int> AndroidTaptic::WarningAmplitudes{0, 255, 0, 120};
const std::vector<int> AndroidTaptic::FailureTimings{0, 40, 20, 40, 20, 80, 20, 20};
const std::vector<int> AndroidTaptic::FailureAmplitudes{0, 120, 0, 120, 0, 255, 0, 40};

void AndroidTaptic::Haptic(int level) {
    switch (level) {
        case 0:
        case 1:
            engine::Haptics::OneShot(LightDuration, LightAmplitude);
            break;
        case 2:
            engine::Haptics::OneShot(MediumDuration, MediumAmplitude);
            break;
        case 3:
            engine::Haptics::OneShot(HeavyDuration, HeavyAmplitude);
            break;
        case 4:
            engine::Haptics::Waveform(SuccessTimings, SuccessAmplitudes);
            break;
        case 5:
            engine::Haptics::Waveform(WarningTimings, WarningAmplitudes);
            break;
        case 6:
            engine::Haptics::Waveform(FailureTimings, FailureAmplitudes);
            break;
        // Negative levels and those above 6 end here without a vibration.
        default:
            break;
    }
}
