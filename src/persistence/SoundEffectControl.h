// SoundEffectControl: the game's sound-effect player, on the game's audio object. It plays the
// clip of a SoundName once on its audio source, over whatever already plays, so quick hits
// overlap instead of cutting each other off.
//
// Game code plays through GameManager::PlayerAudio, which asks the settings' sound switch
// ("AudioIsOpen") first; this player itself always plays. A name without a clip (a short list,
// a clip that failed to load) plays nothing.
//
// Depends on: engine AudioSource and AudioClip, SoundName.
#pragma once

#include <memory>
#include <vector>

#include "persistence/SoundName.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoundEffectControl : public engine::Component {
public:
    /// The source the effects play on (authored; the object's own source when empty).
    engine::Ref<engine::AudioSource> audioSource;
    /// One clip per SoundName, in its order (authored).
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;

    static void Describe(engine::TypeBuilder<SoundEffectControl>& t);

    void Awake() override;
    /// Plays the clip of `name` once.
    void Play(SoundName name);
};
