// The music channel's state: what plays, what waits for the fade-out, and the volume.
#include "platform/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace engine {
namespace {

struct Track {
    std::shared_ptr<const AudioClip> clip;  // keeps the decoder alive while it streams
    bool loop = true;
    ObjectId owner;
};

struct State {
    Track current;  // playing, or fading out when `next` is set
    Track next;     // waits for the fade-out
    bool hasNext = false;
    float volume = 1.0f;
    bool paused = false;
};

State& S() {
    static State state;
    return state;
}

void Start(Track track) {
    State& s = S();
    s.current = Track{};
    if (!track.clip) return;
    Mix_Music* music = track.clip->music();
    if (!music) return;
    MusicPlayer::ApplyVolume();
    // SDL_mixer plays a track once for loops of 0 or 1; -1 is for ever.
    if (Mix_FadeInMusic(music, track.loop ? -1 : 1,
                        static_cast<int>(MusicPlayer::kFadeInSeconds * 1000)) != 0) {
        return;
    }
    if (s.paused || AudioSystem::paused()) Mix_PauseMusic();
    s.current = std::move(track);
}

}  // namespace

void MusicPlayer::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                       ObjectId owner) {
    State& s = S();
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!clip) {
        Stop();
        return;
    }
    if (!AudioSystem::Open()) return;
    ApplyVolume();
    Update();
    Track track{clip, loop, owner};
    if (s.current.clip == clip && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) {
        s.current.owner = owner;  // the same track asked for again keeps its place
        s.hasNext = false;
        return;
    }
    if (!Mix_PlayingMusic()) {
        Start(std::move(track));
        return;
    }
    // Never start the new track while the old one fades: SDL_mixer would block this thread
    // until the fade ends. Update() starts it once the fade is over.
    if (Mix_FadingMusic() != MIX_FADING_OUT) {
        Mix_FadeOutMusic(static_cast<int>(kFadeOutSeconds * 1000));
    }
    s.next = std::move(track);
    s.hasNext = true;
}

void MusicPlayer::Stop(float fadeSeconds) {
    State& s = S();
    s.hasNext = false;
    s.next = Track{};
    if (!AudioSystem::available()) return;
    if (fadeSeconds <= 0) {
        Mix_HaltMusic();
        s.current = Track{};
    } else if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) {
        Mix_FadeOutMusic(static_cast<int>(fadeSeconds * 1000));
    }
}

void MusicPlayer::Pause() {
    S().paused = true;
    if (AudioSystem::available()) Mix_PauseMusic();
}

void MusicPlayer::UnPause() {
    S().paused = false;
    if (AudioSystem::available() && !AudioSystem::paused()) Mix_ResumeMusic();
}

bool MusicPlayer::paused() {
    return S().paused;
}

float MusicPlayer::volume() {
    return S().volume;
}

void MusicPlayer::SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem::available()) ApplyVolume();
}

bool MusicPlayer::isPlaying() {
    State& s = S();
    if (!AudioSystem::available() || s.paused) return false;
    Update();
    return s.hasNext || (s.current.clip && Mix_PlayingMusic());
}

std::shared_ptr<const AudioClip> MusicPlayer::clip() {
    State& s = S();
    if (s.hasNext) return s.next.clip;
    return isPlaying() ? s.current.clip : nullptr;
}

ObjectId MusicPlayer::owner() {
    const State& s = S();
    return s.hasNext ? s.next.owner : s.current.owner;
}

void MusicPlayer::Update() {
    State& s = S();
    if (Mix_PlayingMusic() && Mix_FadingMusic() == MIX_FADING_OUT) return;
    if (!Mix_PlayingMusic() && !s.hasNext) {
        s.current = Track{};  // ended (played once, or faded out by Stop)
        return;
    }
    if (!s.hasNext) return;
    Mix_HaltMusic();  // whatever still plays has stopped fading: it is the old track
    s.hasNext = false;
    Start(std::move(s.next));
    s.next = Track{};
}

void MusicPlayer::ApplyVolume() {
    const float master = AudioSystem::muted() ? 0.0f : AudioSystem::masterVolume();
    Mix_VolumeMusic(AudioSystem::ToMixerVolume(S().volume * master));
}

void MusicPlayer::Reset() {
    State& s = S();
    s.current = Track{};
    s.next = Track{};
    s.hasNext = false;
}

}  // namespace engine
