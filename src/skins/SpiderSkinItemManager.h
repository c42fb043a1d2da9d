// SpiderSkinItemManager: the heroine shop's grid and its buttons. Two tabs (normal and special
// skins) fill the same slots; the buy button takes 2000 coins for the previewed normal skin, the
// video button unlocks a random normal skin (a frame walks over the locked slots and stops on
// the one won) or, in the special tab, the previewed skin passed over.
//
// A preview broadcasts EventID::ChangeSkin (the shop's model and the heroine show it); wearing
// broadcasts it too and records the skin as worn. Coins are taken and the skin saved owned before
// the grid shows it.
//
// Child of "Shop" (content): the slots, the tab buttons, CoinBuyButton (child "HintText" the
// caption) and VideoBuyButton (child "Text" the caption). `buyBox` is the random walk's
// highlight; its first child is the frame that walks.
//
// Depends on: SpiderSkinItem, SkinDataManager, GameManager (coins), VideoManager, VeltraSolution
// (reward availability), LanguageManager, EventManager, tweens.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "skins/SkinRecords.h"
#include "skins/SpiderSkinName.h"

namespace engine {
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

class SpiderSkinItem;

class SpiderSkinItemManager : public engine::Component {
public:
    /// What the buy button asks.
    static constexpr int kSkinPrice = 2000;
    /// Anchored y of the chosen tab and of the other.
    static constexpr float kTabUpY = 104;
    static constexpr float kTabDownY = 78;
    /// Where the video button stands in the normal tab (beside the buy button) and alone.
    static constexpr float kVideoBesideX = 165;
    static constexpr float kButtonRowY = -444.0001f;

    std::vector<engine::Ref<SpiderSkinItem>> skinItemsList;
    engine::Ref<engine::Button> normalSkinShopButton;
    engine::Ref<engine::Button> specialSkinShopButton;
    std::shared_ptr<const engine::Sprite> shopButtonOnSprite;
    std::shared_ptr<const engine::Sprite> shopButtonOffSprite;
    SkinType shopType = SkinType::Normal;
    engine::Ref<engine::Button> coinBugButton;
    engine::Ref<engine::Button> videoBugButton;
    engine::Ref<engine::SceneObject> buyBox;

    static void Describe(engine::TypeBuilder<SpiderSkinItemManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    /// A walk cut short (the shop hidden meanwhile) still grants the skin its video paid for.
    void OnDisable() override;

    /// Fills the grid for the tab shown; with `isShowAni` the slots grow in again and the buy
    /// buttons start hidden. Clears every preview.
    void Init(bool isShowAni);
    /// Slot i shows list[i]; the worn skin is marked.
    void InitShop(const std::vector<std::shared_ptr<SpiderSkin>>& list);
    /// The buy buttons for the tab shown.
    void InitBuyButton();
    /// Marks `name` worn on the grid, on the model and in the save.
    void UseSkin(SpiderSkinName name);
    /// Shows `name` on the model and marks its slot.
    void PreviewSkin(SpiderSkinName name);
    /// Owns and wears `name`, then refreshes the grid.
    void GetSkin(SpiderSkinName name);
    /// Switches to `type`'s tab (nothing when it is shown).
    void ShowTab(SkinType type);

    void CoinBuyButtonEvent();
    void VideoBugButtonEvent();
    /// A random locked skin of the tab, won after the frame's walk.
    void RandomGetOneSkin();

    /// The random walk is running (the grid takes no taps meanwhile).
    bool isRolling() const { return rolling_; }

private:
    engine::Routine RandomWalk(std::vector<SpiderSkinItem*> items, SpiderSkinName chosen);
    /// The skin whose slot shows the preview marker, if any.
    SpiderSkinItem* PreviewedItem() const;
    void StyleTab(engine::Button* tab, bool chosen);
    void OnRewardAvailability();

    bool rolling_ = false;
    SpiderSkinName rollChosen_ = SpiderSkinName::Normal_normal;
    bool subscribed_ = false;
};
