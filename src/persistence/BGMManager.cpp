// BGMManager: the looping music channel; see BGMManager.h.
#include "persistence/BGMManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/TypeRegistry.h"

// Keeps one audio source playing a track picked by index from the authored list. Awake prepares
// the source and starts track 0; later requests arrive through the static PlayBgmClip, which does
// nothing without an instance.
SILK_COMPONENT(BGMManager);

void BGMManager::Describe(engine::TypeBuilder<BGMManager>& t) {
    t.Field("bgm_clip_list", &BGMManager::bgm_clip_list);
}

void BGMManager::Awake() {
    SoundManagerBase::Awake();
    type = 0;
    if (engine::AudioSource* source = audiosource.Get()) {
        source->loop = true;
        source->isMusic = true;
    }
    PlayBgm(0);
}

void BGMManager::PlayBgm(int index) {
    engine::AudioSource* source = audiosource.Get();
    // With an empty list even index 0 stops here, so Awake then starts nothing.
    if (!source || index < 0 || static_cast<size_t>(index) >= bgm_clip_list.size()) return;
    source->clip = bgm_clip_list[static_cast<size_t>(index)];
    source->Play();
}

void BGMManager::PlayBgmClip(int index) {
    if (BGMManager* music = Instance()) music->PlayBgm(index);
}
