// PlayAudioSource: a sound effect for animation events; see PlayAudioSource.h.
#include "persistence/PlayAudioSource.h"

#include "managers/GameManager.h"
#include "platform/scene/TypeRegistry.h"

// Exposes PlayAudio to content under the operation name "_PlayAudio" and forwards the authored
// soundName to GameManager, which does the playing.
SILK_COMPONENT(PlayAudioSource);

void PlayAudioSource::Describe(engine::TypeBuilder<PlayAudioSource>& t) {
    t.Field("soundName", &PlayAudioSource::soundName)
        .Operation("_PlayAudio", &PlayAudioSource::PlayAudio);
}

void PlayAudioSource::PlayAudio() {
    GameManager::KelInstance()->PlayerAudio(soundName);
}
