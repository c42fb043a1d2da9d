// Game clock. The scene advances it once per frame; everything reads it through this facade.
//
// deltaTime is scaled by timeScale (0 pauses play, 0.1 is a hit-stop); unscaledDeltaTime is real
// frame time. Inside a physics step deltaTime reads as fixedDeltaTime, so code that runs in
// both kinds of callback sees the step it is in.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    /// Scaled seconds of this frame (fixedDeltaTime inside a physics step).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since the start, as of this frame (or this physics step).
    static double time();
    static double unscaledTime();
    /// Scaled seconds simulated by physics steps so far.
    static double fixedTime();
    static float timeScale();
    /// Clamped to >= 0. Takes effect from the next frame's clock advance.
    static void SetTimeScale(float scale);
    /// Seconds per physics step, 0.02 by default.
    static float fixedDeltaTime();
    /// Ignores values <= 0 (logged).
    static void SetFixedDeltaTime(float seconds);
    /// Real frame time smoothed over recent frames.
    static float smoothDeltaTime();
    /// A frame's scaled time is clamped to this before physics catches up (avoids spirals).
    static float maximumDeltaTime();
    static uint64_t frameCount();
    /// Number of physics steps run so far.
    static uint64_t fixedStepCount();
    static bool inFixedTimeStep();

    // Driven by the scene.
    static void BeginFrame(float unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to a fresh clock (time 0, scale 1, step 0.02). For tests and new runs.
    static void Reset();
};

}  // namespace engine
