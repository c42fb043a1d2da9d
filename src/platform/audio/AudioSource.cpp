// AudioSource playback on effect voices or the music channel; see AudioSource.h.
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/content/Resources.h"  // asset fields load through it
#include "platform/scene/TypeRegistry.h"

namespace engine {

SILK_COMPONENT(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("isMusic", &AudioSource::isMusic);
}

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::OwnsMusic() const {
    // While a new track waits for the old one to fade, the owner is already the waiting track's,
    // so a source loses ownership as soon as another one's track is queued.
    return MusicPlayer::owner() == id();
}

// Paused voices count as active and stay in the list, so UnPause can still reach them.
void AudioSource::DropFinishedShots() {
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                                [](const OneShot& s) { return !AudioSystem::IsActive(s.voice); }),
                 shots_.end());
}

void AudioSource::Play() {
    // Recorded here so the next Update does not push the same volume again.
    appliedVolume_ = EffectiveVolume();
    if (isMusic) {
        // The `loop` field is not consulted here: music from a source repeats regardless.
        MusicPlayer::Play(clip, appliedVolume_, true, id());
        return;
    }
    // Halting first frees the channel for the new sound; a stale or empty voice makes this a
    // no-op.
    AudioSystem::Stop(main_);
    main_ = AudioSystem::Play(clip, appliedVolume_, loop, false);
}

void AudioSource::Stop() {
    if (isMusic) {
        if (OwnsMusic()) MusicPlayer::Stop();
        return;
    }
    AudioSystem::Stop(main_);
    main_ = {};
    for (const OneShot& s : shots_) AudioSystem::Stop(s.voice);
    shots_.clear();
}

void AudioSource::Pause() {
    if (isMusic) {
        if (OwnsMusic()) MusicPlayer::Pause();
        return;
    }
    AudioSystem::SetVoicePaused(main_, true);
    for (const OneShot& s : shots_) AudioSystem::SetVoicePaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (isMusic) {
        if (OwnsMusic()) MusicPlayer::UnPause();
        return;
    }
    AudioSystem::SetVoicePaused(main_, false);
    for (const OneShot& s : shots_) AudioSystem::SetVoicePaused(s.voice, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || mute) return;
    DropFinishedShots();
    const float scale = std::max(volumeScale, 0.0f);
    // The product may exceed 1 and is clamped on the way to the mixer: volume 0.5 with scale 3
    // gives 1.5, which plays as 1.
    AudioVoice voice = AudioSystem::Play(oneShot, EffectiveVolume() * scale, false, true);
    if (voice) shots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
    if (isMusic) return OwnsMusic() && MusicPlayer::isPlaying();
    return AudioSystem::IsPlaying(main_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // Must come before the early return below, or a queued track would not start while the volume
    // is unchanged.
    if (isMusic) AudioSystem::Update();
    const float effective = EffectiveVolume();
    if (effective == appliedVolume_) return;
    appliedVolume_ = effective;
    if (isMusic) {
        if (OwnsMusic()) MusicPlayer::SetVolume(effective);
        return;
    }
    AudioSystem::SetVoiceVolume(main_, effective);
    // Each shot keeps its own scale so the balance survives a change: volume 0.5 with scale 0.5
    // gives 0.25, or 32 of the mixer's 128.
    for (const OneShot& s : shots_) AudioSystem::SetVoiceVolume(s.voice, effective * s.scale);
}

}  // namespace engine
