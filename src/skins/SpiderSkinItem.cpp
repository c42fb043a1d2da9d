// SpiderSkinItem: one slot of the heroine shop's grid; see SpiderSkinItem.h.
#include "skins/SpiderSkinItem.h"

#include <string>

#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/text/Text.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinItemManager.h"

SILK_COMPONENT(SpiderSkinItem);

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->activeSelf();
}

}  // namespace

void SpiderSkinItem::Describe(engine::TypeBuilder<SpiderSkinItem>& t) {
    t.Field("spiderSkinItemManager", &SpiderSkinItem::spiderSkinItemManager)
        .Field("skinShow", &SpiderSkinItem::skinShow)
        .Field("skinHide", &SpiderSkinItem::skinHide)
        .Field("useing", &SpiderSkinItem::useing)
        .Field("preview", &SpiderSkinItem::preview)
        .Field("useButton", &SpiderSkinItem::useButton)
        .Field("hintLevel", &SpiderSkinItem::hintLevel)
        .Field("hintVideo", &SpiderSkinItem::hintVideo)
        .Field("iconScale", &SpiderSkinItem::iconScale);
}

void SpiderSkinItem::Start() {
    if (bound_) return;
    if (engine::Button* button = useButton.Get()) {
        button->onClick.AddListener(*this, [this] { UseButtonEvent(); });
        bound_ = true;
    }
}

void SpiderSkinItem::Init(std::shared_ptr<SpiderSkin> skin, SpiderSkinItemManager* manager) {
    spiderSkin = std::move(skin);
    spiderSkinItemManager = engine::Ref<SpiderSkinItemManager>(manager);
    if (!spiderSkin) return;
    skinName = spiderSkin->spiderSkinName;
    SetShown(useing, false);
    if (engine::Image* icon = skinShow.Get()) {
        icon->SetSprite(
            SaveManager::KelInstance()->GetSpiderSkinSprite(engine::EnumName(skinName)));
        icon->SetNativeSize();
        icon->transform().SetLocalScale(engine::Vector3(iconScale, iconScale, 1));
    }
    if (engine::Image* cover = skinHide.Get()) cover->SetNativeSize();
    SetShown(hintLevel, false);
    SetShown(hintVideo, false);
    engine::SceneObject* cover = skinHide.Get() ? &skinHide.Get()->gameObject() : nullptr;
    if (spiderSkin->isGet) {
        if (cover) cover->SetActive(false);
        return;
    }
    if (cover) cover->SetActive(true);
    DropOff();
    if (spiderSkin->type == SkinType::Special) {
        if (spiderSkin->getHalf) {
            SetShown(hintVideo, true);
        } else {
            ShowGetLevel();
        }
    }
}

void SpiderSkinItem::ShowGetLevel() {
    engine::SceneObject* hint = hintLevel.Get();
    if (!hint || !spiderSkin) return;
    hint->SetActive(true);
    auto* text = hint->GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    if (spiderSkin->getMethod == GetMethod::SignIn) {
        LanguageManager* texts = LanguageManager::KelInstance();
        text->SetText(texts->GetString(texts->DailyReward));
        text->SetFontSize(16);
        return;
    }
    // Ten won levels fill the skin bar; the skins ahead of this one come first.
    const int level = SaveKeys::Level.Read();
    const int ahead = SkinDataManager::KelInstance()->GainHowManySpiderSkinsNotHave(skinName);
    const int progress = SaveKeys::nowGatherSpiderSkinProgress.Read();
    text->SetText("关卡" + std::to_string(level + 10 * ahead - progress / 10 - 1));
    text->SetFontSize(18);
}

void SpiderSkinItem::UseButtonEvent() {
    SpiderSkinItemManager* manager = spiderSkinItemManager.Get();
    if (!spiderSkin || !manager || manager->isRolling()) return;
    if (spiderSkin->isGet) {
        SkinDataManager::KelInstance()->UseSpiderSkin(skinName);
        manager->Init(false);
    } else {
        manager->PreviewSkin(skinName);
    }
    GameManager::KelInstance()->ButtonTrigger(true);
}

void SpiderSkinItem::DropOff() {
    if (spiderSkin) spiderSkin->isUsing = false;
    SetShown(useing, false);
}

void SpiderSkinItem::Use() {
    if (spiderSkin) spiderSkin->isUsing = true;
    SetShown(useing, true);
}

void SpiderSkinItem::GetSkin() {
    if (engine::Image* cover = skinHide.Get()) cover->gameObject().SetActive(false);
    if (spiderSkin) spiderSkin->isGet = true;
}

bool SpiderSkinItem::isPreviewed() const {
    return Shown(preview);
}

void SpiderSkinItem::SetPreviewed(bool previewed) {
    SetShown(preview, previewed);
}

bool SpiderSkinItem::isWorn() const {
    return Shown(useing);
}
