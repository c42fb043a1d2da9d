// TimeManager: the game's slow motion. A hit drops the time scale to a fraction of itself and
// lets it recover linearly to normal speed; the physics step follows the time scale (value / 50
// seconds, 0.02 s at normal speed) so that slowed bodies move smoothly.
//
// The recovery is a tween with the id "TimeRecover", owned by this manager and run on the
// scaled clock, so at a low time scale it takes longer in real time. While it runs, further
// slow-motion requests are ignored.
#pragma once

#include "managers/MonoSingleton.h"

class TimeManager : public VornFramework::MonoSingleton<TimeManager> {
public:
    bool lowSpeeding = false;  ///< A slow-motion recovery is in progress.

    /// Sets the time scale to `rate` times the current one and brings it back to 1 over `time`
    /// scaled seconds, after `delay` scaled seconds. Ignored while a recovery is in progress.
    void TimePauseAndStart(float rate, float time, float delay);
    /// Cancels any recovery and sets the time scale to `value` now.
    void SetTimeImmediate(float value);

private:
    /// Time scale `value` and physics step `value` / 50 s. A step can never be 0: at value 0
    /// (frozen time, no steps run anyway) the last positive step is kept.
    static void Apply(float value);
};
