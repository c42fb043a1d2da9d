// PlayAudioSource: the same as PlaySound for animation events, which call "_PlayAudio" on the
// animated object's components.
//
// Depends on: GameManager, SoundName.
#pragma once

#include "persistence/SoundName.h"
#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayAudioSource : public engine::Component {
public:
    SoundName soundName = SoundName::ButtonDown;

    static void Describe(engine::TypeBuilder<PlayAudioSource>& t);

    void PlayAudio();
};
