// PlaySound: plays one sound effect when content asks — an authored event list calls "_Play"
// (a button, a trigger, an animation event). It goes through GameManager::PlayerAudio, so the
// settings' sound switch applies.
//
// Depends on: GameManager, SoundName.
#pragma once

#include "persistence/SoundName.h"
#include "platform/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class PlaySound : public engine::Component {
public:
    SoundName soundName = SoundName::ButtonDown;

    static void Describe(engine::TypeBuilder<PlaySound>& t);

    void Play();
};
