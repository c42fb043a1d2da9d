// VibratorBtnUI: the vibration toggle; see VibratorBtnUI.h.
#include "ui/VibratorBtnUI.h"

#include "managers/CallBack.h"
#include "persistence/VibratorManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

// Connects a button to the vibration setting. Awake fills in missing references and adds the click
// handler, and Start subscribes UpdateInfo to VibratorManager. A click goes to the manager without
// touching the pictures, which are set in UpdateInfo.
SILK_COMPONENT(VibratorBtnUI);

void VibratorBtnUI::Describe(engine::TypeBuilder<VibratorBtnUI>& t) {
    t.Field("btn", &VibratorBtnUI::btn)
        .Field("btnImg", &VibratorBtnUI::btnImg)
        .Field("btnImg2", &VibratorBtnUI::btnImg2)
        .Field("vibratorOnSprite", &VibratorBtnUI::vibratorOnSprite)
        .Field("vibratorOffSprite", &VibratorBtnUI::vibratorOffSprite)
        .Field("vibratorOnSprite2", &VibratorBtnUI::vibratorOnSprite2)
        .Field("vibratorOffSprite2", &VibratorBtnUI::vibratorOffSprite2);
}

bool VibratorBtnUI::IsiPadOriPod() {
    return IsiPadOriPod(engine::SystemInfo::DeviceModel());
}

bool VibratorBtnUI::IsiPadOriPod(std::string_view model) {
    // Case matters: "iPad13,4" and "iPod9,1" match, "iPhone14,5" does not.
    return model.find("Pad") != std::string_view::npos ||
           model.find("Pod") != std::string_view::npos;
}

void VibratorBtnUI::Awake() {
    if (IsiPadOriPod()) {
        gameObject().SetActive(false);
        // Leaving here keeps firstload false, so Start would not subscribe even if the object were
        // activated later.
        return;
    }
    if (!btn) btn = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    // btnImg2 gets no such fallback; UpdateInfo skips it when it is empty.
    if (!btnImg) btnImg = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    if (engine::Button* button = btn.Get())
        button->onClick.AddListener(*this, [this] { OnClick(); });
    firstload = true;
}

void VibratorBtnUI::Start() {
    if (!firstload) return;
    // Cleared before binding, so a further Start call does not subscribe twice.
    firstload = false;
    VibratorManager::BindEvent(CallBack<bool>(this, &VibratorBtnUI::UpdateInfo));
}

void VibratorBtnUI::OnClick() {
    VibratorManager::Switch();
    // Comes after Switch so that the pulse is subject to the new setting, not the old one.
    VibratorManager::Trigger(1);
}

void VibratorBtnUI::UpdateInfo(bool on) {
    engine::Image* button = btnImg.Get();
    engine::Image* icon = btnImg2.Get();
    if (button) button->SetSprite(nullptr);
    if (icon) icon->SetSprite(nullptr);
    if (button) button->SetSprite(on ? vibratorOnSprite : vibratorOffSprite);
    if (icon) icon->SetSprite(on ? vibratorOnSprite2 : vibratorOffSprite2);
}
