// TimeKel: pausing and resuming play through the clock's time scale.
#pragma once

class TimeKel {
public:
    /// Freezes scaled time (time scale 0); unscaled time and real-time waits go on.
    static void StopTime();
    /// Sets the time scale (1 is normal speed); negative values are clamped to 0 by the clock.
    static void StartTime(float scale);
};
