// Device life cycle, volumes and effect-channel allocation; see AudioSystem.h.
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/foundation/Log.h"

namespace engine {
namespace {
constexpr const char* kTag = "Audio";
constexpr int kBufferFrames = 512;  // about 12 ms at 44.1 kHz

struct Channel {
    std::shared_ptr<const AudioClip> clip;  // keeps the chunk alive while it plays
    uint64_t serial = 0;
    bool loop = false;
    bool paused = false;  // by its source (the global pause is separate)
};

struct State {
    std::string driver;
    bool open = false;
    bool failed = false;  // warned; stay silent until the driver changes or Shutdown
    bool exitHookSet = false;
    float masterVolume = 1.0f;
    bool muted = false;
    bool paused = false;
    uint64_t nextSerial = 1;
    std::array<Channel, AudioSystem::kChannelCount> channels;
};

State& S() {
    static State state;
    return state;
}

// Closes our side. The device may already be gone (SDL_Quit elsewhere): every call below is
// safe then.
void CloseNow() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    MusicPlayer::Reset();
    for (Channel& c : s.channels) c = Channel{};
    AudioClip::ReleaseAllMixerData();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
}

// True while the device is open. Someone shutting SDL down under us (a window's SDL_Quit)
// counts as closed, so stale mixer state is never read as "still playing".
bool Live() {
    State& s = S();
    if (s.open && SDL_WasInit(SDL_INIT_AUDIO) == 0) CloseNow();
    return s.open;
}

void ApplyEffectVolume() {
    const State& s = S();
    Mix_MasterVolume(AudioSystem::ToMixerVolume(s.muted ? 0.0f : s.masterVolume));
}

Channel* ChannelOf(AudioVoice voice) {
    if (!voice || voice.channel < 0 || voice.channel >= AudioSystem::kChannelCount) return nullptr;
    if (!Live()) return nullptr;
    Channel& c = S().channels[static_cast<size_t>(voice.channel)];
    return c.serial == voice.serial ? &c : nullptr;
}

// A free channel, else the oldest one-shot, else the oldest loop.
int PickChannel() {
    State& s = S();
    int oldestShot = -1, oldestLoop = -1;
    for (int i = 0; i < AudioSystem::kChannelCount; ++i) {
        if (!Mix_Playing(i)) return i;
        const Channel& c = s.channels[static_cast<size_t>(i)];
        int& oldest = c.loop ? oldestLoop : oldestShot;
        if (oldest < 0 || c.serial < s.channels[static_cast<size_t>(oldest)].serial) oldest = i;
    }
    return oldestShot >= 0 ? oldestShot : oldestLoop;
}

}  // namespace

int AudioSystem::ToMixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void AudioSystem::SetDriver(std::string driver) {
    CloseNow();
    S().driver = std::move(driver);
    S().failed = false;
}

bool AudioSystem::Open() {
    State& s = S();
    if (Live()) return true;
    if (s.failed) return false;
    if (s.driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, s.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(kTag, std::string("no audio device, sound is off (") + SDL_GetError() + ")");
        s.failed = true;
        return false;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Warning(kTag, std::string("cannot open the audio device, sound is off (") +
                               Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.failed = true;
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    // SDL_mixer marks a paused channel with SDL's tick count, and a count of 0 reads as "not
    // paused". SDL's clock may have started just now: let it leave 0 first.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    s.open = true;
    ApplyEffectVolume();
    MusicPlayer::ApplyVolume();
    if (s.paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    if (!s.exitHookSet) {
        // Registered after State exists, so it runs before State and the cached clips go.
        std::atexit([] { CloseNow(); });
        s.exitHookSet = true;
    }
    Log::Info(kTag, std::string("audio device open (") + SDL_GetCurrentAudioDriver() + ")");
    return true;
}

bool AudioSystem::available() {
    return Live();
}

void AudioSystem::Shutdown() {
    CloseNow();
    S().failed = false;
}

float AudioSystem::masterVolume() {
    return S().masterVolume;
}

void AudioSystem::SetMasterVolume(float volume) {
    S().masterVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!Live()) return;
    ApplyEffectVolume();
    MusicPlayer::ApplyVolume();
}

bool AudioSystem::muted() {
    return S().muted;
}

void AudioSystem::SetMuted(bool muted) {
    S().muted = muted;
    if (!Live()) return;
    ApplyEffectVolume();
    MusicPlayer::ApplyVolume();
}

bool AudioSystem::paused() {
    return S().paused;
}

void AudioSystem::SetPaused(bool paused) {
    State& s = S();
    if (s.paused == paused) return;
    s.paused = paused;
    if (!Live()) return;
    for (int i = 0; i < kChannelCount; ++i) {
        // Voices their source paused stay paused on resume.
        if (paused) {
            Mix_Pause(i);
        } else if (!s.channels[static_cast<size_t>(i)].paused) {
            Mix_Resume(i);
        }
    }
    if (paused) {
        Mix_PauseMusic();
    } else if (!MusicPlayer::paused()) {
        Mix_ResumeMusic();
    }
}

void AudioSystem::Update() {
    if (Live()) MusicPlayer::Update();
}

AudioVoice AudioSystem::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                             bool skipWhenMuted) {
    State& s = S();
    if (!clip || (skipWhenMuted && s.muted) || !Open()) return {};
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return {};
    const int channel = PickChannel();
    // The volume goes first, or the start of the sound would play at the channel's old one.
    Mix_Volume(channel, ToMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error(kTag, clip->name + ": cannot play (" + Mix_GetError() + ")");
        return {};
    }
    if (s.paused) Mix_Pause(channel);
    Channel& c = s.channels[static_cast<size_t>(channel)];
    c = Channel{clip, s.nextSerial++, loop, false};
    return {channel, c.serial};
}

bool AudioSystem::IsActive(AudioVoice voice) {
    return ChannelOf(voice) && Mix_Playing(voice.channel);
}

bool AudioSystem::IsPlaying(AudioVoice voice) {
    const Channel* c = ChannelOf(voice);
    return c && !c->paused && Mix_Playing(voice.channel);
}

void AudioSystem::Stop(AudioVoice voice) {
    Channel* c = ChannelOf(voice);
    if (!c) return;
    Mix_HaltChannel(voice.channel);
    *c = Channel{};
}

void AudioSystem::SetVoicePaused(AudioVoice voice, bool paused) {
    Channel* c = ChannelOf(voice);
    if (!c || c->paused == paused) return;
    c->paused = paused;
    if (paused) {
        Mix_Pause(voice.channel);
    } else if (!S().paused) {
        Mix_Resume(voice.channel);
    }
}

void AudioSystem::SetVoiceVolume(AudioVoice voice, float volume) {
    if (ChannelOf(voice)) Mix_Volume(voice.channel, ToMixerVolume(volume));
}

int AudioSystem::busyChannelCount() {
    return Live() ? Mix_Playing(-1) : 0;
}

}  // namespace engine
