// NetSkinItemManager: the web shop's grid; see NetSkinItemManager.h.
#include "skins/NetSkinItemManager.h"

#include <string>

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "skins/NetSkinItem.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinGrid.h"
#include "ui/UIManager.h"

// Fills the web shop's slots from the skin records and handles wearing, previewing and the video
// unlock. A change of ownership or wear ends in Init(false), which drops the preview, rebinds the
// slots and hides the video button, so no slot is patched by hand. A preview touches only the slot
// marks, the strand and the button, not the saved skin.
SILK_COMPONENT(NetSkinItemManager);

namespace {

constexpr float kPopSeconds = 0.2f;

}  // namespace

void NetSkinItemManager::Describe(engine::TypeBuilder<NetSkinItemManager>& t) {
    t.Field("skinItemsList", &NetSkinItemManager::skinItemsList)
        .Field("videoBugButton", &NetSkinItemManager::videoBugButton);
}

void NetSkinItemManager::Awake() {
    // The callback is appended to a shared list, so a second subscription would refill the grid
    // twice for each notice.
    if (subscribed_) return;
    subscribed_ = true;
    VeltraSolution::Instance()->OnRewardAvailability.push_back(CallBack<>(*this, [this] {
        UIPanel* shop = UIManager::FindPanel("NetShopPanel");
        // A closed shop needs no refill: LShow fills the grid at each opening, and a refill can
        // send a skin change to listeners.
        if (shop && shop->isShowIng) Init(false);
    }));
}

void NetSkinItemManager::Start() {
    if (engine::Button* b = videoBugButton.Get()) {
        b->onClick.AddListener(*this, [this] { VideoBugButtonEvent(); });
    }
}

void NetSkinItemManager::Update() {
    engine::Button* video = videoBugButton.Get();
    // This only switches the button on. It goes off again in InitBuyButton, when no rewarded ad is
    // ready.
    if (video && !video->interactable() && VideoManager::KelInstance()->isHaveRewardedAds) {
        video->SetInteractable(true);
    }
}

void NetSkinItemManager::Init(bool isShowAni) {
    skingrid::ClearPreviews(skinItemsList);
    InitShop(SkinDataManager::KelInstance()->netSkinList);
    if (isShowAni) skingrid::GrowShownSlots(skinItemsList, "NetSkinItemGrow");
    InitBuyButton();
    if (engine::Button* video = videoBugButton.Get()) video->gameObject().SetActive(false);
}

void NetSkinItemManager::InitShop(const std::vector<std::shared_ptr<NetSkin>>& list) {
    for (size_t i = 0; i < skinItemsList.size(); ++i) {
        NetSkinItem* item = skinItemsList[i].Get();
        if (!item) continue;
        const bool used = i < list.size();
        // With 9 skins and 12 slots, slots 9 to 11 are switched off; they keep their old record,
        // so searches must check that a slot is active.
        item->gameObject().SetActive(used);
        if (!used) continue;
        item->Init(list[i], this);
        // Wearing again on each fill also sends ChangeNetSKin, which takes a previewed skin off
        // the strand.
        if (list[i] && list[i]->isUsing) UseSkin(list[i]->netSkinName);
    }
    if (list.size() > skinItemsList.size()) {
        engine::Log::Warning("Shop", "NetSkinItemManager has " +
                                         std::to_string(skinItemsList.size()) + " slots for " +
                                         std::to_string(list.size()) +
                                         " web skins; the rest stay off the grid");
    }
}

void NetSkinItemManager::InitBuyButton() {
    engine::Button* video = videoBugButton.Get();
    if (!video) return;
    LanguageManager* texts = LanguageManager::KelInstance();
    engine::Transform* caption = video->transform().Find("Text");
    if (auto* text = caption ? caption->gameObject().GetComponent<engine::Text>() : nullptr) {
        text->SetText(texts->GetString(texts->unlock));
    }
    video->gameObject().SetActive(false);
    if (auto* rect = video->gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0, kButtonRowY});
    }
    video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
}

void NetSkinItemManager::UseSkin(NetSkinName name) {
    skingrid::WearOnly(skinItemsList, name);
    EventManager::Broadcast<NetSkinName>(EventID::ChangeNetSKin, name);
    // Listeners should take the skin from the event, as the saved name is written only after the
    // broadcast.
    SaveManager::KelInstance()->netSkinName = name;
}

void NetSkinItemManager::PreviewSkin(NetSkinName name) {
    engine::Button* video = videoBugButton.Get();
    // Hidden first, so that the early return below and a skin without getHalf both leave no button
    // on screen.
    if (video) video->gameObject().SetActive(false);
    skingrid::ClearPreviews(skinItemsList);
    NetSkinItem* item = skingrid::ShownSlotOf(skinItemsList, name);
    if (!item) return;
    item->SetPreviewed(true);
    EventManager::Broadcast<NetSkinName>(EventID::ChangeNetSKin, name);
    if (item->netSkin && item->netSkin->getHalf && video) {
        video->gameObject().SetActive(true);
        video->transform().SetLocalScale(engine::Vector3::zero());
        // OutBack overshoots full size a little before it settles at 1.
        engine::Tweens::Scale(video->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
}

void NetSkinItemManager::GetSkin(NetSkinName name) {
    SkinDataManager::KelInstance()->GetNetSkin(name);
    Init(false);
}

void NetSkinItemManager::VideoBugButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    VideoManager::KelInstance()->PlayRewardedAds(
        "Shop_Web", CallBack<>(*this, [this] {
            // Only a previewed skin passed over is unlocked; a video without one grants nothing.
            for (const auto& ref : skinItemsList) {
                NetSkinItem* item = ref.Get();
                if (item && item->gameObject().activeSelf() && item->isPreviewed() &&
                    item->netSkin && item->netSkin->getHalf && !item->netSkin->isGet) {
                    // GetSkin refills the very slots this loop walks and clears the previews, so
                    // the search ends here and one video unlocks one skin at most.
                    GetSkin(item->skinName);
                    return;
                }
            }
        }));
}
