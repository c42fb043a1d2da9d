// AudioSystem: the audio device and its effect channels, as one static service.
//
// The device opens on first use (44.1 kHz stereo, 512-frame buffer for low latency) and closes
// at exit, or at Shutdown(). Without a working device (no sound card, no driver) one warning is
// logged and every call is a quiet no-op from then on. Headless runs and tests use SDL's silent
// "dummy" driver (SetDriver, or SDL_AUDIODRIVER=dummy), which still plays in real time.
//
// Effects play on 24 mixer channels: each play takes a free channel; when all are busy the
// oldest one-shot (failing that, the oldest loop) is cut for the new sound. Music has its own
// channel (MusicPlayer). Everything here runs on the logic thread; the mixer thread runs only
// SDL_mixer's code: no callbacks of ours, so a finished sound is noticed by asking the mixer.
//
// Depends on SDL and SDL_mixer (in the .cpp), AudioClip, MusicPlayer and Log.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

/// One sound on one effect channel. It goes stale when the sound ends or its channel is taken
/// by another sound; calls with a stale voice do nothing.
struct AudioVoice {
    int channel = -1;
    uint64_t serial = 0;  ///< 0: no voice
    explicit operator bool() const { return serial != 0; }
};

class AudioSystem {
public:
    static constexpr int kChannelCount = 24;
    static constexpr int kFrequency = 44100;

    /// The SDL audio driver to open next time: "dummy" is a silent device; empty (the default)
    /// takes SDL_AUDIODRIVER or the platform's choice. Closes an open device.
    static void SetDriver(std::string driver);
    /// Opens the device if it is not open. False (warned once) when there is none.
    static bool Open();
    /// Whether the device is open and running; does not try to open it.
    static bool available();
    /// Stops everything, drops the mixer's copies of clips and closes the device. The next use
    /// opens it again. Also runs at exit.
    static void Shutdown();

    /// Scales every effect and the music, 0..1.
    static float masterVolume();
    static void SetMasterVolume(float volume);
    /// The game's sound switch. While muted nothing is heard; loops and music keep their place
    /// silently, and one-shots are skipped.
    static bool muted();
    static void SetMuted(bool muted);
    /// Holds every sound (the app lost focus) and resumes them.
    static bool paused();
    static void SetPaused(bool paused);

    /// Moves pending music changes on (a new track waits for the old one to fade). Music
    /// sources call it every frame; anything else may too.
    static void Update();

    // Effect voices, used by AudioSource. `volume` is 0..1 before the master volume.
    /// Starts `clip` on a channel; an empty voice when muted-and-`skipWhenMuted`, without a
    /// device, or when the clip cannot be played.
    static AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                           bool skipWhenMuted);
    /// Playing (paused voices are not).
    static bool IsPlaying(AudioVoice voice);
    /// Playing or paused.
    static bool IsActive(AudioVoice voice);
    static void Stop(AudioVoice voice);
    static void SetVoicePaused(AudioVoice voice, bool paused);
    static void SetVoiceVolume(AudioVoice voice, float volume);
    /// Channels with a sound on them, paused ones included.
    static int busyChannelCount();

    /// 0..1 to the mixer's 0..128.
    static int ToMixerVolume(float volume);
};

}  // namespace engine
