// SpiderSkinItem: one slot of the heroine shop's grid, a SkinItemSlot showing a heroine skin. A
// tap wears an owned skin and previews any other, but not while the grid rolls a random unlock.
//
// Depends on: SpiderSkinItemManager, SkinDataManager (records, GainHowManySpiderSkinsNotHave),
// SaveManager (icons), SaveKeys (level, skin progress), GameManager.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "skins/SkinItemSlot.h"
#include "skins/SkinRecords.h"
#include "skins/SpiderSkinName.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SpiderSkinItemManager;

class SpiderSkinItem : public SkinItemSlot {
public:
    SpiderSkinItem() : SkinItemSlot(0.2f) {}

    engine::Ref<SpiderSkinItemManager> spiderSkinItemManager;
    /// The catalogue record shown (shared with the catalogue).
    std::shared_ptr<SpiderSkin> spiderSkin;
    engine::Ref<engine::Image> skinHide;
    SpiderSkinName skinName = SpiderSkinName::Normal_normal;

    static void Describe(engine::TypeBuilder<SpiderSkinItem>& t);

    /// Shows `skin` for `manager`.
    void Init(std::shared_ptr<SpiderSkin> skin, SpiderSkinItemManager* manager);
    /// The level at which a locked skin comes: ten won levels fill the skin bar, and the skins
    /// ahead of this one come first.
    void ShowGetLevel() override;
    void UseButtonEvent() override;
    void DropOff() override;
    /// Worn: the record and the marker.
    void Use();
    /// Owned: the cover goes, the record is marked.
    void GetSkin();
};
