// VideoTutorialPanel: a short tutorial clip (how to grab and drag an enemy) with an OK button.
//
// Child paths: "OKButton" (Button, Image) with "OKButton/OKText" (Text), "VideoBG" (Image, the
// clip's frame) with "VideoBG/Mask" (Image) and "VideoBG/Mask/Video" (the clip's rectangle),
// "BG" (Image), "TitleBG" (Image) with "TitleBG/TitleText" (Text).
//
// Showing plays the clip, grows its frame from nothing over 0.5 s and shows the OK button 2 s
// after that; OK closes the panel. While it shows, enemies do not approach. Closing it lets the
// heroine fire.
//
// Depends on: UIPanel, SpriteFramePlayer, GameManager, DelayExtend, engine Button, Image, Text,
// tweens.
#pragma once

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
class SpriteFramePlayer;

class VideoTutorialPanelComponents : public UIPanel {
public:
    engine::Button* OKButtonBtn() { return okButtonBtn_.Get(); }
    engine::Image* OKButtonImg() { return LazyChild(okButtonImg_, "OKButton"); }
    engine::Text* OKTextText() { return LazyChild(okTextText_, "OKButton/OKText"); }
    engine::Image* VideoBGImg() { return LazyChild(videoBGImg_, "VideoBG"); }
    engine::Image* MaskImg() { return LazyChild(maskImg_, "VideoBG/Mask"); }
    engine::RectTransform* VideoRect() { return LazyChild(videoRect_, "VideoBG/Mask/Video"); }
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* TitleBGImg() { return LazyChild(titleBGImg_, "TitleBG"); }
    engine::Text* TitleTextText() { return LazyChild(titleTextText_, "TitleBG/TitleText"); }

    /// Finds the button, then binds it.
    void Awake() override;

private:
    engine::Ref<engine::Button> okButtonBtn_;
    engine::Ref<engine::Image> okButtonImg_;
    engine::Ref<engine::Text> okTextText_;
    engine::Ref<engine::Image> videoBGImg_;
    engine::Ref<engine::Image> maskImg_;
    engine::Ref<engine::RectTransform> videoRect_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> titleBGImg_;
    engine::Ref<engine::Text> titleTextText_;
};

class VideoTutorialPanel : public VideoTutorialPanelComponents,
                           public PanelStatics<VideoTutorialPanel> {
public:
    static constexpr float kScaleInSeconds = 0.5f;
    /// Seconds from the end of the scale-in to the OK button.
    static constexpr float kOkDelaySeconds = 2.0f;

    /// The tutorial clip (authored).
    engine::Ref<SpriteFramePlayer> hintDragVideo;

    static void Describe(engine::TypeBuilder<VideoTutorialPanel>& t);

    void OnOKButtonClick();

protected:
    void LShow() override;
    void LHide() override;
    void BindButtonEvent() override;

private:
    int showGeneration_ = 0;
};
