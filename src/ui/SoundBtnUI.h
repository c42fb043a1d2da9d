// SoundBtnUI: a ready-made button for the master sound switch (AudioManager::SoundOn). A click
// switches it and plays the click on the effect channel (heard only when switched on); the
// button's picture follows the switch, however it changes.
//
// Depends on: AudioManager, engine Button, Image, Sprite.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoundBtnUI : public engine::Component {
public:
    /// The button (authored; the object's own when empty).
    engine::Ref<engine::Button> btn;
    /// The picture that shows the switch (authored; the object's own when empty).
    engine::Ref<engine::Image> btnImg;
    std::shared_ptr<const engine::Sprite> soundOnSprite;
    std::shared_ptr<const engine::Sprite> soundOffSprite;
    bool firstload = false;

    static void Describe(engine::TypeBuilder<SoundBtnUI>& t);

    /// Binds the click.
    void Awake() override;
    /// Follows the switch from now on (once).
    void Start() override;

    void OnClick();
    void UpdateInfo(bool on);
};
