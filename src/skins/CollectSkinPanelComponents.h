// CollectSkinPanelComponents: the controls of the skin collection screen, found by path below
// the panel. The two buttons are found at creation, the rest on first use (and again once
// destroyed). CollectSkinPanel holds the behaviour.
//
// Depends on: UIPanel, Button, Image, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/UIPanel.h"

class CollectSkinPanelComponents : public UIPanel {
public:
    engine::Button* NextBtn() { return nextBtn_.Get(); }
    engine::Button* VideoNextBtn() { return videoNextBtn_.Get(); }

    engine::Text* NextText() { return LazyChild(nextText_, "Down/Next"); }
    engine::Image* VideoNextImg() { return LazyChild(videoNextImg_, "Down/VideoNext"); }
    engine::Text* GetItText() { return LazyChild(getItText_, "Down/VideoNext/GetIt"); }
    engine::Image* VideoNextLogoImg() {
        return LazyChild(videoNextLogoImg_, "Down/VideoNext/VideoNextLogo");
    }
    engine::RectTransform* SpiderRect() { return LazyChild(spiderRect_, "Center/Spider"); }
    engine::Image* SpiderSliderImg() {
        return LazyChild(spiderSliderImg_, "Center/Spider/SpiderSlider");
    }
    engine::Image* SpiderSliderBGImg() {
        return LazyChild(spiderSliderBGImg_, "Center/Spider/SpiderSliderBG");
    }
    engine::Image* SpiderSliderBGOutLineImg() {
        return LazyChild(spiderSliderBGOutLineImg_,
                         "Center/Spider/SpiderSliderBG/SpiderSliderBGOutLine");
    }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "Center/Spider/SpiderBG"); }
    engine::Text* PercentageText() {
        return LazyChild(percentageText_, "Center/Spider/Percentage");
    }
    engine::RectTransform* SKinCompleteShowRect() {
        return LazyChild(sKinCompleteShowRect_, "Center/SKinCompleteShow");
    }
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Image* LogoImg() { return LazyChild(logoImg_, "Up/Logo"); }
    engine::RectTransform* CenterRect() { return LazyChild(centerRect_, "Center"); }
    engine::RectTransform* UpRect() { return LazyChild(upRect_, "Up"); }
    engine::RectTransform* DownRect() { return LazyChild(downRect_, "Down"); }
    engine::Image* BGDownImg() { return LazyChild(bgDownImg_, "Down/BGDown"); }
    engine::Text* VictoryTextText() { return LazyChild(victoryText_, "Up/Logo/VictoryText"); }

    /// Finds the buttons, then binds them.
    void Awake() override;

private:
    engine::Ref<engine::Button> nextBtn_;
    engine::Ref<engine::Button> videoNextBtn_;
    engine::Ref<engine::Text> nextText_;
    engine::Ref<engine::Image> videoNextImg_;
    engine::Ref<engine::Text> getItText_;
    engine::Ref<engine::Image> videoNextLogoImg_;
    engine::Ref<engine::RectTransform> spiderRect_;
    engine::Ref<engine::Image> spiderSliderImg_;
    engine::Ref<engine::Image> spiderSliderBGImg_;
    engine::Ref<engine::Image> spiderSliderBGOutLineImg_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::Text> percentageText_;
    engine::Ref<engine::RectTransform> sKinCompleteShowRect_;
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Image> logoImg_;
    engine::Ref<engine::RectTransform> centerRect_;
    engine::Ref<engine::RectTransform> upRect_;
    engine::Ref<engine::RectTransform> downRect_;
    engine::Ref<engine::Image> bgDownImg_;
    engine::Ref<engine::Text> victoryText_;
};
