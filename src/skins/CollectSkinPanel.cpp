// CollectSkinPanel: the skin collection screen; see CollectSkinPanel.h.
#include "skins/CollectSkinPanel.h"

#include <cmath>
#include <string>
#include <utility>

#include "ads/VideoManager.h"
#include "economy/VideoButtonHop.h"
#include "helpers/WidgetSteps.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/EventManager.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinProgressSteps.h"

using namespace widget;

// Runs one showing of the screen as a chain of steps. LShow resets the look and has
// UpdateSpiderSkinProgressBar save and animate the new progress; SetButton then picks the captions
// and ButtonShow brings the buttons in. A press either boosts the bar once more or closes the
// screen, and LHide stores the progress and moves on to the next level. LShow and LHide both raise
// showSerial_; the completion, delay and video callbacks compare it with the number they captured,
// so those left from an earlier showing do nothing.
SILK_COMPONENT(CollectSkinPanel);

namespace {

constexpr const char* kTag = "CollectSkinPanel";
constexpr float kRaysDegreesPerSecond = 30.0f;

}  // namespace

void CollectSkinPanel::Describe(engine::TypeBuilder<CollectSkinPanel>& t) {
    t.Field("VictoryPannelShowSpider3D", &CollectSkinPanel::VictoryPannelShowSpider3D)
        .Field("previewCamera", &CollectSkinPanel::previewCamera)
        .Field("previewScreen", &CollectSkinPanel::previewScreen)
        .Field("boostSprite", &CollectSkinPanel::boostSprite)
        .Field("getSkinSprite", &CollectSkinPanel::getSkinSprite);
}

void CollectSkinPanel::Awake() {
    CollectSkinPanelComponents::Awake();
    SetActive(SKinCompleteShowRect(), false);
    SetGatherSKin();
    LanguageManager* texts = LanguageManager::KelInstance();
    // Starting captions only: SetButton sets both again for the progress before the buttons grow
    // in.
    if (engine::Text* t = NextText()) t->SetText(texts->GetString(texts->skinIsEnough));
    if (engine::Text* t = GetItText()) t->SetText(texts->GetString(texts->GETSKIN));
}

void CollectSkinPanel::Start() {
    AdaptiveUI(GameManager::KelInstance()->adaptiveType);
    engine::Camera* camera = previewCamera.Get();
    engine::RawImage* image = previewScreen.Get();
    if (camera && image) {
        texture_ =
            std::make_shared<engine::RenderTexture>(kPreviewTextureSize, kPreviewTextureSize);
        camera->targetTexture = texture_;
        image->SetTexture(texture_->colorTexture());
    }
}

// Types other than 0 and 1 keep the authored layout.
void CollectSkinPanel::AdaptiveUI(float type) {
    if (type == 0) {
        SetAnchored(DownRect(), {0, 783});
        SetAnchored(UpRect(), {0, -778});
    } else if (type == 1) {
        SetScale(CenterRect(), 0.7f);
        SetAnchored(LogoImg(), {0, 422});
        SetScale(LogoImg(), 0.8f);
        SetAnchored(DownRect(), {0, 514});
        SetScale(DownRect(), 0.7f);
        SetAnchored(BGDownImg(), {0, -434});
        if (engine::Image* bg = BGDownImg()) bg->transform().SetLocalScale({1.425f, 1, 1});
    }
}

void CollectSkinPanel::Update() {
    // The rays turn half a degree per frame at 60 frames a second, a full turn in 12 s, and only
    // while they can be seen.
    if (engine::Image* rays = SpiderBGImg();
        rays && raysTurning_ && rays->gameObject().activeInHierarchy()) {
        rays->transform().Rotate(
            engine::Vector3{0, 0, kRaysDegreesPerSecond * engine::Time::deltaTime()});
    }
    // Asked every frame, since a video can become ready after ButtonShow has already set the
    // button's state.
    LightVideoOnceReady();
}

void CollectSkinPanel::SetGatherSKin() {
    // Without an icon for the skin the authored silhouette stays; the outline shows once there
    // is one.
    const bool any =
        skinprogress::GatherNext(nowGatherSpiderSkinProgress, nowGatherSKin, SpiderSliderImg(),
                                 SpiderSliderBGImg(), SpiderSliderBGOutLineImg(), true);
    SetActive(SpiderRect(), any);
}

bool CollectSkinPanel::IsStillToCollect(SpiderSkinName name) {
    // Normal_normal stands for "no skin left", so there is no record to look up.
    if (name == SpiderSkinName::Normal_normal) return false;
    // A skin won meanwhile elsewhere (a treasure box, the shop) is no longer collected.
    const auto record = SkinDataManager::KelInstance()->FindSpiderSkin(name);
    return record && !record->isGet && !record->getHalf;
}

bool CollectSkinPanel::IsOffering() const {
    // Compared with >= because the stored number can pass 100. With no skin left nothing is
    // offered, whatever the progress.
    return nowGatherSpiderSkinProgress >= 100 && nowGatherSKin != SpiderSkinName::Normal_normal;
}

void CollectSkinPanel::LShow() {
    // Raised first, so that each callback made below captures the new showing's number.
    ++showSerial_;
    shown_ = true;
    UIPanel::LShow();
    InitPanel();
    UpdateSpiderSkinProgressBar([this] { SetButton(); });
}

void CollectSkinPanel::InitPanel() {
    if (engine::Image* bg = BGImg()) {
        bg->SetColor(engine::Color{0, 0, 0, 0});
        engine::UITweens::Fade(*bg, 0.95f, 0.2f);
    }
    // An earlier showing left the logo at full size; from zero the tween below has something to
    // grow.
    SetScale(LogoImg(), 0);
    ResetButtons();
    if (engine::Image* logo = LogoImg()) engine::Tweens::Scale(logo->transform(), 1.0f, 0.2f);
}

void CollectSkinPanel::UpdateSpiderSkinProgressBar(std::function<void()> action) {
    engine::Image* picture = SpiderSliderImg();
    // A full picture belongs to a skin finished earlier, so the next one is chosen before the
    // points are added.
    if ((picture && picture->fillAmount() == 1.0f) || !IsStillToCollect(nowGatherSKin)) {
        SetGatherSKin();
    }
    // The victory screens move the progress too: the saved value is the one to grow.
    const int old = SaveKeys::nowGatherSpiderSkinProgress.Read();
    nowGatherSpiderSkinProgress = SaveKeys::nowGatherSpiderSkinProgress.Write(old + kStep);

    raysTurning_ = false;
    SetActive(SpiderBGImg(), false);
    const float start = Round2(old * 0.01f);
    // Saved progress 40 becomes 50 and the bar runs from 0.4 to 0.5. When the victory screen has
    // already brought it to 100, 110 is stored and the cap holds the bar at 1.
    const float end = Round2(std::min(nowGatherSpiderSkinProgress, 100) * 0.01f);
    if (picture) picture->SetFillAmount(start);
    if (engine::Text* t = PercentageText()) t->SetText(Percent(start));
    // Locked while the bar fills; ButtonShow unlocks it when a video is ready.
    if (engine::Button* video = VideoNextBtn()) video->SetInteractable(false);

    // Without a picture there is no fill whose end could run `action`, so that case also goes on
    // at once.
    if (VideoManager::KelInstance()->isUseNewVictoryPanel || !picture) {
        // The victory screen with the multiplier has filled the bar already.
        if (picture) picture->SetFillAmount(end);
        if (engine::Text* t = PercentageText()) t->SetText(Percent(end));
        Spider3DShow();
        if (action) action();
        return;
    }
    const std::uint32_t serial = showSerial_;
    skinprogress::FillWithPercent(
        *picture, end, 0.6f, kFillTweenId, [this] { return SpiderSliderImg(); },
        [this] { return PercentageText(); })
        .OnComplete([this, serial, action = std::move(action)] {
            // The screen was closed or shown again during the fill, so this showing's buttons must
            // not appear.
            if (serial != showSerial_) return;
            skinprogress::SnapPercent(PercentageText());
            if (action) action();
        });
}

void CollectSkinPanel::SetButton() {
    LanguageManager* texts = LanguageManager::KelInstance();
    const auto& face = IsOffering() ? getSkinSprite : boostSprite;
    if (engine::Image* img = VideoNextImg(); img && face) img->SetSprite(face);
    if (!IsOffering()) {
        if (engine::Text* t = NextText()) t->SetText(texts->GetString(texts->collectNoThanks));
        if (engine::Text* t = GetItText()) {
            t->SetText(texts->GetString(texts->collectBoost));
            t->SetFontSize(60);
        }
    } else {
        Spider3DShow();
        if (engine::Image* rays = SpiderBGImg()) {
            // Shrunk before being switched on, so the rays do not flash at full size.
            SetScale(rays, 0);
            rays->gameObject().SetActive(true);
            engine::Tweens::Scale(rays->transform(), 1.0f, 0.3f);
            raysTurning_ = true;
        }
        if (engine::Text* t = NextText()) t->SetText(texts->GetString(texts->skinIsEnough));
        if (engine::Text* t = GetItText()) {
            t->SetText(texts->GetString(texts->GETSKIN));
            t->SetFontSize(70);
        }
    }
    ButtonShow();
}

void CollectSkinPanel::ButtonShow() {
    engine::Button* video = VideoNextBtn();
    if (!video) return;
    // The last showing may have left the button at kVideoPaid.
    SetAnchored(video, kVideoRest);
    const std::uint32_t serial = showSerial_;
    // The buttons react to taps only once the video button has grown in, and the hop starts then
    // too, from the same rest place.
    engine::Tweens::Scale(video->transform(), 1.0f, 0.2f).OnComplete([this, serial] {
        if (serial != showSerial_ || !isShowIng) return;
        engine::Button* video = VideoNextBtn();
        engine::Button* next = NextBtn();
        if (video) video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
        if (next) next->SetInteractable(true);
        if (video) VideoButtonHop::Start(*video, kVideoRest);
        // The way on comes 2 s after the video button.
        DelayExtend::NewDelay(this, 2.0f, [this, serial] {
            if (serial != showSerial_) return;
            engine::Button* next = NextBtn();
            // A boost within the 2 s does not change showSerial_, so interactable is what tells
            // whether the button may still come in.
            if (next && next->interactable()) engine::Tweens::Scale(next->transform(), 1.0f, 0.1f);
        });
    });
}

void CollectSkinPanel::Spider3DShow() {
    if (nowGatherSKin == SpiderSkinName::Normal_normal) return;
    skinprogress::ShowCompletedFrame(SKinCompleteShowRect(), SpiderSliderImg(), SpiderSliderBGImg(),
                                     true);
    if (engine::SceneObject* model = VictoryPannelShowSpider3D.Get()) {
        model->SetActive(true);
        if (auto* dress = model->GetComponentInChildren<ShopShowSpider3D>(true)) {
            dress->SetNowSKin(nowGatherSKin);
        }
    }
}

// Undoes Spider3DShow and also the rays, which SetButton started.
void CollectSkinPanel::Spider3DHide() {
    if (engine::SceneObject* model = VictoryPannelShowSpider3D.Get()) model->SetActive(false);
    skinprogress::ShowCompletedFrame(SKinCompleteShowRect(), SpiderSliderImg(), SpiderSliderBGImg(),
                                     false);
    SetActive(SpiderBGImg(), false);
    raysTurning_ = false;
}

void CollectSkinPanel::OnVideoNextBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    // Read at the press and captured, so the reward matches the placement that was played even if
    // the progress differs by the time the video ends.
    const bool offering = IsOffering();
    const std::uint32_t serial = showSerial_;
    VideoManager::KelInstance()->PlayRewardedAds(
        offering ? kUnlockPlacement : kBoostPlacement, CallBack<>(*this, [this, offering, serial] {
            // The reward is given only while the showing that asked for it is still open.
            if (serial != showSerial_ || !isShowIng) return;
            FreezeButtons(kVideoPaid);
            if (offering) {
                GetOneSpiderSkin();
                Hide();
                return;
            }
            // Shrunk out of sight during the second fill; if it reaches 100, SetButton grows them
            // in again.
            for (engine::Button* b : {VideoNextBtn(), NextBtn()}) {
                if (b) engine::Tweens::Scale(b->transform(), 0.0f, 0.2f);
            }
            UpdateSpiderSkinProgressBar([this, serial] {
                if (serial != showSerial_ || !isShowIng) return;
                // A boost from 90 to 100 keeps the screen open with the skin on offer. One from 70
                // to 80 closes it half a second later, so a showing has at most one boost below
                // 100.
                if (nowGatherSpiderSkinProgress >= 100) {
                    SetButton();
                    return;
                }
                DelayExtend::NewDelay(this, 0.5f, [this, serial] {
                    if (serial == showSerial_ && isShowIng) Hide();
                });
            });
        }));
}

void CollectSkinPanel::GetOneSpiderSkin() {
    const SpiderSkinName name = nowGatherSKin;
    if (name == SpiderSkinName::Normal_normal) return;
    // Saved first (the skin file and the worn skin), then shown on the heroine.
    SkinDataManager::KelInstance()->GetSpiderSkin(name);
    EventManager::Broadcast<SpiderSkinName>(EventID::ChangeSkin, name);
}

void CollectSkinPanel::OnNextBtnClick() {
    engine::Log::Info(kTag,
                      "nowGatherSpiderSkinProgress=" + std::to_string(nowGatherSpiderSkinProgress));
    GameManager::KelInstance()->ButtonTrigger(true);
    FreezeButtons(kVideoRest);
    // Declining an offered skin passes it over; below 100 the press changes no skin and the
    // progress is kept for the next showing.
    if (IsOffering()) SkinDataManager::KelInstance()->SetOneSpiderSkinToGetHalf(nowGatherSKin);
    Hide();
}

void CollectSkinPanel::LHide() {
    // A hide of a screen already hidden (the level choice screen hides it too) starts nothing.
    if (!shown_) return;
    shown_ = false;
    // Raised before the tweens are stopped, so pending callbacks of this showing find a different
    // number and do nothing.
    ++showSerial_;
    VideoButtonHop::Stop();
    // A finished skin, taken or declined, leaves 0 for the next one: 100 or 110 becomes 0, while
    // 60 stays 60. LShow reads this saved value back.
    if (nowGatherSpiderSkinProgress >= 100) nowGatherSpiderSkinProgress = 0;
    SaveKeys::nowGatherSpiderSkinProgress.Write(nowGatherSpiderSkinProgress);
    // The screen can close in the middle of a fill; the points were saved before it began, so none
    // are lost.
    engine::TweenManager::Get().Kill(kFillTweenId);
    UIPanel::LHide();
    GameManager::KelInstance()->currentLevelAward = 0;
    Spider3DHide();
    // Comes last, when the progress is saved and the model and rays are off.
    LevelManager::KelInstance()->ShowLevelAndAds();
}
