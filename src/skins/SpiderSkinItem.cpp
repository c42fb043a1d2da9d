// SpiderSkinItem: one slot of the heroine shop's grid; see SpiderSkinItem.h.
#include "skins/SpiderSkinItem.h"

#include "managers/GameManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/scene/TypeRegistry.h"
#include "skins/SkinDataManager.h"
#include "skins/SpiderSkinItemManager.h"

// Ties one slot of the heroine grid to one skin record. Init stores the record and the manager and
// lets the base class's ShowRecord draw them, which calls back into DropOff and ShowGetLevel here.
// A tap goes through UseButtonEvent to the skin data or to the manager's preview. DropOff, Use and
// GetSkin change the record and the slot's look together, so the two stay in step.
SILK_COMPONENT(SpiderSkinItem);

void SpiderSkinItem::Describe(engine::TypeBuilder<SpiderSkinItem>& t) {
    using ObjectRef = engine::Ref<engine::SceneObject>;
    // Fields inherited from SkinItemSlot name their type explicitly: a pointer to such a member
    // belongs to the base class and converts to this one only when the type is not left to
    // deduction.
    t.Field("spiderSkinItemManager", &SpiderSkinItem::spiderSkinItemManager)
        .Field<engine::Ref<engine::Image>>("skinShow", &SpiderSkinItem::skinShow)
        .Field("skinHide", &SpiderSkinItem::skinHide)
        .Field<ObjectRef>("useing", &SpiderSkinItem::useing)
        .Field<ObjectRef>("preview", &SpiderSkinItem::preview)
        .Field<engine::Ref<engine::Button>>("useButton", &SpiderSkinItem::useButton)
        .Field<ObjectRef>("hintLevel", &SpiderSkinItem::hintLevel)
        .Field<ObjectRef>("hintVideo", &SpiderSkinItem::hintVideo)
        .Field<float>("iconScale", &SpiderSkinItem::iconScale);
}

void SpiderSkinItem::Init(std::shared_ptr<SpiderSkin> skin, SpiderSkinItemManager* manager) {
    spiderSkin = std::move(skin);
    spiderSkinItemManager = engine::Ref<SpiderSkinItemManager>(manager);
    // With no record the slot keeps its old look, and taps do nothing.
    if (!spiderSkin) return;
    // Must be set before ShowRecord, whose ShowGetLevel counts the skins ahead by this name.
    skinName = spiderSkin->spiderSkinName;
    // The cover's picture is drawn at its own size, unlike the web shop's.
    if (engine::Image* cover = skinHide.Get()) cover->SetNativeSize();
    ShowRecord(SaveManager::KelInstance()->GetSpiderSkinSprite(engine::EnumName(skinName)),
               skinHide.Get(), spiderSkin->isGet, spiderSkin->type == SkinType::Special,
               spiderSkin->getHalf);
}

void SpiderSkinItem::ShowGetLevel() {
    if (!spiderSkin) return;
    ShowLevelHint(spiderSkin->getMethod == GetMethod::SignIn, [this] {
        const int level = SaveKeys::Level.Read();
        const int ahead = SkinDataManager::KelInstance()->GainHowManySpiderSkinsNotHave(skinName);
        const int progress = SaveKeys::nowGatherSpiderSkinProgress.Read();
        // Ten levels for each skin ahead, less one for every full 10 of progress, as the division
        // drops the rest. Level 12, one skin ahead and progress 35 give 12 + 10 - 3 - 1 = 18.
        return level + 10 * ahead - progress / 10 - 1;
    });
}

void SpiderSkinItem::UseButtonEvent() {
    SpiderSkinItemManager* manager = spiderSkinItemManager.Get();
    // Taps are ignored while the random walk runs, so neither the worn skin nor the preview
    // changes under it.
    if (!spiderSkin || !manager || manager->isRolling()) return;
    if (spiderSkin->isGet) {
        SkinDataManager::KelInstance()->UseSpiderSkin(skinName);
        // The grid is set up again after the change, so the slots show the new worn skin. A
        // preview leaves the records alone.
        manager->Init(false);
    } else {
        manager->PreviewSkin(skinName);
    }
    GameManager::KelInstance()->ButtonTrigger(true);
}

void SpiderSkinItem::DropOff() {
    if (spiderSkin) spiderSkin->isUsing = false;
    ShowWorn(false);
}

// Marks this slot alone; taking the mark off the skin worn before is the caller's part.
void SpiderSkinItem::Use() {
    if (spiderSkin) spiderSkin->isUsing = true;
    ShowWorn(true);
}

// Only the cover and the owned flag change; hints stay as they are until the next Init draws the
// slot again.
void SpiderSkinItem::GetSkin() {
    if (engine::Image* cover = skinHide.Get()) cover->gameObject().SetActive(false);
    if (spiderSkin) spiderSkin->isGet = true;
}
