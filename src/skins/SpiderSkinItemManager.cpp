// SpiderSkinItemManager: the heroine shop's grid and buy buttons; see SpiderSkinItemManager.h.
#include "skins/SpiderSkinItemManager.h"

#include <string>

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "helpers/KelRandom.h"
#include "managers/CallBack.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Vector3.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/text/Text.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinGrid.h"
#include "skins/SpiderSkinItem.h"
#include "ui/UIManager.h"

SILK_COMPONENT(SpiderSkinItemManager);

namespace {

constexpr float kPopSeconds = 0.2f;
constexpr float kTabSeconds = 0.1f;

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

void SetCaption(engine::Button* button, const char* child, const std::string& text) {
    if (!button) return;
    engine::Transform* t = button->transform().Find(child);
    if (auto* caption = t ? t->gameObject().GetComponent<engine::Text>() : nullptr) {
        caption->SetText(text);
    }
}

void Pop(engine::Button* button) {
    if (!button) return;
    button->transform().SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(button->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
}

bool ShopShown() {
    UIPanel* shop = UIManager::FindPanel("SpiderShopPanel");
    return shop && shop->isShowIng;
}

}  // namespace

void SpiderSkinItemManager::Describe(engine::TypeBuilder<SpiderSkinItemManager>& t) {
    t.Field("skinItemsList", &SpiderSkinItemManager::skinItemsList)
        .Field("normalSkinShopButton", &SpiderSkinItemManager::normalSkinShopButton)
        .Field("specialSkinShopButton", &SpiderSkinItemManager::specialSkinShopButton)
        .Field("shopButtonOnSprite", &SpiderSkinItemManager::shopButtonOnSprite)
        .Field("shopButtonOffSprite", &SpiderSkinItemManager::shopButtonOffSprite)
        .Field("coinBugButton", &SpiderSkinItemManager::coinBugButton)
        .Field("videoBugButton", &SpiderSkinItemManager::videoBugButton)
        .Field("buyBox", &SpiderSkinItemManager::buyBox);
}

void SpiderSkinItemManager::Awake() {
    if (subscribed_) return;
    subscribed_ = true;
    VeltraSolution::Instance()->OnRewardAvailability.push_back(
        CallBack<>(*this, [this] { OnRewardAvailability(); }));
}

void SpiderSkinItemManager::OnRewardAvailability() {
    if (ShopShown() && !rolling_) Init(false);
}

void SpiderSkinItemManager::Start() {
    LanguageManager* texts = LanguageManager::KelInstance();
    SetCaption(coinBugButton.Get(), "HintText", texts->GetString(texts->buyFor));
    if (engine::Button* b = normalSkinShopButton.Get()) {
        b->onClick.AddListener(*this, [this] { ShowTab(SkinType::Normal); });
    }
    if (engine::Button* b = specialSkinShopButton.Get()) {
        b->onClick.AddListener(*this, [this] { ShowTab(SkinType::Special); });
    }
    if (engine::Button* b = coinBugButton.Get()) {
        b->onClick.AddListener(*this, [this] { CoinBuyButtonEvent(); });
    }
    if (engine::Button* b = videoBugButton.Get()) {
        b->onClick.AddListener(*this, [this] { VideoBugButtonEvent(); });
    }
}

void SpiderSkinItemManager::Update() {
    engine::Button* video = videoBugButton.Get();
    if (!video || rolling_ || !VideoManager::KelInstance()->isHaveRewardedAds) return;
    if (video->interactable()) return;
    if (shopType == SkinType::Normal) {
        if (!SkinDataManager::KelInstance()->IsAllNormalSpiderSKinHave()) {
            video->SetInteractable(true);
        }
    } else if (video->gameObject().activeSelf()) {
        video->SetInteractable(true);
    }
}

void SpiderSkinItemManager::OnDisable() {
    if (!rolling_) return;
    rolling_ = false;
    if (engine::SceneObject* box = buyBox.Get()) box->SetActive(false);
    SkinDataManager::KelInstance()->GetSpiderSkin(rollChosen_);
}

void SpiderSkinItemManager::Init(bool isShowAni) {
    SkinDataManager* skins = SkinDataManager::KelInstance();
    InitShop(shopType == SkinType::Normal ? skins->spiderNormalSkinList
                                          : skins->spiderSpecialSkinList);
    if (isShowAni) {
        skingrid::GrowShownSlots(skinItemsList, "SpiderSkinItemGrow");
        for (engine::Button* b : {coinBugButton.Get(), videoBugButton.Get()}) {
            if (!b) continue;
            b->gameObject().SetActive(false);
            b->transform().SetLocalScale(engine::Vector3::zero());
        }
    }
    InitBuyButton();
    skingrid::ClearPreviews(skinItemsList);
}

void SpiderSkinItemManager::InitShop(const std::vector<std::shared_ptr<SpiderSkin>>& list) {
    for (size_t i = 0; i < skinItemsList.size(); ++i) {
        SpiderSkinItem* item = skinItemsList[i].Get();
        if (!item) continue;
        const bool used = i < list.size();
        item->gameObject().SetActive(used);
        if (used) item->Init(list[i], this);
    }
    if (list.size() > skinItemsList.size()) {
        engine::Log::Warning("Shop", "SpiderSkinItemManager has " +
                                         std::to_string(skinItemsList.size()) + " slots for " +
                                         std::to_string(list.size()) +
                                         " skins; the rest stay "
                                         "off the grid");
    }
    for (const auto& skin : SkinDataManager::KelInstance()->spiderSkinList) {
        if (skin && skin->isUsing) UseSkin(skin->spiderSkinName);
    }
}

void SpiderSkinItemManager::UseSkin(SpiderSkinName name) {
    skingrid::WearOnly(skinItemsList, name);
    InitBuyButton();
    EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin, name);
    SaveManager::KelInstance()->spiderSkinName = name;
}

void SpiderSkinItemManager::InitBuyButton() {
    LanguageManager* texts = LanguageManager::KelInstance();
    engine::Button* coin = coinBugButton.Get();
    engine::Button* video = videoBugButton.Get();
    if (shopType == SkinType::Special) {
        if (coin) coin->gameObject().SetActive(false);
        if (video) {
            video->gameObject().SetActive(false);
            if (auto* rect = RectOf(video)) rect->SetAnchoredPosition({0, kButtonRowY});
            SetCaption(video, "Text", texts->GetString(texts->unlock));
        }
        return;
    }
    if (coin) {
        coin->gameObject().SetActive(true);
        coin->SetInteractable(false);
        engine::Tweens::Scale(coin->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    }
    if (video) {
        video->gameObject().SetActive(true);
        if (auto* rect = RectOf(video)) rect->SetAnchoredPosition({kVideoBesideX, kButtonRowY});
        SetCaption(video, "Text", texts->GetString(texts->RandomUnlock));
        engine::Tweens::Scale(video->transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
        video->SetInteractable(!SkinDataManager::KelInstance()->IsAllNormalSpiderSKinHave() &&
                               VideoManager::KelInstance()->isHaveRewardedAds);
    }
}

void SpiderSkinItemManager::ShowTab(SkinType type) {
    if (type == shopType || rolling_) return;
    GameManager::KelInstance()->ButtonTrigger(true);
    shopType = type;
    const bool normal = type == SkinType::Normal;
    StyleTab(normalSkinShopButton.Get(), normal);
    StyleTab(specialSkinShopButton.Get(), !normal);
    for (engine::Button* b : {coinBugButton.Get(), videoBugButton.Get()}) {
        if (b) b->gameObject().SetActive(normal);
    }
    SkinDataManager::KelInstance()->UpdateSpiderlList();
    Init(true);
}

void SpiderSkinItemManager::StyleTab(engine::Button* tab, bool chosen) {
    if (!tab) return;
    if (auto* rect = RectOf(tab)) {
        engine::UITweens::AnchorPosY(*rect, chosen ? kTabUpY : kTabDownY, kTabSeconds);
    }
    if (!chosen) tab->transform().SetAsFirstSibling();
    engine::Transform& t = tab->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i)->gameObject();
        if (child.name().find("Arrows") != std::string::npos) {
            child.SetActive(chosen);
        } else if (auto* caption = child.GetComponent<engine::Text>()) {
            if (auto* rect = child.GetComponent<engine::RectTransform>()) {
                engine::UITweens::AnchorPosX(*rect, chosen ? 15.0f : 0.0f, kTabSeconds);
            }
            (void)caption;
        }
    }
    if (auto* picture = tab->gameObject().GetComponent<engine::Image>()) {
        const auto& sprite = chosen ? shopButtonOnSprite : shopButtonOffSprite;
        if (sprite) picture->SetSprite(sprite);
    }
}

void SpiderSkinItemManager::PreviewSkin(SpiderSkinName name) {
    if (rolling_) return;
    engine::Button* video = videoBugButton.Get();
    if (shopType == SkinType::Special) {
        if (video) video->gameObject().SetActive(false);
    } else if (engine::Button* coin = coinBugButton.Get()) {
        coin->SetInteractable(GameManager::KelInstance()->coinNum() >= kSkinPrice);
    }
    skingrid::ClearPreviews(skinItemsList);
    SpiderSkinItem* item = skingrid::ShownSlotOf(skinItemsList, name);
    if (!item) return;
    item->SetPreviewed(true);
    EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin, name);
    if (item->spiderSkin && item->spiderSkin->getHalf && video) {
        video->gameObject().SetActive(true);
        Pop(video);
    }
}

SpiderSkinItem* SpiderSkinItemManager::PreviewedItem() const {
    for (const auto& ref : skinItemsList) {
        SpiderSkinItem* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->isPreviewed()) return item;
    }
    return nullptr;
}

void SpiderSkinItemManager::CoinBuyButtonEvent() {
    GameManager* game = GameManager::KelInstance();
    if (rolling_ || game->coinNum() < kSkinPrice) return;
    SpiderSkinItem* item = PreviewedItem();
    // Without a previewed skin there is nothing to pay for (the button is off then anyway).
    if (!item || !item->spiderSkin || item->spiderSkin->isGet) return;
    game->ButtonTrigger(true);
    InitBuyButton();
    // Paid and saved before the grid shows the new skin.
    game->SetCoinNum(game->coinNum() - kSkinPrice);
    GetSkin(item->skinName);
}

void SpiderSkinItemManager::GetSkin(SpiderSkinName name) {
    SkinDataManager::KelInstance()->GetSpiderSkin(name);
    Init(false);
}

void SpiderSkinItemManager::VideoBugButtonEvent() {
    if (rolling_) return;
    GameManager::KelInstance()->ButtonTrigger(true);
    const bool special = shopType == SkinType::Special;
    VideoManager::KelInstance()->PlayRewardedAds(
        special ? "Shop_Special_Skin" : "Shop_Random", CallBack<>(*this, [this, special] {
            if (!special) {
                RandomGetOneSkin();
                return;
            }
            for (const auto& ref : skinItemsList) {
                SpiderSkinItem* item = ref.Get();
                if (item && item->gameObject().activeSelf() && item->isPreviewed() &&
                    item->spiderSkin && item->spiderSkin->getHalf && !item->spiderSkin->isGet) {
                    GetSkin(item->skinName);
                    return;
                }
            }
        }));
}

void SpiderSkinItemManager::RandomGetOneSkin() {
    std::vector<SpiderSkinItem*> locked;
    for (const auto& ref : skinItemsList) {
        SpiderSkinItem* item = ref.Get();
        if (item && item->gameObject().activeSelf() && item->spiderSkin &&
            !item->spiderSkin->isGet) {
            locked.push_back(item);
        }
    }
    if (locked.empty()) return;
    const SpiderSkinName chosen =
        locked[static_cast<size_t>(KelRandom::Range(0, static_cast<int>(locked.size())))]->skinName;
    StartRoutine(RandomWalk(std::move(locked), chosen));
}

engine::Routine SpiderSkinItemManager::RandomWalk(std::vector<SpiderSkinItem*> items,
                                                  SpiderSkinName chosen) {
    rolling_ = true;
    rollChosen_ = chosen;
    engine::SceneObject* box = buyBox.Get();
    engine::Transform* frame =
        box && box->transform().childCount() > 0 ? box->transform().GetChild(0) : nullptr;
    auto* framePicture = frame ? frame->gameObject().GetComponent<engine::Image>() : nullptr;
    if (box) box->SetActive(true);
    if (framePicture) framePicture->SetColor(engine::Color::white());
    GameManager* game = GameManager::KelInstance();
    auto placeOn = [&](SpiderSkinItem* item) {
        if (!frame) return;
        engine::SceneObject* marker = item->useing.Get();
        frame->SetPosition(marker ? marker->transform().position() : item->transform().position());
    };
    // The slots live as long as the grid (they are shown and hidden, never destroyed).
    for (SpiderSkinItem* item : items) {
        placeOn(item);
        co_await engine::WaitForSeconds(0.1f);
        game->ButtonTrigger(true);
    }
    for (SpiderSkinItem* item : items) {
        game->ButtonTrigger(true);
        placeOn(item);
        co_await engine::WaitForSeconds(0.2f);
        if (item->skinName != chosen) continue;
        if (framePicture) {
            engine::UITweens::Fade(*framePicture, 0.0f, 0.1f).SetLoops(4, engine::LoopType::Yoyo);
            co_await engine::WaitForSeconds(0.4f);
        }
        break;
    }
    if (box) box->SetActive(false);
    rolling_ = false;
    GetSkin(chosen);
}
