// NetSkinItem: one slot of the web shop's grid, a SkinItemSlot showing a web skin. A tap wears
// an owned skin and previews any other.
//
// Depends on: NetSkinItemManager, SkinDataManager, SaveManager (icons, the worn web skin),
// SaveKeys (level), GameManager.
#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "skins/NetSkinName.h"
#include "skins/SkinItemSlot.h"
#include "skins/SkinRecords.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class NetSkinItemManager;

class NetSkinItem : public SkinItemSlot {
public:
    NetSkinItem() : SkinItemSlot(0.5f) {}

    /// Slot background (content only).
    engine::Ref<engine::Image> skinBG;
    engine::Ref<NetSkinItemManager> netSkinItemManager;
    std::shared_ptr<NetSkin> netSkin;
    engine::Ref<engine::Image> skinShowBG;
    NetSkinName skinName = NetSkinName::Normal_normal;

    static void Describe(engine::TypeBuilder<NetSkinItem>& t);

    void Init(std::shared_ptr<NetSkin> skin, NetSkinItemManager* manager);
    /// The level at which the skin comes: the first level 10·k + 3 above this one, then ten
    /// levels for each web skin ahead of it.
    void ShowGetLevel() override;
    void UseButtonEvent() override;
    void DropOff() override;
    void Use();
    void GetSkin();
};
