// FailPannel: the screen of a lost level. Opening it tells the publisher the level failed; it
// offers the same level again ("Try again") or a skip to the next one for a rewarded video
// ("Skip_Level"). A skipped level pays no coins: the award gathered so far waits for the next
// won level. A video that does not pay leaves the screen open with both buttons usable.
//
// Child paths:
//   BG                         full-screen backdrop (Image), faded in to 0.95
//   Logo (Image)               the "FAILED" plate, with Logo/FailText (Text)
//   EmojiTearyEyes (Rect)      the crying face, with EmojiTearyEyes/ExtraFX (Rect: its tears)
//   VideoButton (Button, Image) the skip-by-video button, with VideoButton/Skip (Text)
//   TryAgainButton (Button)    the retry button; its caption is the Text below it
//                              (TryAgainButton/Text), since an object has one graphic
//
// The entry: the backdrop fades in over 0.2 s, then the logo grows to logoEndScale and the
// video button to 1 (0.2 s); then the video button takes taps exactly while a rewarded video is
// available and hops around videoButtonPos (VideoButtonHop), "Try again" takes taps, and 2 s
// later it grows in (0.1 s), after which the idle interstitial may count again
// (VideoManager::isInGaming off). A video that becomes available later lights the video button
// (and starts its hop) as long as "Try again" takes taps.
//
// Depends on: UIPanel, VideoButtonHop, GameManager, LevelManager, VideoManager,
// LanguageManager, engine Button, Image, Text, the tween library.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class FailPannelComponents : public UIPanel {
public:
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* LogoImg() { return LazyChild(logoImg_, "Logo"); }
    engine::Text* FailTextText() { return LazyChild(failTextText_, "Logo/FailText"); }
    engine::RectTransform* EmojiTearyEyesRect() {
        return LazyChild(emojiTearyEyesRect_, "EmojiTearyEyes");
    }
    engine::RectTransform* ExtraFXRect() {
        return LazyChild(extraFXRect_, "EmojiTearyEyes/ExtraFX");
    }
    engine::Button* VideoButtonBtn() { return videoButtonBtn_.Get(); }
    engine::Image* VideoButtonImg() { return LazyChild(videoButtonImg_, "VideoButton"); }
    engine::Text* SkipText() { return LazyChild(skipText_, "VideoButton/Skip"); }
    engine::Button* TryAgainButtonBtn() { return tryAgainButtonBtn_.Get(); }
    engine::Text* TryAgainButtonText() {
        return LazyChild(tryAgainButtonText_, "TryAgainButton/Text");
    }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> logoImg_;
    engine::Ref<engine::Text> failTextText_;
    engine::Ref<engine::RectTransform> emojiTearyEyesRect_;
    engine::Ref<engine::RectTransform> extraFXRect_;
    engine::Ref<engine::Button> videoButtonBtn_;
    engine::Ref<engine::Image> videoButtonImg_;
    engine::Ref<engine::Text> skipText_;
    engine::Ref<engine::Button> tryAgainButtonBtn_;
    engine::Ref<engine::Text> tryAgainButtonText_;
};

class FailPannel : public FailPannelComponents, public PanelStatics<FailPannel> {
public:
    /// The entry's tweens (fade, growths); a new show or a hide ends them.
    static constexpr const char* kTweenId = "FailPannelTween";
    /// The tears' endless run.
    static constexpr const char* kTearsTweenId = "FailPannelTears";
    static constexpr const char* kPlacement = "Skip_Level";
    static constexpr float kBackdropAlpha = 0.95f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kGrowSeconds = 0.2f;
    /// Seconds between the buttons taking taps and "Try again" growing in, and its growth.
    static constexpr float kTryAgainDelaySeconds = 2.0f;
    static constexpr float kTryAgainGrowSeconds = 0.1f;

    /// The logo's end scale (authored; the wide-screen layout makes it 0.7).
    engine::Vector3 logoEndScale = engine::Vector3::one();
    /// The video button's rest place, around which it hops (authored).
    engine::Vector2 videoButtonPos{0, -305};

    static void Describe(engine::TypeBuilder<FailPannel>& t);

    /// Lights the video button once a video is available while "Try again" takes taps.
    void Update() override;

    /// The wide-screen layout for screen class 1 (less than 1.4 times as tall as wide); any
    /// other class keeps the authored one.
    void Adaptive(float type);
    /// The video button's hop around videoButtonPos, while it takes taps.
    void VideoButtonTweenAni();
    /// Neither button takes taps.
    void CloseButton();

    /// "VideoButton": a rewarded video; when it pays, the level counts as completed and the next
    /// one starts.
    void OnSkipButtonEvent();
    /// "TryAgainButton": the same level again.
    void OnTryAgainButtonEvent();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;

private:
    /// The logo and the video button grow in; then the buttons open.
    void GrowIn(int generation);
    void OpenButtons(int generation);
    void StartTears();

    int showGeneration_ = 0;
    bool tearsRestKnown_ = false;
    engine::Vector2 tearsRest_;
};
