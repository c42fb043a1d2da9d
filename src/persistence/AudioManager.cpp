// AudioManager: the master sound switch; see AudioManager.h.
#include "persistence/AudioManager.h"

#include <algorithm>

#include "persistence/BGMManager.h"
#include "persistence/SFXManager.h"
#include "persistence/SaveKeys.h"
#include "platform/scene/TypeRegistry.h"

SILK_COMPONENT(AudioManager);

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
    t.Field("sfxManager", &AudioManager::sfxManager).Field("bgmManager", &AudioManager::bgmManager);
}

AudioManager* AudioManager::Instance() {
    return instance_.Get();
}

void AudioManager::Awake() {
    instance_ = engine::Ref<AudioManager>(this);
    SetSoundOn(SaveKeys::SoundOn.Read());
}

void AudioManager::Start() {
    // The channels may have been created after this manager, before their sources were known.
    ApplyVolumes();
}

void AudioManager::ApplyVolumes() {
    if (SFXManager* effects = sfxManager.Get()) effects->SetOn(soundon_);
    if (BGMManager* music = bgmManager.Get()) music->SetOn(soundon_);
}

bool AudioManager::SoundOn() {
    return soundon_;
}

void AudioManager::SetSoundOn(bool on) {
    soundon_ = on;
    SaveKeys::SoundOn.Write(on);
    if (AudioManager* manager = Instance()) manager->ApplyVolumes();
    // Listeners of destroyed owners go first; a listener may bind another one, so the call
    // runs over a copy.
    std::erase_if(onSwitch_, [](const CallBack<bool>& l) { return !l.IsAlive(); });
    const std::vector<CallBack<bool>> listeners = onSwitch_;
    for (const CallBack<bool>& listener : listeners) listener(on);
}

void AudioManager::Switch() {
    SetSoundOn(!SoundOn());
}

void AudioManager::BindEvent(CallBack<bool> listener) {
    onSwitch_.push_back(listener);
    listener(SoundOn());
}

void AudioManager::PlaySFX(int index) {
    SFXManager::Play(index);
}

void AudioManager::PlayBgm(int index) {
    BGMManager::PlayBgmClip(index);
}
