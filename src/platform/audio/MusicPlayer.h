// MusicPlayer: the one music channel. A track streams from its clip and loops; a new track
// replaces the old one after a short fade-out (the old one is faded by the mixer, the new one
// starts with a short fade-in when AudioSystem::Update sees the fade finished). The same track
// asked for again keeps playing where it is.
//
// AudioSource with `isMusic` plays through here; the game's music manager may also call it
// directly. The volume is its own (0..1), scaled by the master volume and silenced when muted.
//
// Depends on SDL_mixer (in the .cpp), AudioClip, AudioSystem and the scene's ObjectId.
#pragma once

#include <memory>

#include "platform/scene/Object.h"

namespace engine {

class AudioClip;

class MusicPlayer {
public:
    /// Seconds the old track takes to fade out when a new one replaces it.
    static constexpr float kFadeOutSeconds = 0.3f;
    /// Seconds a track takes to fade in when it starts.
    static constexpr float kFadeInSeconds = 0.1f;

    /// Plays `clip` (null: stops) with `volume`, looping unless `loop` is false. `owner` is the
    /// object playing it (AudioSource asks whether it still is); none for direct use.
    static void Play(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                     bool loop = true, ObjectId owner = {});
    /// Fades the music out over `fadeSeconds` (0: at once); a track waiting to start is dropped.
    static void Stop(float fadeSeconds = kFadeOutSeconds);
    /// Holds the music where it is (separate from AudioSystem::SetPaused).
    static void Pause();
    static void UnPause();
    static bool paused();

    static float volume();
    static void SetVolume(float volume);
    /// Playing or about to (waiting for the old track to fade). False while paused.
    static bool isPlaying();
    /// The track playing or about to; null when none.
    static std::shared_ptr<const AudioClip> clip();
    /// Who started the current track.
    static ObjectId owner();

    // Driven by AudioSystem.
    static void Update();
    /// Pushes master volume, mute and own volume to the mixer.
    static void ApplyVolume();
    /// Forgets everything (the device is closing; the mixer has stopped the music).
    static void Reset();
};

}  // namespace engine
