// NetSkinItem: one slot of the web shop's grid: the web skin's icon, a locked cover while the
// skin is not owned, the worn and preview markers and, on a locked special-type skin, when it
// comes ("关卡" and the level, "Daily Reward" for a sign-in skin) or the video hint for a skin
// passed over. A tap wears an owned skin and previews any other.
//
// Depends on: NetSkinItemManager, SkinDataManager, SaveManager (icons, the worn web skin),
// SaveKeys (level), LanguageManager, GameManager.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "skins/NetSkinName.h"
#include "skins/SkinRecords.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class NetSkinItemManager;

class NetSkinItem : public engine::Component {
public:
    /// Scale of the icon over its natural size (the slot's content fits it to the slot).
    float iconScale = 0.5f;

    /// Slot background (content only).
    engine::Ref<engine::Image> skinBG;
    engine::Ref<NetSkinItemManager> netSkinItemManager;
    std::shared_ptr<NetSkin> netSkin;
    engine::Ref<engine::Image> skinShow;
    engine::Ref<engine::Image> skinShowBG;
    engine::Ref<engine::SceneObject> useing;
    engine::Ref<engine::SceneObject> preview;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::SceneObject> hintLevel;
    engine::Ref<engine::SceneObject> hintVideo;
    NetSkinName skinName = NetSkinName::Normal_normal;

    static void Describe(engine::TypeBuilder<NetSkinItem>& t);

    void Start() override;

    void Init(std::shared_ptr<NetSkin> skin, NetSkinItemManager* manager);
    /// The level at which the skin comes: the first level 10·k + 3 above this one, then ten
    /// levels for each web skin ahead of it.
    void ShowGetLevel();
    void UseButtonEvent();
    void DropOff();
    void Use();
    void GetSkin();

    bool isPreviewed() const;
    void SetPreviewed(bool previewed);
    bool isWorn() const;

private:
    bool bound_ = false;
};
