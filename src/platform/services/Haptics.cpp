// Haptics: vibration over SDL's haptic API; see Haptics.h.
#include "platform/services/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/foundation/Log.h"

namespace engine {
namespace {

// Plays single vibrations and timed patterns on the first haptic device, which is opened at the
// first request that needs it. Both entry points clamp amplitudes and hand the call to a backend
// if one is set; otherwise the device must be allowed and usable. A one-shot relies on the device
// to end it, while a pattern is stored in the shared state and moves on only when Update is called
// regularly. Shutdown releases everything and lets a later request search for a device again.
constexpr const char* kTag = "Haptics";
// Period of the sine effect used where a device has no rumble: fast enough to feel as a buzz.
constexpr Uint16 kSinePeriodMs = 20;

struct State {
    bool allowed = false;
    // Not owned: it must stay alive until it is replaced or set to null.
    Haptics::Backend* backend = nullptr;
    // Device: opened once; `searched` keeps a missing device from being looked for again.
    bool searched = false;
    SDL_Haptic* device = nullptr;
    bool rumble = false;
    // Id of the uploaded sine effect, reused by later vibrations; -1 while there is none.
    int sineEffect = -1;
    // The waveform being played: segment `segment` started at `segmentStart` (SDL ticks).
    std::vector<int> timings;
    std::vector<int> amplitudes;
    size_t segment = 0;
    Uint32 segmentStart = 0;
};

State& S() {
    static State s;
    return s;
}

int ClampAmplitude(int amplitude) {
    return std::clamp(amplitude, 0, 255);
}

bool OpenDevice() {
    State& s = S();
    if (s.device) return true;
    if (s.searched) return false;
    // Set before the attempts, so a failure at any step below is remembered too, until Shutdown
    // clears it.
    s.searched = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(kTag, std::string("No haptics on this system (") + SDL_GetError() +
                            "); vibrations are skipped");
        return false;
    }
    if (SDL_NumHaptics() < 1) {
        Log::Info(kTag, "No haptic device; vibrations are skipped");
        return false;
    }
    s.device = SDL_HapticOpen(0);
    if (!s.device) {
        Log::Info(kTag, std::string("The haptic device cannot be opened (") + SDL_GetError() +
                            "); vibrations are skipped");
        return false;
    }
    // Rumble counts only if its initialisation also succeeds, since SDL requires that before
    // playing; otherwise the sine effect is tried.
    s.rumble =
        SDL_HapticRumbleSupported(s.device) == SDL_TRUE && SDL_HapticRumbleInit(s.device) == 0;
    if (!s.rumble && !(SDL_HapticQuery(s.device) & SDL_HAPTIC_SINE)) {
        Log::Info(kTag, std::string("The haptic device ") + SDL_HapticName(0) +
                            " has neither rumble nor a sine effect; vibrations are skipped");
        SDL_HapticClose(s.device);
        s.device = nullptr;
        return false;
    }
    Log::Info(kTag, std::string("Vibrating through ") + SDL_HapticName(0) +
                        (s.rumble ? " (rumble)" : " (sine effect)"));
    return true;
}

void StopDevice() {
    State& s = S();
    if (!s.device) return;
    if (s.rumble) {
        SDL_HapticRumbleStop(s.device);
    } else if (s.sineEffect >= 0) {
        SDL_HapticStopEffect(s.device, s.sineEffect);
    }
}

// One stretch of vibration on the device; amplitude 0 is a pause.
void PlayOnDevice(int milliseconds, int amplitude) {
    State& s = S();
    if (!s.device || milliseconds <= 0) return;
    // A pause has to stop the device actively, because the previous segment may still be sounding.
    if (amplitude <= 0) {
        StopDevice();
        return;
    }
    const float strength = static_cast<float>(amplitude) / 255.0f;
    if (s.rumble) {
        SDL_HapticRumblePlay(s.device, strength, static_cast<Uint32>(milliseconds));
        return;
    }
    SDL_HapticEffect effect{};
    effect.type = SDL_HAPTIC_SINE;
    effect.periodic.direction.type = SDL_HAPTIC_CARTESIAN;
    effect.periodic.direction.dir[0] = 1;
    effect.periodic.period = kSinePeriodMs;
    // Multiplying before dividing keeps the precision: 128 gives 16447, and 255 gives 32767, the
    // largest value Sint16 holds.
    effect.periodic.magnitude = static_cast<Sint16>(amplitude * 32767 / 255);
    effect.periodic.length = static_cast<Uint32>(milliseconds);
    // One effect is uploaded and then updated in place; if the device refuses the update, it is
    // destroyed and uploaded afresh.
    if (s.sineEffect < 0) {
        s.sineEffect = SDL_HapticNewEffect(s.device, &effect);
    } else if (SDL_HapticUpdateEffect(s.device, s.sineEffect, &effect) != 0) {
        SDL_HapticDestroyEffect(s.device, s.sineEffect);
        s.sineEffect = SDL_HapticNewEffect(s.device, &effect);
    }
    if (s.sineEffect >= 0) SDL_HapticRunEffect(s.device, s.sineEffect, 1);
}

void StartSegment() {
    State& s = S();
    // Timed from the actual start, so a late Update delays the following segments rather than
    // shortening them.
    s.segmentStart = SDL_GetTicks();
    PlayOnDevice(s.timings[s.segment], s.amplitudes[s.segment]);
}

}  // namespace

void Haptics::OneShot(int milliseconds, int amplitude) {
    State& s = S();
    amplitude = ClampAmplitude(amplitude);
    if (s.backend) {
        s.backend->OneShot(milliseconds, amplitude);
        return;
    }
    // Checked after the backend, which therefore receives calls even when the device is not
    // allowed or the duration is zero.
    if (!s.allowed || milliseconds <= 0 || !OpenDevice()) return;
    s.timings.clear();  // a one-shot replaces a waveform still playing
    s.amplitudes.clear();
    PlayOnDevice(milliseconds, amplitude);
}

void Haptics::Waveform(const std::vector<int>& timings, const std::vector<int>& amplitudes) {
    State& s = S();
    // Segments are read from both lists by one index, so unequal lengths are refused, for a
    // backend as well.
    if (timings.size() != amplitudes.size()) {
        Log::Warning(kTag, "A waveform of " + std::to_string(timings.size()) + " timings and " +
                               std::to_string(amplitudes.size()) +
                               " amplitudes is not played: the lists must match");
        return;
    }
    std::vector<int> clamped(amplitudes.size());
    std::transform(amplitudes.begin(), amplitudes.end(), clamped.begin(), ClampAmplitude);
    if (s.backend) {
        s.backend->Waveform(timings, clamped);
        return;
    }
    if (!s.allowed || timings.empty() || !OpenDevice()) return;
    s.timings = timings;
    s.amplitudes = std::move(clamped);
    s.segment = 0;
    StartSegment();
}

void Haptics::Update() {
    State& s = S();
    if (s.timings.empty() || !s.device) return;
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction stays correct when the tick counter wraps. A negative timing counts as
    // 0 instead of converting to a huge wait, so that segment ends at the next Update.
    if (now - s.segmentStart < static_cast<Uint32>(std::max(0, s.timings[s.segment]))) return;
    // With timings 100 and 50, the first Update at 100 ms or later starts segment 1; the one at
    // least 50 ms after that finds no segment 2 and ends the pattern.
    if (++s.segment >= s.timings.size()) {
        s.timings.clear();
        s.amplitudes.clear();
        StopDevice();
        return;
    }
    StartSegment();
}

void Haptics::SetDeviceAllowed(bool allowed) {
    // Gates new requests only; a stored pattern keeps advancing in Update.
    S().allowed = allowed;
}

void Haptics::SetBackendForTesting(Backend* backend) {
    S().backend = backend;
}

void Haptics::Shutdown() {
    State& s = S();
    s.timings.clear();
    s.amplitudes.clear();
    if (s.device) {
        StopDevice();
        // The effect belongs to the open device, so it goes before the device is closed.
        if (s.sineEffect >= 0) SDL_HapticDestroyEffect(s.device, s.sineEffect);
        SDL_HapticClose(s.device);
        s.device = nullptr;
    }
    // Tests the search, not the device, because the subsystem may be running although no usable
    // device was found.
    if (s.searched) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    s.searched = false;
    s.rumble = false;
    s.sineEffect = -1;
}

}  // namespace engine
