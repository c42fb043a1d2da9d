// NewVictoryPanel: the victory screen with the multiplier; see NewVictoryPanel.h.
#include "economy/NewVictoryPanel.h"

#include <cmath>
#include <string>
#include <vector>

#include "ads/VideoManager.h"
#include "economy/CoinTweenPanel.h"
#include "economy/VictoryPayout.h"
#include "economy/VideoButtonHop.h"
#include "helpers/WidgetSteps.h"
#include "managers/CallBack.h"
#include "managers/DelayExtend.h"
#include "managers/GameConfig.h"
#include "managers/GameManager.h"
#include "managers/LevelManager.h"
#include "persistence/LanguageManager.h"
#include "persistence/SaveKeys.h"
#include "persistence/SaveManager.h"
#include "platform/foundation/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UITweens.h"
#include "skins/NetShopShow3D.h"
#include "skins/SkinDataManager.h"
#include "skins/SkinProgressSteps.h"
#include "ui/CoinPannel.h"

using namespace widget;

// Runs the win screen from the award to the way on. LShow resets the widgets,
// DetermineCurrentState picks a PanelState, and the matching Show method plays an intro that leads
// to SetButton and ButtonShow. The clicks pay the award or settle the offered web, and LHide
// leaves through GoOn to the collection screen or the next level. showSerial_ rises at each show
// and each effective hide; chained callbacks compare their copy with it, so one left over from an
// earlier showing does nothing.
SILK_COMPONENT(NewVictoryPanel);

namespace {

constexpr const char* kTag = "NewVictoryPanel";
constexpr const char* kCollectSkinPanel = "CollectSkinPanel";
constexpr float kHaloDegreesPerSecond = 30.0f;

}  // namespace

void NewVictoryPanel::Describe(engine::TypeBuilder<NewVictoryPanel>& t) {
    t.Field("VictoryPannelShowNet3D", &NewVictoryPanel::VictoryPannelShowNet3D)
        .Field("VictoryPannelShowSpider3D", &NewVictoryPanel::VictoryPannelShowSpider3D)
        .Field("coinTweenPanel", &NewVictoryPanel::coinTweenPanel)
        .Field("target", &NewVictoryPanel::target)
        .Field("SpiderRectTweenEndPos", &NewVictoryPanel::SpiderRectTweenEndPos)
        .Field("logoEndScale", &NewVictoryPanel::logoEndScale)
        .Field("getCoinHintEndScale", &NewVictoryPanel::getCoinHintEndScale)
        .Field("netEndScale", &NewVictoryPanel::netEndScale)
        .Field("videoNextTweenStartPos", &NewVictoryPanel::videoNextTweenStartPos);
}

void NewVictoryPanel::Awake() {
    NewVictoryPanelComponents::Awake();
    // The panel wakes at its first showing, when the saved level already points past the win:
    // only a player beyond the free web level has missed it.
    if (SavedLevel() > GameConfig::KelInstance()->freeGiveNetSkinLevel) {
        SaveKeys::isGetFirstNetSKin.Write(true);
    }
    SetGatherSKin();
    if (engine::Image* slider = SpiderSliderBGImg()) {
        // Kept because the exit to the collection screen moves and shrinks this picture; GoOn puts
        // it back from these two values.
        sliderHome_ = RectOf(slider)->anchoredPosition();
        sliderHomeScale_ = slider->transform().localScale();
    }
}

void NewVictoryPanel::Update() {
    const float turn = kHaloDegreesPerSecond * engine::Time::deltaTime();
    if (engine::Image* halo = NetShowBGImg(); halo && halo->gameObject().activeInHierarchy()) {
        halo->transform().Rotate(engine::Vector3{0, 0, turn});
    }
    if (engine::Image* halo = GetCoinBGImg(); halo && halo->gameObject().activeInHierarchy()) {
        halo->transform().Rotate(engine::Vector3{0, 0, turn});
    }
    if (LightVideoOnceReady()) {
        if (engine::Image* img = VideoNextImg()) img->SetColor(engine::Color::white());
    }
}

// The bands are symmetric about the middle of the strip, and a bound belongs to the inner band. At
// -70 the distance is 70, which is not above 70, so the answer is 4; at 140 it is 2.
int NewVictoryPanel::MultiplierAt(float pointerX) {
    const float x = std::fabs(pointerX);
    if (x > 137) return 2;
    if (x > 70) return 3;
    if (x > 25) return 4;
    return 5;
}

// The text written here is more than display: after a video, OnVideoNextBtnClick reads the amount
// to pay back out of it. With an award of 50 and the pointer at 100, it shows 3 * 50 = 150.
void NewVictoryPanel::ShowMultipliedAward() {
    engine::RectTransform* pointer = RectOf(PointerImg());
    engine::Text* shown = VideoCoinNumText();
    if (!pointer || !shown) return;
    const int award = GameManager::KelInstance()->currentLevelAward;
    shown->SetText(std::to_string(MultiplierAt(pointer->anchoredPosition().x) * award));
}

void NewVictoryPanel::LShow() {
    ++showSerial_;
    shown_ = true;
    UIPanel::LShow();
    // The award flies into the counter: it is drawn over the backdrop while the screen is up.
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(true);
    // The order from here on matters. AdaptiveUI may change logoEndScale, which InitPanel reads;
    // InitPanel hides the sections that ShowWhichPanel opens; and ShowWhichPanel switches on the
    // state that DetermineCurrentState has just set.
    AdaptiveUI(GameManager::KelInstance()->adaptiveType);
    InitPanel();
    DetermineCurrentState();
    ShowLevelAward();
    ShowWhichPanel();
    AskForReviewAt(4, 21);
}

// Type 1 overwrites the authored tween targets as well as the layout, so it has to run before a
// tween reads them. A type other than 0 or 1 leaves everything as it stands.
void NewVictoryPanel::AdaptiveUI(float type) {
    if (type == 0) {
        SetAnchored(DownRect(), {0, 783});
        SetAnchored(UpRect(), {0, -338});
    } else if (type == 1) {
        netEndScale = {0.5f, 0.5f, 0.5f};
        getCoinHintEndScale = {0.7f, 0.7f};
        SpiderRectTweenEndPos = {0, 162};
        SetAnchored(GetCoinHintRect(), {0, 32});
        SetAnchored(LogoImg(), {0, 37});
        logoEndScale = {0.7f, 0.7f, 0.7f};
        SetAnchored(DownRect(), {0, 532});
        SetScale(DownRect(), 0.7f);
        if (engine::Image* bg = BGDownImg()) bg->transform().SetLocalScale({1.425f, 1, 0});
    }
}

void NewVictoryPanel::InitPanel() {
    auto& tweens = engine::TweenManager::Get();
    // The pointer's swing loops forever, so one left from an earlier showing would pull against
    // the new one.
    tweens.Kill(kPointTweenId);
    if (engine::RectTransform* pointer = RectOf(PointerImg())) {
        pointer->SetAnchoredPosition({-kPointerReach, -32});
        // One second each way between -kPointerReach and kPointerReach; each tween update rewrites
        // the multiplied award.
        engine::UITweens::AnchorPosX(*pointer, kPointerReach, 1.0f)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(kPointTweenId)
            .OnUpdate([this] { ShowMultipliedAward(); });
    }
    // Gives the button a number before the swing's first update, and also when there is no pointer
    // to swing.
    ShowMultipliedAward();

    if (engine::Image* bg = BGImg()) {
        bg->SetColor(engine::Color{0, 0, 0, 0});
        engine::UITweens::Fade(*bg, 0.95f, 0.5f);
    }
    if (engine::Image* logo = LogoImg()) ScaleFromZero(logo, logoEndScale, 0.5f);
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = VictoryTextText()) t->SetText(texts->GetString(texts->VICTORY));

    // All sections start hidden, whatever the last showing left open; the chosen state then opens
    // the ones it needs.
    SetActive(SpiderRect(), false);
    SetActive(NetRect(), false);
    SetActive(GetCoinHintRect(), false);
    SetActive(PointerBGImg(), false);
    SetActive(KillEnemyRect(), false);
    SetActive(CoinRect(), false);
    SetActive(DownRect(), true);
    SetScale(RateOfProgressBGImg(), 1);
    ScaleFromZero(CoinRect(), engine::Vector3::one(), 0.2f);

    ResetVideoFaceAndButtons();
}

void NewVictoryPanel::DetermineCurrentState() {
    const int level = SavedLevel();
    const int freeLevel = GameConfig::KelInstance()->freeGiveNetSkinLevel;
    offeredNet_ = GetOneNetSkin();
    // Levels 13, 23, 33 and so on count as web levels: 23 - 3 = 20 divides by 10. Level 3 would
    // pass the division too, but the first test shuts it out unless it is the free level. With no
    // web left to offer, the choice falls through to the skin states.
    const bool webLevel = (level > 10 && (level - 3) % 10 == 0) || level == freeLevel;
    if (webLevel && offeredNet_ != NetSkinName::Normal_normal) {
        panelState = PanelState::GetNetSkin;
        return;
    }
    nowGatherSpiderSkinProgress = SaveKeys::nowGatherSpiderSkinProgress.Read();
    if (SkinDataManager::KelInstance()->IsAllSpecialSpiderSKinHave()) {
        panelState = PanelState::JustCoin;
    } else if (nowGatherSpiderSkinProgress == 90) {
        panelState = PanelState::GetSpiderSkin;
    } else {
        panelState = PanelState::CollectSpiderSkin;
    }
}

void NewVictoryPanel::ShowLevelAward() {
    ShowAwardRows(GameManager::KelInstance()->currentLevelAward);
}

void NewVictoryPanel::ShowWhichPanel() {
    switch (panelState) {
        case PanelState::CollectSpiderSkin:
        case PanelState::GetSpiderSkin:
            ShowCollectSpiderSkinPanel();
            return;
        case PanelState::JustCoin:
            ShowJustCoinPanel();
            return;
        case PanelState::GetNetSkin:
            ShowGetNetSkinPanel();
            return;
    }
    // Reached only when panelState holds a value outside the four cases, since each of them
    // returns. Falling back to coins still gives the player buttons to leave by.
    engine::Log::Error(kTag, "panel state " + std::to_string(static_cast<int>(panelState)) +
                                 " is out of range; showing coins only");
    panelState = PanelState::JustCoin;
    ShowJustCoinPanel();
}

// Turns false as soon as OnVideoNextBtnClick writes the flag, so the free offer can be taken only
// once.
bool NewVictoryPanel::IsFreeWeb() {
    return panelState == PanelState::GetNetSkin && !SaveKeys::isGetFirstNetSKin.Read() &&
           SavedLevel() == GameConfig::KelInstance()->freeGiveNetSkinLevel;
}

void NewVictoryPanel::ShowGetNetSkinPanel() {
    SetActive(PointerBGImg(), false);
    if (engine::RectTransform* net = NetRect()) {
        net->SetAnchoredPosition({0, 0});
        net->transform().SetLocalScale(netEndScale);
    }
    Net3DShow();
    SetActive(NetRect(), true);
    // Has to be set before SetButton runs: SetButton would otherwise put the coin captions over
    // the web ones. Both click handlers also choose their web branch by it.
    webShown_ = true;
    const std::uint32_t serial = showSerial_;
    if (engine::Image* halo = NetShowBGImg()) {
        SetScale(halo, 0);
        engine::Tweens::Scale(halo->transform(), 1.0f, 0.3f).OnComplete([this, serial] {
            if (serial == showSerial_ && isShowIng) SetButton();
        });
    } else {
        // Without a halo there is no tween to wait for, so the buttons come at once.
        SetButton();
    }
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = GetItText()) {
        t->SetFontSize(70);
        SetAnchored(t, {0, 0});
        t->SetText(texts->GetString(texts->GETIT));
    }
    SetActive(VideoCoinIconImg(), false);
    SetActive(VideoCoinNumText(), false);
    if (engine::Text* t = NextText()) t->SetText(texts->GetString(texts->skinIsEnough));
    if (engine::Text* t = VictoryTextText()) t->SetText(texts->GetString(texts->NewWeb));
    if (IsFreeWeb()) {
        // The hidden logo is more than looks: OnVideoNextBtnClick takes it as the sign that this
        // web needs no video.
        SetActive(VideoNextLogoImg(), false);
        if (engine::Text* t = GetItText()) t->SetText("Collect");
    }
}

void NewVictoryPanel::ShowCollectSpiderSkinPanel() {
    if (engine::RectTransform* spider = SpiderRect()) {
        spider->SetAnchoredPosition({0, 68});
        SetScale(spider, 0);
    }
    SetActive(SpiderRect(), nowGatherSKin != SpiderSkinName::Normal_normal);
    engine::RectTransform* net = NetRect();
    // InitPanel has just hidden the web section, so in the usual flow the bar does advance here.
    if (!net || !net->gameObject().activeSelf()) UpdateSpiderSkinProgressBar();
    ShowClaimFace();
    // The buttons stay shrunk while the bar fills. ShowJustCoinPanel brings them back through
    // SetButton once the bar has settled.
    HideButton();
}

void NewVictoryPanel::SetGatherSKin() {
    // Until the skin icons are in the scene the authored placeholder pictures stay.
    const bool any =
        skinprogress::GatherNext(nowGatherSpiderSkinProgress, nowGatherSKin, SpiderSliderImg(),
                                 SpiderSliderBGImg(), SpiderSliderBGOutLineImg(), false);
    SetActive(SpiderRect(), any);
}

void NewVictoryPanel::UpdateSpiderSkinProgressBar() {
    engine::Image* picture = SpiderSliderImg();
    engine::RectTransform* spider = SpiderRect();
    const bool spiderActive = spider && spider->gameObject().activeSelf();
    // A picture still full from a finished skin means the next skin has to be picked before the
    // bar starts over.
    if (((picture && picture->fillAmount() >= 1.0f) ||
         nowGatherSKin == SpiderSkinName::Normal_normal) &&
        spiderActive) {
        SetGatherSKin();
    }
    int p = SaveKeys::nowGatherSpiderSkinProgress.Read();
    // A full bar was left by the showing that completed a skin. It restarts from 0, so this
    // showing saves 10.
    if (p >= 100) {
        nowGatherSpiderSkinProgress = 0;
        SaveKeys::nowGatherSpiderSkinProgress.Write(0);
        SetGatherSKin();
        p = 0;
    }
    // Saved before the animation starts, so closing the screen halfway through the fill keeps the
    // step. A saved 40 becomes 50, and the bar runs from 0.4 to 0.5.
    nowGatherSpiderSkinProgress = SaveKeys::nowGatherSpiderSkinProgress.Write(p + 10);
    const float startFill = Round2(p / 100.0f);
    const float endFill = Round2((p + 10) / 100.0f);
    engine::Image* bar = RateOfProgressImg();
    if (bar) bar->SetFillAmount(startFill);
    if (picture) picture->SetFillAmount(startFill);
    if (engine::Text* t = PercentageText()) t->SetText(Percent(startFill));
    if (engine::Button* video = VideoNextBtn()) video->SetInteractable(false);
    // With no skin section there is no animation to lead on to the coins, so they are shown
    // directly; otherwise the buttons would stay hidden.
    if (!spider) {
        ShowJustCoinPanel();
        return;
    }
    const std::uint32_t serial = showSerial_;
    // The chain is grow, fill, settle: the picture grows to 1.8 in 0.5 s, fills in 0.3 s, then
    // moves to its end position while shrinking to 1. Only after that do the coins and buttons
    // appear.
    engine::Tweens::Scale(spider->transform(), 1.8f, 0.5f).OnComplete([this, serial, endFill] {
        if (serial != showSerial_) return;
        engine::Image* bar = RateOfProgressImg();
        engine::Image* picture = SpiderSliderImg();
        if (bar) {
            engine::UITweens::FillAmount(*bar, endFill, 0.3f)
                .SetEase(engine::Ease::Linear)
                .SetId(kFillTweenId);
        }
        // Named because it has two callers: the end of the picture's fill, or the code right below
        // when there is no picture to fill. It writes the exact end percentage.
        auto settle = [this, serial, endFill] {
            if (serial != showSerial_) return;
            if (engine::Text* t = PercentageText()) t->SetText(Percent(endFill));
            if (engine::RectTransform* spider = SpiderRect()) {
                engine::UITweens::AnchorPos(*spider, SpiderRectTweenEndPos, 0.5f);
                engine::Tweens::Scale(spider->transform(), 1.0f, 0.5f).OnComplete([this, serial] {
                    if (serial == showSerial_ && isShowIng) ShowJustCoinPanel();
                });
            }
        };
        if (!picture) {
            settle();
            return;
        }
        skinprogress::FillWithPercent(
            *picture, endFill, 0.3f, kFillTweenId, [this] { return SpiderSliderImg(); },
            [this] { return PercentageText(); })
            .OnComplete(settle);
    });
}

// The common last step of the coin and skin states: called directly for JustCoin, and after the
// bar has settled for the two skin states.
void NewVictoryPanel::ShowJustCoinPanel() {
    ScaleFromZero(PointerBGImg(), engine::Vector3::one(), 0.2f);
    SetActive(PointerBGImg(), true);
    SetActive(KillEnemyRect(), true);
    SetActive(CoinRect(), true);
    ScaleFromZero(KillEnemyRect(), {0.7f, 0.7f, 0.7f}, 0.2f);
    ScaleFromZero(CoinRect(), {0.7f, 0.7f, 0.7f}, 0.2f);
    SetActive(GetCoinHintRect(), true);
    ScaleFromZero(GetCoinHintRect(), {getCoinHintEndScale.x, getCoinHintEndScale.y, 1}, 0.2f);
    ShowClaimFace();
    SetButton();
}

void NewVictoryPanel::SetButton() {
    engine::Button* video = VideoNextBtn();
    if (video) {
        SetAnchored(video, videoNextTweenStartPos);
        // Locked until the growth in ButtonShow ends, so a tap on the half-grown button can't
        // start a video.
        video->SetInteractable(false);
    }
    if (!webShown_) ShowClaimFace();
    ButtonShow();
}

// Font size and position are set again each time because the web offer changes the same text to
// size 70 at the centre.
void NewVictoryPanel::ShowClaimFace() {
    LanguageManager* texts = LanguageManager::KelInstance();
    if (engine::Text* t = GetItText()) {
        t->SetFontSize(60);
        SetAnchored(t, {0, 30});
        t->SetText(texts->GetString(texts->CLAIM));
    }
    SetActive(VideoNextLogoImg(), true);
    SetActive(VideoCoinIconImg(), true);
    SetActive(VideoCoinNumText(), true);
    if (engine::Text* t = NextText()) {
        t->SetText(std::to_string(GameManager::KelInstance()->currentLevelAward) +
                   texts->GetString(texts->isenough));
    }
}

void NewVictoryPanel::HideButton() {
    for (engine::Button* b : {VideoNextBtn(), NextBtn()}) ScaleTo(b, engine::Vector3::zero(), 0.2f);
}

void NewVictoryPanel::ButtonShow() {
    engine::Button* video = VideoNextBtn();
    if (!video) return;
    const std::uint32_t serial = showSerial_;
    // Only the video button grows now; the lower one follows two seconds later. Both are unlocked
    // in the callback, once the growth is done.
    engine::Tweens::Scale(video->transform(), 1.0f, 0.2f).OnComplete([this, serial] {
        if (serial != showSerial_ || !isShowIng) return;
        engine::Button* video = VideoNextBtn();
        engine::Button* next = NextBtn();
        VideoManager* videos = VideoManager::KelInstance();
        // Without a rewarded ad at hand the button shows but can't be pressed. The free web lifts
        // this lock just below, since it plays no video.
        if (video) video->SetInteractable(videos->isHaveRewardedAds);
        if (next) next->SetInteractable(true);
        if (IsFreeWeb()) {
            // The free web needs no video; the lower button stays hidden for good.
            if (video) video->SetInteractable(true);
            videos->isInGaming = true;
            VideoButtonTweenAni();
            return;
        }
        VideoButtonTweenAni();
        DelayExtend::NewDelay(this, 2.0f, [this, serial] {
            if (serial != showSerial_) return;
            engine::Button* next = NextBtn();
            // If the lower button was locked during the two seconds, it stays hidden.
            if (!next || !next->interactable()) return;
            engine::Tweens::Scale(next->transform(), 1.0f, 0.1f).OnComplete([this, serial] {
                if (serial == showSerial_ && isShowIng)
                    VideoManager::KelInstance()->isInGaming = false;
            });
        });
    });
}

void NewVictoryPanel::VideoButtonTweenAni() {
    engine::Button* video = VideoNextBtn();
    if (!video) return;
    if (engine::Image* img = VideoNextImg()) img->SetColor(engine::Color::white());
    VideoButtonHop::Start(*video, videoNextTweenStartPos);
}

void NewVictoryPanel::Net3DShow() {
    victory::ShowWebPreview(VictoryPannelShowNet3D.Get(), offeredNet_);
}

void NewVictoryPanel::Net3DHide() {
    victory::HideWebPreview(VictoryPannelShowNet3D.Get());
}

void NewVictoryPanel::OnVideoNextBtnClick() {
    // Stops the pointer first, so the multiplier on show at the click is the one that gets paid
    // after the video.
    engine::TweenManager::Get().Kill(kPointTweenId);
    GameManager::KelInstance()->ButtonTrigger(true);
    engine::Image* logo = VideoNextLogoImg();
    // All three signs must agree: a web is on offer, the free one has not been taken, and its logo
    // was hidden by ShowGetNetSkinPanel. A missing logo counts as not free and leads to the video.
    const bool freeWeb = webShown_ && !SaveKeys::isGetFirstNetSKin.Read() && logo &&
                         !logo->gameObject().activeSelf();
    if (freeWeb) {
        // Written before the grant, so a second click can't take this branch again.
        SaveKeys::isGetFirstNetSKin.Write(true);
        GrantWeb(videoNextTweenStartPos);
        return;
    }
    const bool web = webShown_;
    const std::uint32_t serial = showSerial_;
    VideoManager::KelInstance()->PlayRewardedAds(
        web ? kWebPlacement : kComboPlacement, CallBack<>(*this, [this, web, serial] {
            // The video may end long after the click. A screen closed or shown anew in the
            // meantime no longer matches, and the callback does nothing.
            if (serial != showSerial_ || !isShowIng) return;
            if (web) {
                GrantWeb(videoNextTweenStartPos);
                return;
            }
            FreezeButtons(videoNextTweenStartPos);
            engine::Text* shown = VideoCoinNumText();
            // The amount comes from the text that the stopped pointer left behind; a missing or
            // unreadable text pays 0.
            PayAndHide(coinTweenPanel.Get(), target.Get(),
                       VideoCoinIconImg() ? &VideoCoinIconImg()->transform() : nullptr,
                       shown ? victory::AwardInText(shown->text()).value_or(0) : 0);
        }));
}

void NewVictoryPanel::OnNextBtnClick() {
    engine::TweenManager::Get().Kill(kPointTweenId);
    GameManager::KelInstance()->ButtonTrigger(true);
    FreezeButtons(videoNextTweenStartPos);
    if (webShown_) {
        PassWebOver();
        return;
    }
    // The lower button pays the plain award, read from the award row and not from the multiplied
    // number.
    engine::Text* award = CoinNumText();
    PayAndHide(coinTweenPanel.Get(), target.Get(),
               CoinIconImg() ? &CoinIconImg()->transform() : nullptr,
               award ? victory::AwardInText(award->text()).value_or(0) : 0);
}

void NewVictoryPanel::LHide() {
    // A hide of a screen already hidden (the level choice screen hides every end screen) goes
    // nowhere: the way on was taken when it closed.
    if (!shown_) return;
    shown_ = false;
    VideoButtonHop::Stop();
    if (CoinPannel* counter = CoinPannel::Panel()) counter->ShowInFront(false);
    engine::TweenManager::Get().Kill(kPointTweenId);
    // Enemies add their shares to this sum, so it has to be back at zero before the next level.
    // The clicks have read their amount from the texts by then.
    GameManager::KelInstance()->currentLevelAward = 0;
    Net3DHide();
    SetActive(NetRect(), false);
    // The fill ends where it was going, without its settling step.
    const bool filling = engine::TweenManager::Get().IsTweening(kFillTweenId);
    // The check above comes first because a killed tween no longer counts as running.
    engine::TweenManager::Get().Kill(kFillTweenId);
    if (filling) {
        // The field already holds the saved target, not the value on screen: with 50 saved, a fill
        // cut off at 0.43 jumps to 0.5.
        const float end = nowGatherSpiderSkinProgress / 100.0f;
        if (engine::Image* bar = RateOfProgressImg()) bar->SetFillAmount(end);
        if (engine::Image* pic = SpiderSliderImg()) pic->SetFillAmount(end);
    }
    // Raised before the copy for the closing move is taken below, so older callbacks stop while
    // the move's own callback still matches.
    ++showSerial_;
    if (panelState != PanelState::GetSpiderSkin) {
        GoOn(false);
        return;
    }
    // The bar has just filled: everything but the skin picture fades while the picture moves
    // to where the collection screen shows it, then that screen takes over.
    std::vector<engine::Graphic*> fading = {
        LogoImg(),           VictoryTextText(),     GetCoinBGImg(),     GetCoinIconImg(),
        RateOfProgressImg(), RateOfProgressBGImg(), PercentageText(),   BGDownImg(),
        CoinIconImg(),       CoinNumText(),         EqualText(),        KillEnemyIconImg(),
        KillEnemyNumText(),  GetItText(),           VideoNextLogoImg(), VideoCoinIconImg(),
        VideoCoinNumText(),  VideoNextImg(),        NextText(),         PointerBGImg(),
        PointerImg()};
    for (int i = 0; i < 7; ++i) fading.push_back(StripLabelText(i));
    for (engine::Graphic* g : fading) {
        // The fade lasts 1 s, like the picture's move and shrink below, so the picture is alone on
        // the backdrop when GoOn runs.
        if (g) engine::UITweens::Fade(*g, 0.0f, 1.0f);
    }
    engine::Image* slider = SpiderSliderBGImg();
    // With no picture to move there is no tween to call GoOn, so it is called here; otherwise the
    // screen would never hand over.
    if (!slider) {
        GoOn(true);
        return;
    }
    engine::Tweens::Scale(slider->transform(), 0.6f, 1.0f).SetEase(engine::Ease::Linear);
    const std::uint32_t serial = showSerial_;
    engine::UITweens::AnchorPos(*RectOf(slider), {2, -200}, 1.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, serial] {
            if (serial != showSerial_) return;
            GoOn(true);
        });
}

void NewVictoryPanel::GoOn(bool toCollection) {
    // Only the way to the collection screen fades and moves widgets, so only that way has to
    // restore them.
    if (toCollection) {
        // Ready for the next showing: everything back as authored.
        for (engine::Graphic* g : std::vector<engine::Graphic*>{
                 LogoImg(), VictoryTextText(), GetCoinBGImg(), GetCoinIconImg(),
                 RateOfProgressImg(), RateOfProgressBGImg(), PercentageText(), CoinIconImg(),
                 CoinNumText(), EqualText(), KillEnemyIconImg(), KillEnemyNumText(), GetItText(),
                 VideoNextLogoImg(), VideoCoinIconImg(), VideoCoinNumText(), VideoNextImg(),
                 PointerBGImg(), PointerImg()}) {
            SetAlpha(g, 1.0f);
        }
        for (int i = 0; i < 7; ++i) SetAlpha(StripLabelText(i), 1.0f);
        // These two are not fully opaque at rest, so they are left out of the list above: the
        // lower backdrop goes back to 0.2 and the lower caption to 128 / 255, about half.
        SetAlpha(BGDownImg(), 0.2f);
        SetAlpha(NextText(), 128.0f / 255.0f);
        if (engine::Image* slider = SpiderSliderBGImg()) {
            SetAnchored(slider, sliderHome_);
            slider->transform().SetLocalScale(sliderHomeScale_);
        }
    }
    // The base class's hide, called only now that the widgets are restored. Calling this class's
    // own LHide would return at once, since shown_ is already false.
    UIPanel::LHide();
    // Just one way on is taken: the collection screen, or the next level with its ads.
    if (toCollection) {
        GameManager::KelInstance()->ShowEndScreen(kCollectSkinPanel, true);
    } else {
        LevelManager::KelInstance()->ShowLevelAndAds();
    }
}
