// SkinItemSlot: what every shop grid's slot shows the same way; see SkinItemSlot.h.
#include "skins/SkinItemSlot.h"

#include <string>

#include "persistence/LanguageManager.h"
#include "platform/math/Vector3.h"
#include "platform/ui/text/Text.h"

namespace {

// Turns a skin's record into what one slot shows. ShowRecord resets the worn marker and both
// hints, sets the icon and the cover, and for a locked special skin turns on one hint, calling the
// derived slot's DropOff and ShowGetLevel on the way. The marker objects hold the state
// themselves: isWorn and isPreviewed read their active flag, so a slot without the marker answers
// false.
bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->activeSelf();
}

}  // namespace

void SkinItemSlot::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void SkinItemSlot::Start() {
    if (bound_) return;
    // The flag is set only once a button was found, so a second listener is never added and one
    // tap stays one event.
    if (engine::Button* button = useButton.Get()) {
        button->onClick.AddListener(*this, [this] { UseButtonEvent(); });
        bound_ = true;
    }
}

void SkinItemSlot::ShowRecord(std::shared_ptr<const engine::Sprite> icon, engine::Image* cover,
                              bool owned, bool special, bool passedOver) {
    SetShown(useing, false);
    if (engine::Image* image = skinShow.Get()) {
        image->SetSprite(std::move(icon));
        image->SetNativeSize();
        image->transform().SetLocalScale(engine::Vector3(iconScale, iconScale, 1));
    }
    SetShown(hintLevel, false);
    SetShown(hintVideo, false);
    engine::SceneObject* coverObject = cover ? &cover->gameObject() : nullptr;
    // An owned skin returns before DropOff, so its record keeps isUsing; the worn marker went off
    // above and needs ShowWorn to come back.
    if (owned) {
        if (coverObject) coverObject->SetActive(false);
        return;
    }
    if (coverObject) coverObject->SetActive(true);
    DropOff();
    if (!special) return;
    if (passedOver) {
        SetShown(hintVideo, true);
    } else {
        ShowGetLevel();
    }
}

void SkinItemSlot::ShowLevelHint(bool signIn, const std::function<int()>& comesAt) {
    engine::SceneObject* hint = hintLevel.Get();
    if (!hint) return;
    hint->SetActive(true);
    auto* text = hint->GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    if (signIn) {
        LanguageManager* texts = LanguageManager::KelInstance();
        text->SetText(texts->GetString(texts->DailyReward));
        text->SetFontSize(16);
        return;
    }
    // comesAt runs only here, so a sign-in skin never has its level worked out.
    text->SetText("关卡" + std::to_string(comesAt()));
    text->SetFontSize(18);
}

void SkinItemSlot::ShowWorn(bool worn) {
    SetShown(useing, worn);
}

bool SkinItemSlot::isPreviewed() const {
    return Shown(preview);
}

void SkinItemSlot::SetPreviewed(bool previewed) {
    SetShown(preview, previewed);
}

bool SkinItemSlot::isWorn() const {
    return Shown(useing);
}
