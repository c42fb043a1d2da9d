// VibratorBtnUI: a ready-made button for the vibration switch (VibratorManager). A click
// switches it and vibrates once (felt only when switched on); its two pictures (the button and
// its icon) follow the switch. Tablets have no vibrator: on a device whose model names a "Pad"
// or a "Pod" the button hides itself.
//
// Depends on: VibratorManager, engine SystemInfo, Button, Image, Sprite.
#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class VibratorBtnUI : public engine::Component {
public:
    /// The button (authored; the object's own when empty).
    engine::Ref<engine::Button> btn;
    /// The button's picture (authored; the object's own when empty).
    engine::Ref<engine::Image> btnImg;
    /// The icon's picture (authored; may be empty).
    engine::Ref<engine::Image> btnImg2;
    std::shared_ptr<const engine::Sprite> vibratorOnSprite;
    std::shared_ptr<const engine::Sprite> vibratorOffSprite;
    std::shared_ptr<const engine::Sprite> vibratorOnSprite2;
    std::shared_ptr<const engine::Sprite> vibratorOffSprite2;
    bool firstload = false;

    static void Describe(engine::TypeBuilder<VibratorBtnUI>& t);

    /// Hides the button on tablets; binds the click elsewhere.
    void Awake() override;
    /// Follows the switch from now on (once).
    void Start() override;

    void OnClick();
    void UpdateInfo(bool on);

    /// Whether the device is an iPad or an iPod (its model text holds "Pad" or "Pod").
    static bool IsiPadOriPod();
    static bool IsiPadOriPod(std::string_view model);
};
