// KeyManager: the row of three key slots. It shows the held keys at its start and follows the
// key events: a key added fills the next slot with a small punch, a key used empties the last
// full one. Both events arrive while SaveManager::keyNum() still answers the previous count,
// which names the slot that changes.
//
// Unauthored, it takes its object's children "Key1".."Key3" as slots and the sprites
// "UI/Hud/KeyFull" and "UI/Hud/KeyEmpty".
//
// Depends on: SaveManager, EventManager, Image, Tweens, Resources.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class KeyManager : public engine::Component {
public:
    /// The slot images, in slot order.
    std::vector<engine::Ref<engine::Image>> key;
    /// A filled and an empty slot.
    std::shared_ptr<const engine::Sprite> haveKey;
    std::shared_ptr<const engine::Sprite> noHaveKey;

    static void Describe(engine::TypeBuilder<KeyManager>& t);

    void Start() override;
    void OnDestroy() override;

    /// Every slot empty, then the first keyNum slots full.
    void ShowKey();
    /// Fills the slot at the (previous) key count, with a punch.
    void KeyAdd();
    /// Empties the slot before the (previous) key count; nothing when no key is held.
    void KeyConsume();

private:
    void FillDefaults();
    void SetSlot(int slot, const std::shared_ptr<const engine::Sprite>& sprite);
    bool subscribed_ = false;
};
