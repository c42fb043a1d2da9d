// AudioSource: a component that plays sounds. Play() plays `clip` (once or looping) as the
// source's main sound; PlayOneShot() layers further clips over it, each on its own effect
// channel, so rapid hits overlap instead of cutting each other off. A source with `isMusic`
// plays `clip` on the music channel instead (always looping; see MusicPlayer).
//
// Authored in a template as
//   { "AudioSource": { "clip": "Sounds/BGM", "volume": 0.6, "isMusic": true } }
// Volume and mute changes reach playing sounds at the source's next Update. Disabling the source
// stops its sounds. `pitch` is kept for content but not applied: SDL_mixer plays every channel
// at its clip's own rate.
//
// Depends on AudioSystem, MusicPlayer, AudioClip and the scene's Component.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Component.h"

namespace engine {

class AudioClip;
template <class T>
class TypeBuilder;

class AudioSource : public Component {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    /// What Play() plays; authored as a resource path.
    std::shared_ptr<const AudioClip> clip;
    /// 0..1, before the master volume.
    float volume = 1.0f;
    /// Not applied (see above); 1 is the clip's own pitch.
    float pitch = 1.0f;
    /// Play() repeats the clip until Stop().
    bool loop = false;
    /// Plays `clip` whenever the source becomes enabled and active.
    bool playOnAwake = true;
    /// Silences the source: its sounds keep playing unheard, one-shots are skipped.
    bool mute = false;
    /// Plays `clip` on the music channel.
    bool isMusic = false;

    /// Starts `clip` from the beginning, replacing the main sound.
    void Play();
    /// Stops the main sound and the one-shots (music: the track this source started).
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever plays, at `volume * volumeScale`. Null is ignored.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    /// Whether the main sound (or this source's music) is playing; false while paused.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct OneShot {
        AudioVoice voice;
        float scale;
    };
    float EffectiveVolume() const;
    bool OwnsMusic() const;
    void DropFinishedShots();

    AudioVoice main_;
    std::vector<OneShot> shots_;
    float appliedVolume_ = -1.0f;  // what the mixer has, so Update pushes changes only
};

}  // namespace engine
