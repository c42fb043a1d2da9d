// SoundBtnUI: the master sound toggle; see SoundBtnUI.h.
#include "ui/SoundBtnUI.h"

#include "managers/CallBack.h"
#include "persistence/AudioManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// Turns clicks into switches of the master sound and mirrors that switch in a picture. A click
// does not touch the picture: AudioManager reports the change through the callback bound in Start,
// and UpdateInfo swaps the sprite.
SILK_COMPONENT(SoundBtnUI);

void SoundBtnUI::Describe(engine::TypeBuilder<SoundBtnUI>& t) {
    t.Field("btn", &SoundBtnUI::btn)
        .Field("btnImg", &SoundBtnUI::btnImg)
        .Field("soundOnSprite", &SoundBtnUI::soundOnSprite)
        .Field("soundOffSprite", &SoundBtnUI::soundOffSprite);
}

void SoundBtnUI::Awake() {
    // An authored reference wins; the object's own component is just the fallback.
    if (!btn) btn = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (!btnImg) btnImg = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (engine::Button* button = btn.Get())
        button->onClick.AddListener(*this, [this] { OnClick(); });
    firstload = true;
}

void SoundBtnUI::Start() {
    // Awake arms this flag and the first Start clears it, so the callback is not bound twice.
    if (!firstload) return;
    firstload = false;
    AudioManager::BindEvent(CallBack<bool>(this, &SoundBtnUI::UpdateInfo));
}

void SoundBtnUI::OnClick() {
    // Switching comes first, so the click sound is judged by the new state.
    AudioManager::Switch();
    AudioManager::PlaySFX(0);
}

void SoundBtnUI::UpdateInfo(bool on) {
    if (engine::Image* image = btnImg.Get()) image->SetSprite(on ? soundOnSprite : soundOffSprite);
}
