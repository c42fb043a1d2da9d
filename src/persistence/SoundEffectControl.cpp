// SoundEffectControl: one-shot effects by SoundName; see SoundEffectControl.h.
#include "persistence/SoundEffectControl.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

// Plays the clip found at a SoundName's number in an authored list, on a source that Awake takes
// from the same object when none is authored.
SILK_COMPONENT(SoundEffectControl);

void SoundEffectControl::Describe(engine::TypeBuilder<SoundEffectControl>& t) {
    t.Field("audioSource", &SoundEffectControl::audioSource)
        .Field("clips", &SoundEffectControl::clips);
}

void SoundEffectControl::Awake() {
    if (!audioSource)
        audioSource =
            engine::Ref<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
}

void SoundEffectControl::Play(SoundName name) {
    // A negative value would become a huge size_t here, so the single bounds test below turns away
    // both ends of the range.
    const auto index = static_cast<size_t>(name);
    engine::AudioSource* source = audioSource.Get();
    if (!source || index >= clips.size()) return;
    source->PlayOneShot(clips[index]);
}
