// AudioManager: the sound package's master switch over its two channels, the music (BGMManager)
// and the package's effects (SFXManager). The switch is saved as "SoundOn" and read when the
// manager is created; switching it sets both channels' volume and tells the listeners.
//
// The game's own effects do not follow this switch: GameManager plays them while the settings'
// "AudioIsOpen" is on, so turning effects off in the settings leaves the music playing.
//
// The switch and its listeners are static, as the package's buttons reach them without a
// manager at hand; a listener is dropped once its owner is destroyed.
//
// Depends on: BGMManager, SFXManager, SaveKeys, CallBack.
#pragma once

#include <vector>

#include "managers/CallBack.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BGMManager;
class SFXManager;
namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class AudioManager : public engine::Component {
public:
    /// The effect channel (authored).
    engine::Ref<SFXManager> sfxManager;
    /// The music channel (authored).
    engine::Ref<BGMManager> bgmManager;

    static void Describe(engine::TypeBuilder<AudioManager>& t);

    /// The live manager, or null.
    static AudioManager* Instance();

    /// Becomes the Instance and applies the saved switch ("SoundOn", absent: on).
    void Awake() override;
    /// Sets the channels' volumes again once every object of the scene exists.
    void Start() override;

    static bool SoundOn();
    /// Stores and saves the switch, sets both channels to full or no volume, then calls the
    /// listeners with it.
    static void SetSoundOn(bool on);
    /// Inverts the switch.
    static void Switch();
    /// Adds `listener` and calls it at once with the current switch.
    static void BindEvent(CallBack<bool> listener);

    /// Effect `index` of the effect channel, once.
    static void PlaySFX(int index);
    /// Music track `index`, looping.
    static void PlayBgm(int index);

private:
    void ApplyVolumes();

    static inline engine::Ref<AudioManager> instance_;
    static inline std::vector<CallBack<bool>> onSwitch_;
    static inline bool soundon_ = true;
};
