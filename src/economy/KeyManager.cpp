// KeyManager: the key slots; see KeyManager.h.
#include "economy/KeyManager.h"

#include <string>

#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "persistence/SaveManager.h"
#include "platform/content/Resources.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// Draws the saved key count as a row of images and keeps it current. Start fills in missing
// references, subscribes and paints the whole row; after that each key event repaints one slot. No
// count is kept here: it is read from SaveManager each time, so the handlers are right only if the
// events are raised before the count changes.
SILK_COMPONENT(KeyManager);

namespace {
constexpr float kPunchSeconds = 0.3f;
constexpr float kPunch = 0.2f;
constexpr int kSlots = 3;
}  // namespace

void KeyManager::Describe(engine::TypeBuilder<KeyManager>& t) {
    t.Field("key", &KeyManager::key)
        .Field("haveKey", &KeyManager::haveKey)
        .Field("noHaveKey", &KeyManager::noHaveKey);
}

void KeyManager::Start() {
    FillDefaults();
    EventManager::AddListener(EventID::KeyAdd, CallBack<>(this, &KeyManager::KeyAdd));
    EventManager::AddListener(EventID::KeyConsume, CallBack<>(this, &KeyManager::KeyConsume));
    subscribed_ = true;
    ShowKey();
}

void KeyManager::OnDestroy() {
    // Start may not have run, and then there is nothing to remove.
    if (!subscribed_) return;
    subscribed_ = false;
    EventManager::RemoveListener(EventID::KeyAdd, CallBack<>(this, &KeyManager::KeyAdd));
    EventManager::RemoveListener(EventID::KeyConsume, CallBack<>(this, &KeyManager::KeyConsume));
}

void KeyManager::FillDefaults() {
    // Only a wholly empty list is filled. A child that isn't found still adds an empty entry, so
    // the slots after it keep their index.
    if (key.empty()) {
        for (int i = 1; i <= kSlots; ++i) {
            engine::Transform* slot = transform().Find("Key" + std::to_string(i));
            key.emplace_back(slot ? slot->gameObject().GetComponent<engine::Image>() : nullptr);
        }
    }
    if (!haveKey) haveKey = engine::Resources::Load<engine::Sprite>("UI/Hud/KeyFull");
    if (!noHaveKey) noHaveKey = engine::Resources::Load<engine::Sprite>("UI/Hud/KeyEmpty");
}

void KeyManager::SetSlot(int slot, const std::shared_ptr<const engine::Sprite>& sprite) {
    // ShowKey and KeyAdd rely on this check when the count exceeds the row: with three slots and
    // four keys held, index 3 is ignored.
    if (slot < 0 || slot >= static_cast<int>(key.size())) return;
    if (engine::Image* image = key[static_cast<size_t>(slot)].Get()) image->SetSprite(sprite);
}

void KeyManager::ShowKey() {
    for (int i = 0; i < static_cast<int>(key.size()); ++i) SetSlot(i, noHaveKey);
    const int held = SaveManager::KelInstance()->keyNum();
    for (int i = 0; i < held; ++i) SetSlot(i, haveKey);
}

void KeyManager::KeyAdd() {
    // With one key held before the add, the count reads 1 and names the second slot.
    const int slot = SaveManager::KelInstance()->keyNum();
    SetSlot(slot, haveKey);
    // Checked again because key is indexed directly below.
    if (slot < 0 || slot >= static_cast<int>(key.size())) return;
    if (engine::Image* image = key[static_cast<size_t>(slot)].Get()) {
        engine::Tweens::PunchScale(image->transform(), engine::Vector3(kPunch, kPunch, kPunch),
                                   kPunchSeconds, 1, 0.5f);
    }
}

void KeyManager::KeyConsume() {
    const int held = SaveManager::KelInstance()->keyNum();
    if (held == 0) return;
    // With three keys held before the use, index 2, the last full slot, is emptied.
    SetSlot(held - 1, noHaveKey);
}
