// SignInPanel: the daily sign-in screen; see SignInPanel.h.
#include "economy/SignInPanel.h"

#include "ads/VideoManager.h"
#include "economy/SignInItemBehaviour.h"
#include "economy/SignInManager.h"
#include "economy/VideoButtonHop.h"
#include "managers/CallBack.h"
#include "managers/GameManager.h"
#include "persistence/LanguageManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "ui/CoinPannel.h"

// Shows the week's calendar and turns a tap or a paid video into a claim. LShow refreshes
// SignInManager, fills the day items and opens the claim buttons; Claim has the manager save the
// day before the item plays its reward, and the reward's end hides the screen. showGeneration_
// counts the showings, so a callback of a video, a reward or the closing tween that outlives its
// showing does nothing. The entry and exit tweens share kTweenId, which lets either one cut the
// other short.
SILK_COMPONENT(SignInPanel);

using engine::Vector3;

namespace {

constexpr const char* kTag = "SignInPanel";

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

CoinPannel* CoinCounter() {
    return dynamic_cast<CoinPannel*>(UIManager::FindPanel("CoinPannel"));
}

}  // namespace

// The button getters return these refs without a lookup of their own, unlike the LazyChild ones,
// so all four are filled before BindButtonEvent runs. A button that is not found gets no listener.
void SignInPanelComponents::Awake() {
    UIPanel::Awake();
    bgBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("BG"));
    escBtn_ = engine::Ref<engine::Button>(FindChildComponent<engine::Button>("SignInBG/Esc"));
    videoButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("SignInBG/VideoButton"));
    normalButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("SignInBG/NormalButton"));
    BindButtonEvent();
}

void SignInPanel::Describe(engine::TypeBuilder<SignInPanel>& t) {
    t.Field("signInBGImgScale", &SignInPanel::signInBGImgScale)
        .Field("videoButtonPos", &SignInPanel::videoButtonPos);
}

void SignInPanel::BindButtonEvent() {
    if (engine::Button* b = BGBtn()) b->onClick.AddListener(*this, [this] { OnBGBtnClick(); });
    if (engine::Button* b = EscBtn()) b->onClick.AddListener(*this, [this] { OnEscBtnClick(); });
    if (engine::Button* b = NormalButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnNormalButtonBtnClick(); });
    }
    if (engine::Button* b = VideoButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnVideoButtonBtnClick(); });
    }
}

void SignInPanel::LShow() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* title = SignInText()) title->SetText(texts->GetString(texts->dailyRewards));
    awardMultiple = 1;
    // A closing callback left over from an earlier LHide now holds an older number and does
    // nothing.
    ++showGeneration_;
    hiding_ = false;
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(kTweenId);

    // A short, wide screen shows the card smaller.
    signInBGImgScale =
        GameManager::KelInstance()->adaptiveType == 1 ? Vector3::one() * 0.7f : Vector3::one();
    if (engine::Image* card = SignInBGImg()) {
        card->transform().SetLocalScale(Vector3::zero());
        engine::Tweens::Scale(card->transform(), signInBGImgScale, kGrowSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetId(kTweenId);
    }
    UIPanel::LShow();
    if (engine::Image* bg = BGImg()) {
        bg->SetColor(engine::Color(0, 0, 0, 0));
        engine::UITweens::Fade(*bg, kBackdropAlpha, kFadeInSeconds).SetId(kTweenId);
    }
    // The coins of a claim fly into the counter: it is drawn over the screen while it is up.
    if (CoinPannel* counter = CoinCounter()) counter->ShowInFront(true);

    // The date may have changed since the start screen asked.
    SignInManager::KelInstance()->Init();
    InitItem();
    VideoButtonTweenAni();
    SetCloseable(true);
}

// The base hide waits until the card has shrunk, so the panel stays up for the 0.4 seconds of the
// exit.
void SignInPanel::LHide() {
    const int generation = showGeneration_;
    hiding_ = true;
    SetCloseable(false);
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(kTweenId);
    VideoButtonHop::Stop();
    auto close = [this, generation] {
        // Shown again while the card was shrinking: the new showing keeps its panel and its
        // counter.
        if (generation != showGeneration_ || isShowIng) return;
        hiding_ = false;
        if (CoinPannel* counter = CoinCounter()) counter->ShowInFront(false);
        UIPanel::LHide();
    };
    if (engine::Image* bg = BGImg()) {
        engine::UITweens::Fade(*bg, 0.0f, kHideSeconds).SetId(kTweenId);
    }
    engine::Image* card = SignInBGImg();
    // Without a card no tween would run the callback, so it is called directly.
    if (!card) {
        close();
        return;
    }
    engine::Tweens::Scale(card->transform(), 0.0f, kHideSeconds)
        .SetEase(engine::Ease::InBack)
        .SetId(kTweenId)
        .OnComplete(close);
}

void SignInPanel::SetCloseable(bool closeable) {
    if (engine::Button* b = EscBtn()) b->SetInteractable(closeable);
    if (engine::Button* b = BGBtn()) b->SetInteractable(closeable);
}

// Children without a SignInItemBehaviour are skipped; a day's number follows from the place in
// this list, not from the child index.
std::vector<SignInItemBehaviour*> SignInPanel::Items() {
    std::vector<SignInItemBehaviour*> items;
    engine::RectTransform* holder = SignInAwardRect();
    if (!holder) return items;
    for (engine::Transform* child : holder->transform().children()) {
        if (auto* item = child->gameObject().GetComponent<SignInItemBehaviour>()) {
            items.push_back(item);
        }
    }
    return items;
}

// Both claim buttons open first and close again at the end if no item turned out claimable. With
// "012" saved and a claim due, days 1 and 2 are HaveReceive, 3 is WillReceive and 4 to 7 are
// NoReceive; once claimed, "0123" makes day 3 HaveReceive and leaves none to claim.
void SignInPanel::InitItem() {
    SignInManager* calendar = SignInManager::KelInstance();
    // The saved week, or a new one drawn now (a new week starts with none).
    aWeekAward = calendar->GetAwardData();
    todaySignInItem = engine::Ref<SignInItemBehaviour>();
    OpenSignInButton();

    const bool claimable = calendar->IsNewDay();
    const int today = calendar->TodayDay();
    const std::string& claimed = calendar->SignInNum;
    auto isClaimed = [&claimed](int day) {
        // The search starts behind the leading "0"; with nothing claimed it starts at the end of
        // the text and finds nothing.
        return claimed.find(static_cast<char>('0' + day), 1) != std::string::npos;
    };
    const std::vector<SignInItemBehaviour*> items = Items();
    if (items.size() != SignInManager::kDaysInWeek) {
        engine::Log::Warning(
            kTag, "the screen holds " + std::to_string(items.size()) + " day items, not 7");
    }
    // Stops at the shorter list, so a wrong number of items reads nothing out of range.
    for (std::size_t i = 0; i < items.size() && i < aWeekAward.size(); ++i) {
        const int day = static_cast<int>(i) + 1;
        SignInItemState state = SignInItemState::NoReceive;
        if (day < today) {
            state = isClaimed(day) ? SignInItemState::HaveReceive : SignInItemState::Lost;
        } else if (day == today) {
            state = isClaimed(day) || !claimable ? SignInItemState::HaveReceive
                                                 : SignInItemState::WillReceive;
        }
        items[i]->Init(aWeekAward[i], day, state);
        if (state == SignInItemState::WillReceive) SetPanelData(*items[i]);
    }
    if (!todaySignInItem.Get()) CloseSignInButton();
}

void SignInPanel::SetPanelData(SignInItemBehaviour& item) {
    todaySignInItem = engine::Ref<SignInItemBehaviour>(&item);
    LanguageManager* texts = LanguageManager::KelInstance();
    const bool skinDay = item._award != Award::Coin;
    if (engine::Text* t = ClaimText()) {
        t->SetText(texts->GetString(skinDay ? texts->threeSignInSkin : texts->threeSignInCoin));
    }
    SetShown(ExtraImg(), !skinDay);
    if (engine::Text* t = NormalButtonText()) {
        t->SetText(skinDay ? texts->GetString(texts->signInSKin)
                           : std::to_string(item.Coins()) + texts->GetString(texts->signInCoin));
    }
}

void SignInPanel::OpenSignInButton() {
    if (engine::Button* video = VideoButtonBtn()) {
        SetShown(video, true);
        // Without a video ready the button is shown but takes no taps; Update opens it later.
        video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
    }
    if (engine::Button* plain = NormalButtonBtn()) {
        SetShown(plain, true);
        plain->SetInteractable(true);
    }
}

void SignInPanel::CloseSignInButton() {
    // Hiding alone would not do: Update takes an interactable plain button as the sign that a
    // claim is open and would light the video button again.
    if (engine::Button* b = VideoButtonBtn()) b->SetInteractable(false);
    if (engine::Button* b = NormalButtonBtn()) b->SetInteractable(false);
    VideoButtonHop::Stop();
    SetShown(VideoButtonBtn(), false);
    SetShown(NormalButtonBtn(), false);
}

void SignInPanel::VideoButtonTweenAni() {
    if (engine::Button* video = VideoButtonBtn()) VideoButtonHop::Start(*video, videoButtonPos);
}

void SignInPanel::Update() {
    if (!isShowIng) return;
    engine::Button* video = VideoButtonBtn();
    engine::Button* plain = NormalButtonBtn();
    if (!video || !plain) return;
    // Once the video button is on, this condition fails, so the hop starts once rather than at
    // every frame.
    if (plain->interactable() && !video->interactable() &&
        VideoManager::KelInstance()->isHaveRewardedAds) {
        video->SetInteractable(true);
        VideoButtonTweenAni();
    }
}

bool SignInPanel::TodayIsSkinDay() {
    SignInItemBehaviour* item = todaySignInItem.Get();
    return item && item->_award != Award::Coin;
}

// The buttons close before anything is saved, so a second tap cannot claim again. If the manager
// refuses, nothing is paid and the buttons stay closed.
void SignInPanel::Claim(int multiple) {
    SignInItemBehaviour* item = todaySignInItem.Get();
    CloseSignInButton();
    if (!item) return;
    awardMultiple = multiple;
    // Saved first: the reward shows only for a claim on disk.
    if (!SignInManager::KelInstance()->SignIn()) return;
    // Emptied so that a video paying out later finds nothing to claim.
    todaySignInItem = engine::Ref<SignInItemBehaviour>();
    const int generation = showGeneration_;
    item->SignIn(multiple, [this, generation] {
        // The reward may end after the screen was closed or shown anew; a newer showing must stay
        // up.
        if (generation == showGeneration_ && isShowIng) Hide();
    });
}

void SignInPanel::OnNormalButtonBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    Claim(1);
}

// The claim waits for the payment, and todaySignInItem is empty by then if a plain claim went
// through meanwhile. The placement is chosen before playing, by whether today holds a skin or
// coins.
void SignInPanel::OnVideoButtonBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    const int generation = showGeneration_;
    VideoManager::KelInstance()->PlayRewardedAds(
        TodayIsSkinDay() ? kSkinPlacement : kPlacement, CallBack<>(*this, [this, generation] {
            // Paid once, for the showing that asked: a late payment claims nothing.
            if (generation != showGeneration_ || !isShowIng || !todaySignInItem.Get()) return;
            Claim(3);
        }));
}

void SignInPanel::OnEscBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    // Off at once, before Hide, so a second tap cannot start another close.
    SetCloseable(false);
    Hide();
}

void SignInPanel::OnBGBtnClick() {
    OnEscBtnClick();
}
