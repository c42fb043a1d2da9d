// SpiderSkinItem: one slot of the heroine shop's grid. It shows a skin's icon, a locked cover
// while the skin is not owned, the worn and preview markers, and, on a locked special skin,
// when it comes: "关卡" and the level (or "Daily Reward" for a sign-in skin), or the video hint
// for a skin passed over. A tap wears an owned skin and previews any other.
//
// Depends on: SpiderSkinItemManager, SkinDataManager (records, GainHowManySpiderSkinsNotHave),
// SaveManager (icons), SaveKeys (level, skin progress), LanguageManager, GameManager.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "skins/SkinRecords.h"
#include "skins/SpiderSkinName.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SpiderSkinItemManager;

class SpiderSkinItem : public engine::Component {
public:
    /// Scale of the icon over its natural size (the slot's content fits it to the slot).
    float iconScale = 0.2f;

    engine::Ref<SpiderSkinItemManager> spiderSkinItemManager;
    /// The catalogue record shown (shared with the catalogue).
    std::shared_ptr<SpiderSkin> spiderSkin;
    engine::Ref<engine::Image> skinShow;
    engine::Ref<engine::Image> skinHide;
    engine::Ref<engine::SceneObject> useing;
    engine::Ref<engine::SceneObject> preview;
    engine::Ref<engine::Button> useButton;
    /// Has a Text child ("Text"): the level at which the skin will be earned.
    engine::Ref<engine::SceneObject> hintLevel;
    engine::Ref<engine::SceneObject> hintVideo;
    SpiderSkinName skinName = SpiderSkinName::Normal_normal;

    static void Describe(engine::TypeBuilder<SpiderSkinItem>& t);

    void Start() override;

    /// Shows `skin` for `manager`.
    void Init(std::shared_ptr<SpiderSkin> skin, SpiderSkinItemManager* manager);
    /// The hint of a locked skin earned later: its level, or "Daily Reward".
    void ShowGetLevel();
    /// Wears an owned skin, previews any other.
    void UseButtonEvent();
    /// Not worn: the record and the marker.
    void DropOff();
    /// Worn: the record and the marker.
    void Use();
    /// Owned: the cover goes, the record is marked.
    void GetSkin();

    bool isPreviewed() const;
    void SetPreviewed(bool previewed);
    bool isWorn() const;

private:
    bool bound_ = false;
};
