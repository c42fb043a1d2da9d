/*
 * Keeps the one global game clock and answers all time queries from it. BeginFrame advances the
 * scaled and real clocks; BeginFixedStep and EndFixedStep bracket a physics step, advancing a
 * separate fixed clock. While the bracket is open, deltaTime and time read the fixed values, and
 * the unscaled readings stay those of the frame.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <string>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float smoothDeltaTime = 1.0f / 60.0f;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixed = false;
};

Clock gClock;

}  // namespace

float Time::deltaTime() {
    return gClock.inFixed ? gClock.fixedDeltaTime : gClock.deltaTime;
}
float Time::unscaledDeltaTime() {
    return gClock.unscaledDeltaTime;
}
double Time::time() {
    return gClock.inFixed ? gClock.fixedTime : gClock.time;
}
double Time::unscaledTime() {
    return gClock.unscaledTime;
}
double Time::fixedTime() {
    return gClock.fixedTime;
}
float Time::timeScale() {
    return gClock.timeScale;
}
float Time::fixedDeltaTime() {
    return gClock.fixedDeltaTime;
}
float Time::smoothDeltaTime() {
    return gClock.smoothDeltaTime;
}
float Time::maximumDeltaTime() {
    return 1.0f / 3.0f;
}
uint64_t Time::frameCount() {
    return gClock.frameCount;
}
uint64_t Time::fixedStepCount() {
    return gClock.fixedStepCount;
}
bool Time::inFixedTimeStep() {
    return gClock.inFixed;
}

void Time::SetTimeScale(float scale) {
    gClock.timeScale = std::max(0.0f, scale);
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated test so that NaN is refused as well.
    if (!(seconds > 0.0f)) {
        Log::Error("Time", "fixedDeltaTime must be positive, ignored " + std::to_string(seconds));
        return;
    }
    gClock.fixedDeltaTime = seconds;
}

void Time::BeginFrame(float unscaledSeconds) {
    unscaledSeconds = std::max(0.0f, unscaledSeconds);
    ++gClock.frameCount;
    gClock.unscaledDeltaTime = unscaledSeconds;
    // The cap comes before the scale: a 0.5 s frame at scale 0.5 gives about 0.167, while
    // unscaledTime still moves by the full 0.5.
    gClock.deltaTime = std::min(unscaledSeconds, maximumDeltaTime()) * gClock.timeScale;
    gClock.time += gClock.deltaTime;
    gClock.unscaledTime += unscaledSeconds;
    // Moves a fifth of the way to the new frame time: from 0.020, a frame of 0.050 gives 0.026.
    gClock.smoothDeltaTime += (unscaledSeconds - gClock.smoothDeltaTime) * 0.2f;
}

void Time::BeginFixedStep() {
    gClock.inFixed = true;
    ++gClock.fixedStepCount;
    gClock.fixedTime += gClock.fixedDeltaTime;
}

void Time::EndFixedStep() {
    gClock.inFixed = false;
}

void Time::Reset() {
    // Also leaves any open physics step and zeroes both counters.
    gClock = Clock{};
}

}  // namespace engine
