// PlaySound: an authored sound effect; see PlaySound.h.
#include "persistence/PlaySound.h"

#include "managers/GameManager.h"
#include "platform/scene/TypeRegistry.h"

// Registers Play as the operation "_Play", which hands the authored soundName to GameManager; the
// component keeps no playback state.
SILK_COMPONENT(PlaySound);

void PlaySound::Describe(engine::TypeBuilder<PlaySound>& t) {
    t.Field("soundName", &PlaySound::soundName).Operation("_Play", &PlaySound::Play);
}

void PlaySound::Play() {
    GameManager::KelInstance()->PlayerAudio(soundName);
}
