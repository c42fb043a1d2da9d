// Test helper: the seconds of sound the open mixer has produced while the helper is alive,
// counted in SDL_mixer's post-mix hook. Audio tests measure playback with it instead of the
// machine's clock: a sound lasts so many seconds of mixed audio whatever the machine's speed,
// and a loaded machine only makes the mixer late, never early.
//
// Needs an open mixer (it reads the device format once) and takes the post-mix hook, which the
// engine does not use. Header-only; depends on SDL_mixer and the standard library.
#pragma once

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace testsupport {

class MixerClock {
public:
    MixerClock() {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
            bytesPerSecond_ =
                static_cast<double>(frequency) * channels * SDL_AUDIO_BITSIZE(format) / 8;
        }
        Mix_SetPostMix(&Count, this);
    }
    ~MixerClock() { Mix_SetPostMix(nullptr, nullptr); }
    MixerClock(const MixerClock&) = delete;
    MixerClock& operator=(const MixerClock&) = delete;

    /// Seconds of sound mixed since construction (0 when no mixer was open).
    double Seconds() const {
        return bytesPerSecond_ > 0 ? static_cast<double>(bytes_.load()) / bytesPerSecond_ : 0;
    }

    /// Calls `frame` every few milliseconds until `done` answers true, or until `limit` of real
    /// time has passed (a bound meant to be generous: only a stuck device reaches it). Answers
    /// whether `done` became true.
    static bool PollUntil(const std::function<bool()>& done, const std::function<void()>& frame,
                          std::chrono::seconds limit = std::chrono::seconds(30)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    static void Count(void* self, Uint8*, int length) {
        static_cast<MixerClock*>(self)->bytes_ += length;
    }

    double bytesPerSecond_ = 0;
    std::atomic<std::int64_t> bytes_{0};
};

}  // namespace testsupport
