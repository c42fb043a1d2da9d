// Haptics: the device's vibration, as one static service over SDL's haptic API.
//
// Two kinds of vibration: a one-shot (a duration at one amplitude) and a waveform (segments of
// given durations and amplitudes, played once). Amplitudes are 0..255 as a phone's vibrator
// takes them; SDL gets them as a strength of amplitude / 255.
//
// The device is opened on the first vibration, and only where the app allows it
// (SetDeviceAllowed; off by default, so tests and headless runs open nothing). The first haptic
// device SDL lists is used: a rumble where it has one (a phone's vibrator, a pad's motors),
// otherwise a sine effect. Without any device the first vibration logs one info line and every
// later one is a quiet no-op. A waveform is sequenced segment by segment from Update(), which
// the app calls once a frame.
//
// Tests replace the device with a Backend (SetBackendForTesting): it receives every vibration
// as asked, before any device is involved.
//
// Logic thread only. Depends on SDL (in the .cpp) and Log.
#pragma once

#include <vector>

namespace engine {

class Haptics {
public:
    /// Receives vibrations in place of the device.
    class Backend {
    public:
        virtual ~Backend() = default;
        /// `milliseconds` at `amplitude` (0..255).
        virtual void OneShot(int milliseconds, int amplitude) = 0;
        /// Segment i lasts timings[i] ms at amplitudes[i] (0..255); the lists have equal sizes.
        virtual void Waveform(const std::vector<int>& timings,
                              const std::vector<int>& amplitudes) = 0;
    };

    /// Vibrates for `milliseconds` (> 0) at `amplitude` (clamped to 0..255; 0 is still).
    static void OneShot(int milliseconds, int amplitude);
    /// Plays the segments once. Lists of different sizes are refused with one warning.
    static void Waveform(const std::vector<int>& timings, const std::vector<int>& amplitudes);

    /// Whether a device may be opened. The app allows it in a window run; headless runs and
    /// tests leave it off, and then vibrations go nowhere (nothing is logged).
    static void SetDeviceAllowed(bool allowed);
    /// Advances a playing waveform to its next segment when due.
    static void Update();
    /// `backend` receives every vibration from now on instead of the device (null: the device
    /// again). The caller keeps it alive while set.
    static void SetBackendForTesting(Backend* backend);
    /// Stops a vibration, closes the device and forgets that none was found.
    static void Shutdown();
};

}  // namespace engine
