// SFXManager: the sound package's effect channel; see SFXManager.h.
#include "persistence/SFXManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/scene/TypeRegistry.h"

// Plays clips from an authored list by index; the static Play forwards to the instance if one
// exists.
SILK_COMPONENT(SFXManager);

void SFXManager::Describe(engine::TypeBuilder<SFXManager>& t) {
    t.Field("clip_list", &SFXManager::clip_list);
}

void SFXManager::PlayClip(int index) {
    engine::AudioSource* source = audiosource.Get();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!source || index < 0 || static_cast<size_t>(index) >= clip_list.size()) return;
    source->PlayOneShot(clip_list[static_cast<size_t>(index)]);
}

void SFXManager::Play(int index) {
    if (SFXManager* effects = Instance()) effects->PlayClip(index);
}
