// SFXManager: the effect channel of the sound package (the sounds of its own buttons, such as
// SoundBtnUI's click). It follows the master switch, unlike the game's effects, which
// SoundEffectControl plays under the settings' switch.
//
// Depends on: SoundManagerBase, engine AudioSource and AudioClip.
#pragma once

#include <memory>
#include <vector>

#include "persistence/SoundManagerBase.h"

namespace engine {
class AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class SFXManager : public SoundManagerBase<SFXManager> {
public:
    /// The effects, by index (authored).
    std::vector<std::shared_ptr<const engine::AudioClip>> clip_list;

    static void Describe(engine::TypeBuilder<SFXManager>& t);

    /// Plays effect `index` once over what plays; nothing when the list has no such clip.
    void PlayClip(int index);
    /// PlayClip on the effect channel, if there is one.
    static void Play(int index);
};
