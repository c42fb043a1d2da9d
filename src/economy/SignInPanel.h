// SignInPanel: the daily sign-in screen. A card with the seven days of the week (today's
// framed, the claimed ones ticked, the missed ones grey), a plain claim and a claim by rewarded
// video that triples the coins or gives a skin day's skin whole (a plain claim only half-earns
// it). A claim is saved before its reward shows; a video that does not pay leaves the claim
// open. After a claim both buttons go; the screen closes once the reward is in (a skin at once,
// coins when the last one lands), or by its close button or a tap on the backdrop.
//
// Child paths:
//   BG                            the dimmed backdrop (Image, Button: closes)
//   SignInBG                      the card (Image), grown in to signInBGImgScale
//   SignInBG/Title (Image), SignInBG/Title/SignIn (Text)
//   SignInBG/Esc                  close (Image, Button)
//   SignInBG/SignInAward          holds the seven SignInItemBehaviour items, day 1 first
//   SignInBG/VideoButton          the claim by video (Image, Button), with Claim (Text), Video
//                                 (Image), Extra (Image: the ×3 badge) and Extra/Three (Text)
//   SignInBG/NormalButton         the plain claim (Button, Text), with ClickArea (Image)
//
// Depends on: SignInManager, SignInItemBehaviour, VideoManager, VideoButtonHop, GameManager,
// LanguageManager, CoinPannel, the tween library.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class SignInItemBehaviour;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class SignInPanelComponents : public UIPanel {
public:
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Button* BGBtn() { return bgBtn_.Get(); }
    engine::Image* SignInBGImg() { return LazyChild(signInBGImg_, "SignInBG"); }
    engine::Image* TitleImg() { return LazyChild(titleImg_, "SignInBG/Title"); }
    engine::Text* SignInText() { return LazyChild(signInText_, "SignInBG/Title/SignIn"); }
    engine::Image* EscImg() { return LazyChild(escImg_, "SignInBG/Esc"); }
    engine::Button* EscBtn() { return escBtn_.Get(); }
    engine::RectTransform* SignInAwardRect() {
        return LazyChild(signInAwardRect_, "SignInBG/SignInAward");
    }
    engine::Image* VideoButtonImg() { return LazyChild(videoButtonImg_, "SignInBG/VideoButton"); }
    engine::Button* VideoButtonBtn() { return videoButtonBtn_.Get(); }
    engine::Text* ClaimText() { return LazyChild(claimText_, "SignInBG/VideoButton/Claim"); }
    engine::Image* VideoImg() { return LazyChild(videoImg_, "SignInBG/VideoButton/Video"); }
    engine::Image* ExtraImg() { return LazyChild(extraImg_, "SignInBG/VideoButton/Extra"); }
    engine::Text* ThreeText() { return LazyChild(threeText_, "SignInBG/VideoButton/Extra/Three"); }
    engine::Button* NormalButtonBtn() { return normalButtonBtn_.Get(); }
    engine::Text* NormalButtonText() {
        return LazyChild(normalButtonText_, "SignInBG/NormalButton");
    }
    engine::Image* ClickAreaImg() {
        return LazyChild(clickAreaImg_, "SignInBG/NormalButton/ClickArea");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Image> bgImg_, signInBGImg_, titleImg_, escImg_, videoButtonImg_, videoImg_,
        extraImg_, clickAreaImg_;
    engine::Ref<engine::Button> bgBtn_, escBtn_, videoButtonBtn_, normalButtonBtn_;
    engine::Ref<engine::Text> signInText_, claimText_, threeText_, normalButtonText_;
    engine::Ref<engine::RectTransform> signInAwardRect_;
};

class SignInPanel : public SignInPanelComponents, public PanelStatics<SignInPanel> {
public:
    /// The entry's and the exit's tweens.
    static constexpr const char* kTweenId = "SignInPanelTween";
    static constexpr const char* kPlacement = "SignIn";
    static constexpr const char* kSkinPlacement = "Daily_Skin";
    static constexpr float kBackdropAlpha = 0.7f;
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kFadeInSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.4f;

    /// 1 for a plain claim, 3 for a video claim.
    int awardMultiple = 1;
    /// The week's seven entries.
    std::vector<std::string> aWeekAward;
    /// Today's item, while it can be claimed.
    engine::Ref<SignInItemBehaviour> todaySignInItem;
    /// The card's end scale; 0.7 on screens less than 1.4 times as tall as wide.
    engine::Vector3 signInBGImgScale = engine::Vector3::one();
    /// Where the video button rests and hops (authored).
    engine::Vector2 videoButtonPos{0, 143};

    static void Describe(engine::TypeBuilder<SignInPanel>& t);

    /// Lights the video button once a video is available while the plain claim is open.
    void Update() override;

    /// The seven items drawn from the calendar; the claim buttons set for today.
    void InitItem();
    /// Today's item and the buttons' texts for it.
    void SetPanelData(SignInItemBehaviour& item);
    /// Both claim buttons shown; the video one takes taps while a video is available.
    void OpenSignInButton();
    /// Both claim buttons hidden, their hop ended.
    void CloseSignInButton();
    void VideoButtonTweenAni();
    /// The seven day items in child order.
    std::vector<SignInItemBehaviour*> Items();

    void OnEscBtnClick();
    void OnBGBtnClick();
    void OnNormalButtonBtnClick();
    void OnVideoButtonBtnClick();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;

private:
    /// Claims today with `multiple` and pays it; the screen hides once the reward is in.
    void Claim(int multiple);
    void SetCloseable(bool closeable);
    bool TodayIsSkinDay();

    int showGeneration_ = 0;
    bool hiding_ = false;
};
