// EndScreenControls: the controls every end-of-level screen (both victory screens and the skin
// collection screen) has at the same paths: the backdrop, the title, the centre and lower
// groups, the skin picture's slot and the two buttons. The buttons are found at creation and
// bound to the screen's two click handlers; the rest on first use (and again once destroyed).
//
// Depends on: UIPanel, Button, Image, Text, RectTransform.
#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

class EndScreenControls : public UIPanel {
public:
    engine::Button* NextBtn() { return nextBtn_.Get(); }
    engine::Button* VideoNextBtn() { return videoNextBtn_.Get(); }

    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::RectTransform* UpRect() { return LazyChild(upRect_, "Up"); }
    engine::Image* LogoImg() { return LazyChild(logoImg_, "Up/Logo"); }
    engine::Text* VictoryTextText() { return LazyChild(victoryText_, "Up/Logo/VictoryText"); }
    engine::RectTransform* CenterRect() { return LazyChild(centerRect_, "Center"); }
    engine::RectTransform* SpiderRect() { return LazyChild(spiderRect_, "Center/Spider"); }
    engine::Image* SpiderSliderBGImg() {
        return LazyChild(spiderSliderBGImg_, "Center/Spider/SpiderSliderBG");
    }
    engine::Image* SpiderSliderBGOutLineImg() {
        return LazyChild(spiderSliderBGOutLineImg_,
                         "Center/Spider/SpiderSliderBG/SpiderSliderBGOutLine");
    }
    engine::RectTransform* DownRect() { return LazyChild(downRect_, "Down"); }
    engine::Text* NextText() { return LazyChild(nextText_, "Down/Next"); }
    engine::Image* VideoNextImg() { return LazyChild(videoNextImg_, "Down/VideoNext"); }
    engine::Text* GetItText() { return LazyChild(getItText_, "Down/VideoNext/GetIt"); }
    engine::Image* VideoNextLogoImg() {
        return LazyChild(videoNextLogoImg_, "Down/VideoNext/VideoNextLogo");
    }

    /// The video button's and the lower button's clicks.
    virtual void OnVideoNextBtnClick() = 0;
    virtual void OnNextBtnClick() = 0;

    /// Finds the buttons, then binds them.
    void Awake() override;

protected:
    /// Finds the buttons a screen has beyond the two; runs before the binding.
    virtual void FindMoreButtons() {}
    /// The video button to OnVideoNextBtnClick, the lower one to OnNextBtnClick.
    void BindButtonEvent() override;

    /// Both buttons shrunk to nothing and off, as a showing starts.
    void ResetButtons();
    /// The video button's hop stopped and the button at full size at `at`; both buttons off.
    void FreezeButtons(engine::Vector2 at);
    /// Turns the video button on once a rewarded video is there while the lower button is
    /// usable (it was off for want of one); true when it did.
    bool LightVideoOnceReady();

    // Raised by every show and hide: delays and tween endings of an earlier showing do nothing.
    std::uint32_t showSerial_ = 0;
    // Between a show and its hide.
    bool shown_ = false;

private:
    engine::Ref<engine::Button> nextBtn_;
    engine::Ref<engine::Button> videoNextBtn_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::RectTransform> upRect_;
    engine::Ref<engine::Image> logoImg_;
    engine::Ref<engine::Text> victoryText_;
    engine::Ref<engine::RectTransform> centerRect_;
    engine::Ref<engine::RectTransform> spiderRect_;
    engine::Ref<engine::Image> spiderSliderBGImg_;
    engine::Ref<engine::Image> spiderSliderBGOutLineImg_;
    engine::Ref<engine::RectTransform> downRect_;
    engine::Ref<engine::Text> nextText_;
    engine::Ref<engine::Image> videoNextImg_;
    engine::Ref<engine::Text> getItText_;
    engine::Ref<engine::Image> videoNextLogoImg_;
};
