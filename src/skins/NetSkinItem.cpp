// NetSkinItem: one slot of the web shop's grid; see NetSkinItem.h.
#include "skins/NetSkinItem.h"

#include <string>

#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/text/Text.h"
#include "skins/NetSkinItemManager.h"
#include "skins/SkinDataManager.h"

SILK_COMPONENT(NetSkinItem);

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->activeSelf();
}

}  // namespace

void NetSkinItem::Describe(engine::TypeBuilder<NetSkinItem>& t) {
    t.Field("skinBG", &NetSkinItem::skinBG)
        .Field("netSkinItemManager", &NetSkinItem::netSkinItemManager)
        .Field("skinShow", &NetSkinItem::skinShow)
        .Field("skinShowBG", &NetSkinItem::skinShowBG)
        .Field("useing", &NetSkinItem::useing)
        .Field("preview", &NetSkinItem::preview)
        .Field("useButton", &NetSkinItem::useButton)
        .Field("hintLevel", &NetSkinItem::hintLevel)
        .Field("hintVideo", &NetSkinItem::hintVideo)
        .Field("iconScale", &NetSkinItem::iconScale);
}

void NetSkinItem::Start() {
    if (bound_) return;
    if (engine::Button* button = useButton.Get()) {
        button->onClick.AddListener(*this, [this] { UseButtonEvent(); });
        bound_ = true;
    }
}

void NetSkinItem::Init(std::shared_ptr<NetSkin> skin, NetSkinItemManager* manager) {
    netSkin = std::move(skin);
    netSkinItemManager = engine::Ref<NetSkinItemManager>(manager);
    if (!netSkin) return;
    skinName = netSkin->netSkinName;
    SetShown(useing, false);
    if (engine::Image* icon = skinShow.Get()) {
        icon->SetSprite(SaveManager::KelInstance()->GetNetSkinSprite(engine::EnumName(skinName)));
        icon->SetNativeSize();
        icon->transform().SetLocalScale(engine::Vector3(iconScale, iconScale, 1));
    }
    SetShown(hintLevel, false);
    SetShown(hintVideo, false);
    engine::SceneObject* cover = skinShowBG.Get() ? &skinShowBG.Get()->gameObject() : nullptr;
    if (netSkin->isGet) {
        if (cover) cover->SetActive(false);
        return;
    }
    if (cover) cover->SetActive(true);
    DropOff();
    if (netSkin->type != SkinType::Special) return;
    if (netSkin->getHalf) {
        SetShown(hintVideo, true);
    } else {
        ShowGetLevel();
    }
}

void NetSkinItem::ShowGetLevel() {
    engine::SceneObject* hint = hintLevel.Get();
    if (!hint || !netSkin) return;
    hint->SetActive(true);
    auto* text = hint->GetComponentInChildren<engine::Text>(true);
    if (!text) return;
    if (netSkin->getMethod == GetMethod::SignIn) {
        LanguageManager* texts = LanguageManager::KelInstance();
        text->SetText(texts->GetString(texts->DailyReward));
        text->SetFontSize(16);
        return;
    }
    const int level = SaveKeys::Level.Read();
    // The next level above this one that ends in 3 (13, 23, ...; 3 below level 3); the remainder
    // keeps the dividend's sign, as C++'s % does.
    int next = level + 1;
    while ((next - 3) % 10 != 0) ++next;
    const int ahead = SkinDataManager::KelInstance()->GainHowManyNetSkinsNotHave(skinName);
    text->SetText("关卡" + std::to_string(10 * ahead + next - 11));
    text->SetFontSize(18);
}

void NetSkinItem::UseButtonEvent() {
    NetSkinItemManager* manager = netSkinItemManager.Get();
    if (!netSkin || !manager) return;
    if (netSkin->isGet) {
        SkinDataManager::KelInstance()->UseNetSkin(skinName);
        manager->Init(false);
    } else {
        manager->PreviewSkin(skinName);
    }
    GameManager::KelInstance()->ButtonTrigger(true);
}

void NetSkinItem::DropOff() {
    if (netSkin) netSkin->isUsing = false;
    SetShown(useing, false);
}

void NetSkinItem::Use() {
    if (netSkin) netSkin->isUsing = true;
    SetShown(useing, true);
}

void NetSkinItem::GetSkin() {
    if (engine::Image* cover = skinShowBG.Get()) cover->gameObject().SetActive(false);
    if (netSkin) netSkin->isGet = true;
}

bool NetSkinItem::isPreviewed() const {
    return Shown(preview);
}

void NetSkinItem::SetPreviewed(bool previewed) {
    SetShown(preview, previewed);
}

bool NetSkinItem::isWorn() const {
    return Shown(useing);
}
