// VictoryPannel: the classic victory screen; see VictoryPannel.h.
#include "economy/VictoryPannel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "ads/VideoManager.h"
#include "economy/CoinTweenPanel.h"
#include "economy/VictoryPayout.h"
#include "economy/VideoButtonHop.h"
#include "helpers/WidgetSteps.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UITweens.h"
#include "skins/CollectSkinPanel.h"
#include "skins/NetShopShow3D.h"
#include "skins/ShopShowSpider3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinProgressSteps.h"
#include "ui/CoinPannel.h"

using namespace widget;

// Decides from the saved level and skin progress which of four faces a win gets, shows it, and
// pays the player through one of two buttons. LShow resets the layout, picks the state, writes the
// award and shows the face; all faces end in SetButton, the ones with a progress bar only after
// the bar has grown. webShown_ tells the buttons whether a web or coins are at stake. showSerial_
// changes at every show and hide, and delayed steps compare it with the value they captured, so
// work left from an earlier showing is dropped. LHide settles the bar and chooses what comes next.
SILK_COMPONENT(VictoryPannel);

namespace {

constexpr const char* kTag = "VictoryPannel";
constexpr const char* kCollectSkinPanel = "CollectSkinPanel";
constexpr float kHaloDegreesPerSecond = 30.0f;
// The level of the free first web, and the rhythm of the web offers after it.
constexpr int kFreeWebLevel = 2;
constexpr int kWebEvery = 10;
const engine::Vector2 kVideoRest{0, -362};
const engine::Vector2 kVideoPaid{0, -414.3f};

}  // namespace

void VictoryPannel::Describe(engine::TypeBuilder<VictoryPannel>& t) {
    t.Field("VictoryPannelShowNet3D", &VictoryPannel::VictoryPannelShowNet3D)
        .Field("VictoryPannelShowSpider3D", &VictoryPannel::VictoryPannelShowSpider3D)
        .Field("coinTweenPanel", &VictoryPannel::coinTweenPanel)
        .Field("target", &VictoryPannel::target);
}

// The base class runs first because SetGatherSKin needs the panel's children. A saved level of 3
// or more marks the free web as taken, while at level 2 the flag is left alone, so IsFreeTurn can
// still be true.
void VictoryPannel::Awake() {
    VictoryPannelComponents::Awake();
    // The panel wakes at its first showing, when the saved level already points past the win.
    if (SavedLevel() > kFreeWebLevel) SaveKeys::isGetFirstNetSKin.Write(true);
    SetGatherSKin();
}

void VictoryPannel::Update() {
    // Scaling by the frame time keeps the turn at 30 degrees per second at any frame rate: at 60
    // frames per second it is half a degree a frame.
    const float turn = kHaloDegreesPerSecond * engine::Time::deltaTime();
    for (engine::Image* halo : {NetShowBGImg(), GetCoinBGImg(), SpiderBGImg()}) {
        if (halo && halo->gameObject().activeInHierarchy()) {
            halo->transform().Rotate(engine::Vector3{0, 0, turn});
        }
    }
    LightVideoOnceReady();
}

void VictoryPannel::LShow() {
    // Raised before anything is started, so callbacks created in this showing capture the new
    // value and older ones no longer match.
    ++showSerial_;
    shown_ = true;
    UIPanel::LShow();
    // The award flies into the counter: it is drawn over the backdrop while the screen is up.
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(true);
    InitPanel();
    DetermineCurrentState();
    ShowLevelAward();
    ShowWhichPanel();
    AskForReviewAt(3, 20);
}

// Puts back the default layout. The methods for the single states describe only their differences
// from it, so anything a state hides has to be restored here or in ShowClaimFace, or it would stay
// hidden at the next win.
void VictoryPannel::InitPanel() {
    if (engine::Image* bg = BGImg()) {
        bg->SetColor(engine::Color{0, 0, 0, 0});
        engine::UITweens::Fade(*bg, 0.95f, 0.2f);
    }
    if (engine::Text* t = VictoryTextText()) t->SetText("VICTORY!");
    ScaleFromZero(LogoImg(), 1.0f, 0.2f);
    SetActive(SpiderRect(), false);
    SetActive(SKinCompleteShowRect(), false);
    SetActive(NetRect(), false);
    SetActive(GetCoinHintRect(), false);
    SetActive(DownRect(), true);
    SetActive(KillEnemyRect(), true);
    SetActive(CoinRect(), true);
    ScaleFromZero(CoinRect(), 1.0f, 0.2f);
    SetActive(VideoCoinHintThreeImg(), true);
    ResetVideoFaceAndButtons();
}

// The tests run in order of priority: a web on its level beats the skin bar, and coins alone are
// the answer when the bar is not in use or no special skin is left to collect.
void VictoryPannel::DetermineCurrentState() {
    const int level = SavedLevel();
    offeredNet_ = GetOneNetSkin();
    nowGatherSpiderSkinProgress = SaveKeys::nowGatherSpiderSkinProgress.Read();
    // True for levels 2, 12, 22 and so on. The lower bound matters because a level of -8 would
    // also leave a remainder of zero.
    const bool webLevel = level >= 1 && (level - kFreeWebLevel) % kWebEvery == 0;
    // Normal_normal stands for no web to offer; such a level falls through to the other states.
    if (webLevel && offeredNet_ != NetSkinName::Normal_normal) {
        panelState = PanelState::GetNetSkin;
    } else if (VideoManager::KelInstance()->ABCDEFG != kBarVariant) {
        panelState = PanelState::JustCoin;
    } else if (SkinDataManager::KelInstance()->IsAllSpecialSpiderSKinHave()) {
        panelState = PanelState::JustCoin;
    } else if (nowGatherSpiderSkinProgress == 90) {
        // This showing adds 10 to the progress, so a saved 90 means the bar reaches 100 and the
        // skin is completed now.
        panelState = PanelState::GetSpiderSkin;
    } else {
        panelState = PanelState::CollectSpiderSkin;
    }
}

void VictoryPannel::ShowLevelAward() {
    const int award = GameManager::KelInstance()->currentLevelAward;
    ShowAwardRows(award);
    if (engine::Text* t = VideoCoinNumText()) t->SetText(std::to_string(award * kVideoTimes));
}

void VictoryPannel::ShowWhichPanel() {
    // The layout is reset again here so that the chosen face starts from the defaults. The award
    // numbers already written are not touched by it.
    InitPanel();
    switch (panelState) {
        case PanelState::GetNetSkin:
            ShowGetNetSkinPanel();
            break;
        case PanelState::CollectSpiderSkin:
            // The buttons come once the bar has grown.
            ShowCollectSpiderSkinPanel();
            // Returning skips the SetButton call below. The bar's completion makes that call
            // instead, and doing both would bring the buttons in while the bar is still growing.
            return;
        case PanelState::GetSpiderSkin:
            ShowGetSpiderSkinPanel();
            return;
        case PanelState::JustCoin:
            ShowJustCoinPanel();
            break;
        default:
            // A value outside the enum is treated as coins only, so the player still gets buttons
            // to leave the screen.
            engine::Log::Error(kTag, "panel state " + std::to_string(static_cast<int>(panelState)) +
                                         " is out of range; showing coins only");
            panelState = PanelState::JustCoin;
            ShowJustCoinPanel();
            break;
    }
    SetButton();
}

// The test does not look at the panel state. While it holds, the video button pays without an ad
// and ButtonShow leaves the lower button hidden.
bool VictoryPannel::IsFreeTurn() {
    return SavedLevel() == kFreeWebLevel && !SaveKeys::isGetFirstNetSKin.Read();
}

void VictoryPannel::ShowGetNetSkinPanel() {
    // From here on the video button grants the web, the lower button passes it over, and SetButton
    // leaves the captions set below in place.
    webShown_ = true;
    if (engine::RectTransform* net = NetRect()) {
        net->SetAnchoredPosition({0, 0});
        SetScale(net, 1);
    }
    SetActive(NetRect(), true);
    SetActive(CoinRect(), false);
    SetActive(KillEnemyRect(), false);
    Net3DShow();
    ScaleFromZero(NetShowBGImg(), 1.0f, 0.3f);
    SetCaption(GetItText(), "GET IT", 70, {0, 0});
    SetActive(VideoCoinHintThreeImg(), false);
    SetActive(VideoCoinIconImg(), false);
    SetActive(VideoCoinNumText(), false);
    if (engine::Text* t = NextText()) t->SetText("lost it");
    if (engine::Text* t = VictoryTextText()) t->SetText("New Web!");
    // The first web needs no video, so the video mark goes and the caption becomes "Collect". This
    // has to follow the general caption above, which it overwrites.
    if (!SaveKeys::isGetFirstNetSKin.Read()) {
        SetActive(VideoNextLogoImg(), false);
        if (engine::Text* t = GetItText()) t->SetText("Collect");
    }
}

void VictoryPannel::ShowCollectSpiderSkinPanel() {
    SetActive(SpiderRect(), nowGatherSKin != SpiderSkinName::Normal_normal);
    ShowClaimFace();
    // Both buttons shrink away while the bar grows; SetButton, passed on as the bar's completion
    // step, brings them back.
    HideButton();
    UpdateSpiderSkinProgressBar([this] { SetButton(); });
}

void VictoryPannel::ShowGetSpiderSkinPanel() {
    SetActive(CoinRect(), false);
    SetActive(KillEnemyRect(), false);
    SetActive(SpiderRect(), nowGatherSKin != SpiderSkinName::Normal_normal);
    SetActive(VideoCoinHintThreeImg(), false);
    SetActive(VideoCoinIconImg(), false);
    SetActive(VideoCoinNumText(), false);
    if (engine::Text* t = GetItText()) {
        t->SetText("GET IT");
        SetAnchored(t, {0, 0});
    }
    if (engine::Text* t = NextText()) t->SetText("lost it");
    if (engine::Text* t = VictoryTextText()) t->SetText("New Web!");
    HideButton();
    UpdateSpiderSkinProgressBar([this] { SetButton(); });
}

void VictoryPannel::ShowJustCoinPanel() {
    SetActive(GetCoinHintRect(), true);
    ShowClaimFace();
}

// Undoes what the web face hides or renames on the video button, and is shared by the coin face,
// the collecting face and SetButton.
void VictoryPannel::ShowClaimFace() {
    SetCaption(GetItText(), "CLAIM", 60, {0, 30});
    SetActive(VideoNextLogoImg(), true);
    SetActive(VideoCoinHintThreeImg(), true);
    SetActive(VideoCoinIconImg(), true);
    SetActive(VideoCoinNumText(), true);
    if (engine::Text* t = NextText()) t->SetText("No thanks");
}

// Runs at wake-up, and again from UpdateSpiderSkinProgressBar when the picture is full or the
// current skin is no longer to be collected.
void VictoryPannel::SetGatherSKin() {
    // Without an icon for the skin the authored silhouette stays; the outline shows once there
    // is one.
    skinprogress::GatherNext(nowGatherSpiderSkinProgress, nowGatherSKin, SpiderSliderImg(),
                             SpiderSliderBGImg(), SpiderSliderBGOutLineImg(), true);
}

void VictoryPannel::UpdateSpiderSkinProgressBar(std::function<void()> action) {
    engine::Image* picture = SpiderSliderImg();
    // The exact comparison with 1.0 works because LHide sets an interrupted fill to 100 / 100.0f,
    // which is exactly 1. A full picture means the last skin was finished, so a new one is chosen.
    if ((picture && picture->fillAmount() == 1.0f) ||
        !CollectSkinPanel::IsStillToCollect(nowGatherSKin)) {
        SetGatherSKin();
    }
    int old = SaveKeys::nowGatherSpiderSkinProgress.Read();
    // Write returns the value used as the new start, so a finished bar goes from 100 to 0 and then
    // shows 0 to 10. In the ordinary case a saved 40 becomes 50 and the picture grows from 0.4 to
    // 0.5.
    if (old == 100) old = SaveKeys::nowGatherSpiderSkinProgress.Write(0);
    // The new progress is saved before the animation, so leaving the screen early does not lose
    // the step.
    nowGatherSpiderSkinProgress = SaveKeys::nowGatherSpiderSkinProgress.Write(old + 10);
    SetActive(SpiderBGImg(), false);
    const float start = Round2(old / 100.0f);
    const float end = Round2(nowGatherSpiderSkinProgress / 100.0f);
    if (picture) picture->SetFillAmount(start);
    if (engine::Text* t = PercentageText()) t->SetText(Percent(start));
    if (engine::Button* video = VideoNextBtn()) video->SetInteractable(false);
    const std::uint32_t serial = showSerial_;
    auto done = [this, serial, action = std::move(action)] {
        // A fill that ends after the screen was hidden or shown again must not bring up buttons or
        // the model for the wrong showing.
        if (serial != showSerial_) return;
        skinprogress::SnapPercent(PercentageText());
        if (nowGatherSpiderSkinProgress >= 100) {
            Spider3DShow();
            ScaleFromZero(SpiderBGImg(), 1.0f, 0.3f);
            SetActive(SpiderBGImg(), true);
        }
        if (action) action();
    };
    // Without a picture there is nothing to animate, but the completion step still has to run
    // because it is what brings the buttons back.
    if (!picture) {
        done();
        return;
    }
    // The picture and the text are fetched through functions during the fill, not kept as
    // pointers. The tween carries an id so LHide can find it and stop it.
    skinprogress::FillWithPercent(
        *picture, end, 0.6f, kFillTweenId, [this] { return SpiderSliderImg(); },
        [this] { return PercentageText(); })
        .OnComplete(std::move(done));
}

void VictoryPannel::SetButton() {
    if (engine::Button* video = VideoNextBtn()) {
        // The video button stays disabled until it has grown, and it returns to its resting place
        // because a payout in an earlier showing may have moved it.
        video->SetInteractable(false);
        SetAnchored(video, kVideoRest);
    }
    if (!webShown_) ShowClaimFace();
    ButtonShow();
}

// Only the scale changes; both objects stay active.
void VictoryPannel::HideButton() {
    for (engine::Button* b : {VideoNextBtn(), NextBtn()}) {
        if (b) engine::Tweens::Scale(b->transform(), 0.0f, 0.2f);
    }
}

// Everything here hangs on the growth of the video button: its completion enables both buttons,
// starts the hop and schedules the lower button.
void VictoryPannel::ButtonShow() {
    engine::Button* video = VideoNextBtn();
    if (!video) return;
    const std::uint32_t serial = showSerial_;
    engine::Tweens::Scale(video->transform(), 1.0f, 0.2f).OnComplete([this, serial] {
        if (serial != showSerial_ || !isShowIng) return;
        // The buttons are looked up again because this runs later, when the outer pointer may no
        // longer be valid.
        engine::Button* video = VideoNextBtn();
        engine::Button* next = NextBtn();
        if (video) video->SetInteractable(VideoManager::KelInstance()->isHaveRewardedAds);
        if (next) next->SetInteractable(true);
        if (video) VideoButtonHop::Start(*video, kVideoRest);
        // The free turn enables the button even when no ad is ready, and returning here skips the
        // delay that would reveal the lower button.
        if (IsFreeTurn()) {
            // The first reward needs no video; the lower button stays hidden for good.
            if (video) video->SetInteractable(true);
            return;
        }
        DelayExtend::NewDelay(this, 2.0f, [this, serial] {
            if (serial != showSerial_) return;
            engine::Button* next = NextBtn();
            // If the lower button was disabled during the two seconds, for example by a payout in
            // progress, it is not brought into view.
            if (next && next->interactable()) engine::Tweens::Scale(next->transform(), 1.0f, 0.1f);
        });
    });
}

void VictoryPannel::Net3DShow() {
    victory::ShowWebPreview(VictoryPannelShowNet3D.Get(), offeredNet_);
}

void VictoryPannel::Net3DHide() {
    victory::HideWebPreview(VictoryPannelShowNet3D.Get());
}

void VictoryPannel::Spider3DShow() {
    if (engine::SceneObject* model = VictoryPannelShowSpider3D.Get()) {
        model->SetActive(true);
        if (auto* dress = model->GetComponentInChildren<ShopShowSpider3D>(true)) {
            dress->ChangeSKin(nowGatherSKin);
        }
    }
    skinprogress::ShowCompletedFrame(SKinCompleteShowRect(), SpiderSliderImg(), SpiderSliderBGImg(),
                                     true);
}

void VictoryPannel::Spider3DHide() {
    if (engine::SceneObject* model = VictoryPannelShowSpider3D.Get()) model->SetActive(false);
    skinprogress::ShowCompletedFrame(SKinCompleteShowRect(), SpiderSliderImg(), SpiderSliderBGImg(),
                                     false);
}

// The amount paid is the number on the screen, so the player gets what was shown. A missing text
// widget falls back to the level's award, while a text without a number pays 0 and logs a warning.
int VictoryPannel::ShownAward() {
    engine::Text* t = CoinNumText();
    if (!t) return GameManager::KelInstance()->currentLevelAward;
    if (const std::optional<int> award = victory::AwardInText(t->text())) return *award;
    engine::Log::Warning(kTag, "the award text '" + t->text() + "' holds no number; paying 0");
    return 0;
}

void VictoryPannel::OnVideoNextBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    // Web or coins is decided at the press and kept, so the ad pays for what was offered when it
    // was started.
    const bool web = webShown_;
    const std::uint32_t serial = showSerial_;
    auto pay = [this, web, serial] {
        // An ad can end after the screen has gone or has been shown again for another win; its
        // reward is then dropped.
        if (serial != showSerial_ || !isShowIng) return;
        if (web) {
            GrantWeb(kVideoPaid);
            return;
        }
        FreezeButtons(kVideoPaid);
        PayAndHide(coinTweenPanel.Get(), target.Get(),
                   VideoCoinIconImg() ? &VideoCoinIconImg()->transform() : nullptr,
                   ShownAward() * kVideoTimes);
    };
    if (IsFreeTurn()) {
        // The flag is written before paying, so a second press no longer counts as free.
        SaveKeys::isGetFirstNetSKin.Write(true);
        pay();
        return;
    }
    VideoManager::KelInstance()->PlayRewardedAds(web ? kWebPlacement : kWinningsPlacement,
                                                 CallBack<>(*this, pay));
}

void VictoryPannel::OnNextBtnClick() {
    GameManager::KelInstance()->ButtonTrigger(true);
    // Frozen before either branch, so a press on the other button cannot pay a second time.
    FreezeButtons(kVideoPaid);
    if (webShown_) {
        PassWebOver();
        return;
    }
    PayAndHide(coinTweenPanel.Get(), target.Get(),
               CoinIconImg() ? &CoinIconImg()->transform() : nullptr, ShownAward());
}

void VictoryPannel::LHide() {
    // A hide of a screen already hidden leads nowhere a second time.
    if (!shown_) return;
    shown_ = false;
    // This must come before the fill tween is stopped: should stopping it run the completion step,
    // that step finds an old number and returns.
    ++showSerial_;
    VideoButtonHop::Stop();
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(false);
    UIPanel::LHide();
    // The award is cleared for the next level. ShownAward falls back to this value, so it has to
    // be read before the hide.
    GameManager::KelInstance()->currentLevelAward = 0;
    Net3DHide();
    Spider3DHide();
    SetActive(NetRect(), false);
    SetActive(DownRect(), true);
    // The fill ends where it was going, without its settling step.
    auto& tweens = engine::TweenManager::Get();
    // Read before the Kill, since afterwards the answer would be false and the picture would stay
    // wherever the tween stopped.
    const bool filling = tweens.IsTweening(kFillTweenId);
    tweens.Kill(kFillTweenId);
    if (filling) {
        if (engine::Image* pic = SpiderSliderImg()) {
            // A bar stopped on its way from 0.4 to 0.5 is set to 0.5. The cap keeps the fill at 1
            // or below.
            pic->SetFillAmount(std::min(nowGatherSpiderSkinProgress, 100) / 100.0f);
        }
    }
    // With the bar in use the skin progress belongs to this screen, so the game moves on to the
    // next level. Otherwise the skin collecting screen comes first, unless every special skin is
    // already owned.
    if (VideoManager::KelInstance()->ABCDEFG == kBarVariant ||
        SkinDataManager::KelInstance()->IsAllSpecialSpiderSKinHave()) {
        LevelManager::KelInstance()->ShowLevelAndAds();
    } else {
        GameManager::KelInstance()->ShowEndScreen(kCollectSkinPanel, true);
    }
}
