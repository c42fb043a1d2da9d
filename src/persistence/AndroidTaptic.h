// AndroidTaptic: the vibration of each level the game asks for, as a phone's vibrator plays it:
// short one-shots at three strengths and three patterns played once.
//
//   0, 1  light   20 ms at amplitude 40
//   2     medium  40 ms at amplitude 120
//   3     heavy   80 ms at amplitude 255
//   4     success pattern  0, 20, 20, 80 ms at 0, 40, 0, 255
//   5     warning pattern  0, 80, 20, 40 ms at 0, 255, 0, 120
//   6     failure pattern  0, 40, 20, 40, 20, 80, 20, 20 ms at 0, 120, 0, 120, 0, 255, 0, 40
//   other levels: nothing
//
// The engine's Haptics service plays them (SDL's haptic API; on Android SDL drives the system
// vibrator with the amplitude as strength).
//
// Depends on: engine Haptics.
#pragma once

#include <vector>

class AndroidTaptic {
public:
    static constexpr int LightDuration = 20;
    static constexpr int MediumDuration = 40;
    static constexpr int HeavyDuration = 80;
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;

    static const std::vector<int> SuccessTimings;
    static const std::vector<int> SuccessAmplitudes;
    static const std::vector<int> WarningTimings;
    static const std::vector<int> WarningAmplitudes;
    static const std::vector<int> FailureTimings;
    static const std::vector<int> FailureAmplitudes;

    /// Plays the vibration of `level` (see above).
    static void Haptic(int level);
};
