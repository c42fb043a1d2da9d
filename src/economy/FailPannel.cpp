// FailPannel: the screen of a lost level; see FailPannel.h.
#include "economy/FailPannel.h"

#include "ads/VideoManager.h"
#include "economy/VideoButtonHop.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "platform/foundation/Log.h"
#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"

// Runs the lost-level screen as a chain of timed steps: LShow resets the parts and fades the
// backdrop, the end of the fade calls GrowIn, the end of that growth calls OpenButtons, and a
// delay there brings in the retry button. Each step carries the generation number taken in LShow
// and stops if a newer show has begun or the panel is hidden. Update runs beside the chain and
// reads the retry button's interactable flag to tell whether the buttons are open.
SILK_COMPONENT(FailPannel);

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kTag = "FailPannel";
// The tears run down this far below the eyes, and take this long, fading as they go.
constexpr float kTearsDrop = 36.0f;
constexpr float kTearsSeconds = 1.1f;

void SetScale(engine::Component* c, float s) {
    if (c) c->transform().SetLocalScale(Vector3(s, s, s));
}

}  // namespace

void FailPannelComponents::Awake() {
    UIPanel::Awake();
    videoButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("VideoButton"));
    tryAgainButtonBtn_ =
        engine::Ref<engine::Button>(FindChildComponent<engine::Button>("TryAgainButton"));
    // Has to follow the two lookups: the override in FailPannel reads these refs and attaches no
    // listener to an empty one.
    BindButtonEvent();
}

void FailPannel::Describe(engine::TypeBuilder<FailPannel>& t) {
    t.Field("logoEndScale", &FailPannel::logoEndScale)
        .Field("videoButtonPos", &FailPannel::videoButtonPos);
}

void FailPannel::BindButtonEvent() {
    if (engine::Button* b = VideoButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnSkipButtonEvent(); });
    }
    if (engine::Button* b = TryAgainButtonBtn()) {
        b->onClick.AddListener(*this, [this] { OnTryAgainButtonEvent(); });
    }
}

void FailPannel::LShow() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = SkipText()) t->SetText(texts->GetString(texts->SKIP));
    if (engine::Text* t = TryAgainButtonText()) t->SetText(texts->GetString(texts->TryAgain));
    if (engine::Text* t = FailTextText()) t->SetText(texts->GetString(texts->FAILED));

    LevelManager::KelInstance()->LevelFailed();

    UIPanel::LShow();
    // Comes before the placing below, which reads videoButtonPos, and before GrowIn reads
    // logoEndScale: for class 1 Adaptive changes both, to (0, -155) and 0.7.
    Adaptive(GameManager::KelInstance()->adaptiveType);

    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(kTweenId);
    // Callbacks of an earlier show hold a smaller number and drop out. Kill covers the tweens with
    // this id, but the 2 s delay in OpenButtons has no id: if show 1 is left after 1 s and show 2
    // begins, that delay still holds 1, finds 2 and does nothing.
    const int generation = ++showGeneration_;
    engine::Button* video = VideoButtonBtn();
    engine::Button* tryAgain = TryAgainButtonBtn();
    // The rest place of this screen shape, so a wide screen's button grows in where it hops.
    if (video) {
        video->SetInteractable(false);
        if (auto* rect = video->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(videoButtonPos);
        }
    }
    if (tryAgain) tryAgain->SetInteractable(false);
    SetScale(LogoImg(), 0);
    SetScale(video, 0);
    SetScale(tryAgain, 0);
    StartTears();

    engine::Image* bg = BGImg();
    if (!bg) {
        GrowIn(generation);
        return;
    }
    // The backdrop keeps its authored tint; only its alpha runs from clear.
    engine::Color tint = bg->color();
    // The fade starts from the current alpha, so a second show would otherwise begin at the 0.95
    // left by the first.
    tint.a = 0;
    bg->SetColor(tint);
    engine::UITweens::Fade(*bg, kBackdropAlpha, kFadeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetId(kTweenId)
        .OnComplete([this, generation] { GrowIn(generation); });
}

// Logo and video button grow together, but the chain hangs on the video button's tween; without
// that button the next step runs at once, while the logo is still growing.
void FailPannel::GrowIn(int generation) {
    if (generation != showGeneration_ || !isShowIng) return;
    if (engine::Image* logo = LogoImg()) {
        engine::Tweens::Scale(logo->transform(), logoEndScale, kGrowSeconds).SetId(kTweenId);
    }
    engine::Button* video = VideoButtonBtn();
    if (!video) {
        OpenButtons(generation);
        return;
    }
    engine::Tweens::Scale(video->transform(), 1.0f, kGrowSeconds)
        .SetId(kTweenId)
        .OnComplete([this, generation] { OpenButtons(generation); });
}

// With every child present, the buttons open 0.4 s after the show (0.2 fade, 0.2 growth), the
// retry button starts growing at 2.4 s and isInGaming goes off at 2.5 s.
void FailPannel::OpenButtons(int generation) {
    if (generation != showGeneration_ || !isShowIng) return;
    if (engine::Button* video = VideoButtonBtn()) {
        video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
    }
    // Turned on while still at scale 0: from here on Update may light the video button, without
    // waiting for the retry button to appear.
    if (engine::Button* tryAgain = TryAgainButtonBtn()) tryAgain->SetInteractable(true);
    VideoButtonTweenAni();
    DelayExtend::NewDelay(this, kTryAgainDelaySeconds, [this, generation] {
        if (generation != showGeneration_ || !isShowIng) return;
        // Checks again since the growth takes another 0.1 s, and a screen already left must not
        // turn isInGaming off. It is called directly when there is no retry button, so the flag is
        // still cleared.
        auto finish = [this, generation] {
            if (generation == showGeneration_ && isShowIng) {
                VideoManager::KelInstance()->isInGaming = false;
            }
        };
        engine::Button* tryAgain = TryAgainButtonBtn();
        if (!tryAgain) {
            finish();
            return;
        }
        engine::Tweens::Scale(tryAgain->transform(), 1.0f, kTryAgainGrowSeconds)
            .SetId(kTweenId)
            .OnComplete(finish);
    });
}

void FailPannel::StartTears() {
    engine::RectTransform* tears = ExtraFXRect();
    if (!tears) return;
    // The rest place is read once, before the first tween moves the rect. Read on a later show, it
    // could be a point part-way down, and the tears would start lower.
    if (!tearsRestKnown_) {
        tearsRest_ = tears->anchoredPosition();
        tearsRestKnown_ = true;
    }
    engine::TweenManager::Get().Kill(kTearsTweenId);
    tears->SetAnchoredPosition(tearsRest_);
    engine::UITweens::AnchorPosY(*tears, tearsRest_.y - kTearsDrop, kTearsSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetId(kTearsTweenId);
    if (auto* image = tears->gameObject().GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        // Each loop restarts from the alpha the tween began with, and a fade cut short can leave a
        // lower one, so it is set to full first.
        c.a = 1;
        image->SetColor(c);
        engine::UITweens::Fade(*image, 0.0f, kTearsSeconds)
            .SetEase(engine::Ease::InQuad)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetId(kTearsTweenId);
    }
}

void FailPannel::LHide() {
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(kTweenId);
    tweens.Kill(kTearsTweenId);
    UIPanel::LHide();
}

void FailPannel::Update() {
    if (!isShowIng) return;
    engine::Button* video = VideoButtonBtn();
    engine::Button* tryAgain = TryAgainButtonBtn();
    if (!video || !tryAgain) return;
    // Handles a video that arrives after OpenButtons. A lit button fails the test, so the hop is
    // not started again each frame; with the retry button off, during the entry or after
    // CloseButton, nothing is lit.
    if (VideoManager::KelInstance()->isHaveRewardedAds && !video->interactable() &&
        tryAgain->interactable()) {
        video->SetInteractable(true);
        VideoButtonTweenAni();
    }
}

void FailPannel::Adaptive(float type) {
    if (type != 1) return;
    engine::Log::Info(kTag, "宽屏适配");
    if (engine::RectTransform* r = EmojiTearyEyesRect()) r->SetAnchoredPosition({0, 79});
    if (engine::Image* logo = LogoImg()) {
        if (engine::RectTransform* r = logo->rectTransform()) r->SetAnchoredPosition({0, -194});
    }
    if (engine::Button* b = TryAgainButtonBtn()) {
        if (auto* r = b->gameObject().GetComponent<engine::RectTransform>()) {
            r->SetAnchoredPosition({0, -272});
        }
    }
    logoEndScale = Vector3(0.7f, 0.7f, 0.7f);
    videoButtonPos = Vector2(0, -155);
}

void FailPannel::VideoButtonTweenAni() {
    if (engine::Button* video = VideoButtonBtn()) VideoButtonHop::Start(*video, videoButtonPos);
}

void FailPannel::CloseButton() {
    if (engine::Button* b = VideoButtonBtn()) b->SetInteractable(false);
    if (engine::Button* b = TryAgainButtonBtn()) b->SetInteractable(false);
}

void FailPannel::OnSkipButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    VideoManager::KelInstance()->PlayRewardedAds(kPlacement, CallBack<>(*this, [this] {
                                                     // Paid once: a second payment of the same
                                                     // video (or one after a retry) skips nothing.
                                                     if (!isShowIng) return;
                                                     Hide();
                                                     LevelManager* levels =
                                                         LevelManager::KelInstance();
                                                     // Has to come before ShowLevelAndAds, which the
                                                     // retry path calls alone to get the same level
                                                     // again.
                                                     levels->LevelCompleted();
                                                     levels->ShowLevelAndAds();
                                                     VideoButtonHop::Stop();
                                                     CloseButton();
                                                 }));
}

void FailPannel::OnTryAgainButtonEvent() {
    GameManager::KelInstance()->ButtonTrigger(true);
    LevelManager::KelInstance()->ShowLevelAndAds();
    Hide();
    VideoButtonHop::Stop();
    CloseButton();
}
