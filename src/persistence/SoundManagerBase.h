// SoundManagerBase<T>: the shared start of the two sound channels (BGMManager, SFXManager). When
// created it keeps its object across scene loads, takes the audio source beside it, and becomes
// T's Instance unless an earlier T holds it.
//
// The master switch (AudioManager::SoundOn) sets the channel's volume: on restores the volume the
// source was authored with, off is 0.
//
// Depends on: engine AudioSource, SceneObject.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

template <class T>
class SoundManagerBase : public engine::Component {
public:
    /// 0 for the music channel, 1 for effects.
    int type = 1;
    engine::Ref<engine::AudioSource> audiosource;

    /// The first live T, or null.
    static T* Instance() { return instance_.Get(); }

    void Awake() override {
        gameObject().transform().root().gameObject().SetDontDestroyOnLoad(true);
        audiosource = engine::Ref<engine::AudioSource>(
            gameObject().template GetComponent<engine::AudioSource>());
        if (engine::AudioSource* source = audiosource.Get()) authoredVolume_ = source->volume;
        if (!instance_) instance_ = engine::Ref<T>(static_cast<T*>(this));
    }

    /// The channel at its authored volume (`on`) or silent.
    void SetOn(bool on) {
        if (engine::AudioSource* source = audiosource.Get()) {
            source->volume = on ? authoredVolume_ : 0.0f;
        }
    }

private:
    float authoredVolume_ = 1.0f;
    static inline engine::Ref<T> instance_;
};
