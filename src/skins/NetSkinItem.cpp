// NetSkinItem: one slot of the web shop's grid; see NetSkinItem.h.
#include "skins/NetSkinItem.h"

#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/scene/TypeRegistry.h"
#include "skins/NetSkinItemManager.h"
#include "skins/SkinDataManager.h"

// Shows one web skin record in a slot and turns a tap into wearing or previewing. The record is
// shared with SkinDataManager's list, so the flags set here change that list too, while the
// visible result of a tap comes from NetSkinItemManager, which refills the grid or moves the
// preview.
SILK_COMPONENT(NetSkinItem);

void NetSkinItem::Describe(engine::TypeBuilder<NetSkinItem>& t) {
    using ImageRef = engine::Ref<engine::Image>;
    using ObjectRef = engine::Ref<engine::SceneObject>;
    t.Field("skinBG", &NetSkinItem::skinBG)
        .Field("netSkinItemManager", &NetSkinItem::netSkinItemManager)
        .Field<ImageRef>("skinShow", &NetSkinItem::skinShow)
        .Field("skinShowBG", &NetSkinItem::skinShowBG)
        .Field<ObjectRef>("useing", &NetSkinItem::useing)
        .Field<ObjectRef>("preview", &NetSkinItem::preview)
        .Field<engine::Ref<engine::Button>>("useButton", &NetSkinItem::useButton)
        .Field<ObjectRef>("hintLevel", &NetSkinItem::hintLevel)
        .Field<ObjectRef>("hintVideo", &NetSkinItem::hintVideo)
        .Field<float>("iconScale", &NetSkinItem::iconScale);
}

void NetSkinItem::Init(std::shared_ptr<NetSkin> skin, NetSkinItemManager* manager) {
    netSkin = std::move(skin);
    netSkinItemManager = engine::Ref<NetSkinItemManager>(manager);
    // A null record leaves skinName and the picture from the last Init, so the other methods test
    // netSkin themselves.
    if (!netSkin) return;
    skinName = netSkin->netSkinName;
    ShowRecord(SaveManager::KelInstance()->GetNetSkinSprite(engine::EnumName(skinName)),
               skinShowBG.Get(), netSkin->isGet, netSkin->type == SkinType::Special,
               netSkin->getHalf);
}

void NetSkinItem::ShowGetLevel() {
    if (!netSkin) return;
    ShowLevelHint(netSkin->getMethod == GetMethod::SignIn, [this] {
        const int level = SaveKeys::Level.Read();
        // The next level above this one that ends in 3 (13, 23, ...; 3 below level 3); the
        // remainder keeps the dividend's sign, as C++'s % does.
        int next = level + 1;
        while ((next - 3) % 10 != 0) ++next;
        const int ahead = SkinDataManager::KelInstance()->GainHowManyNetSkinsNotHave(skinName);
        // Example: at level 7 the search stops at 13, and with a count of 2 the result is 20 + 13
        // - 11 = 22. A level that already ends in 3 moves on by ten.
        return 10 * ahead + next - 11;
    });
}

void NetSkinItem::UseButtonEvent() {
    NetSkinItemManager* manager = netSkinItemManager.Get();
    if (!netSkin || !manager) return;
    if (netSkin->isGet) {
        SkinDataManager::KelInstance()->UseNetSkin(skinName);
        // Refilling the grid is what puts the skin on: InitShop calls UseSkin for the record whose
        // isUsing is set.
        manager->Init(false);
    } else {
        manager->PreviewSkin(skinName);
    }
    GameManager::KelInstance()->ButtonTrigger(true);
}

void NetSkinItem::DropOff() {
    if (netSkin) netSkin->isUsing = false;
    ShowWorn(false);
}

void NetSkinItem::Use() {
    if (netSkin) netSkin->isUsing = true;
    ShowWorn(true);
}

// Takes the cover off and marks the record owned, but does not wear the skin.
void NetSkinItem::GetSkin() {
    if (engine::Image* cover = skinShowBG.Get()) cover->gameObject().SetActive(false);
    if (netSkin) netSkin->isGet = true;
}
