// BGMManager: the music channel. Its audio source (authored with isMusic) loops; when created it
// starts clip 0 of its list, which then plays for the whole run.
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

class BGMManager : public SoundManagerBase<BGMManager> {
public:
    /// The music tracks (authored); the run plays the first.
    std::vector<std::shared_ptr<const engine::AudioClip>> bgm_clip_list;

    static void Describe(engine::TypeBuilder<BGMManager>& t);

    void Awake() override;
    /// Plays track `index` looping; nothing when the list has no such track.
    void PlayBgm(int index);
    /// PlayBgm on the music channel, if there is one.
    static void PlayBgmClip(int index);
};
