// VictoryPannelComponents: the controls of the classic victory screen, found by path below the
// panel: those both victory screens share, and the skin slot's halo, bar text and 3D frame and
// the "three times" hint of its own. The three buttons are found at creation, the rest on first
// use (and again once destroyed). VictoryPannel holds the behaviour.
//
// Depends on: VictoryScreenControls, Image, Text, RectTransform.
#pragma once

#include "economy/VictoryScreenControls.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

class VictoryPannelComponents : public VictoryScreenControls {
public:
    engine::RectTransform* SKinCompleteShowRect() {
        return LazyChild(sKinCompleteShowRect_, "Center/SKinCompleteShow");
    }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "Center/Spider/SpiderBG"); }
    engine::Image* SpiderSliderImg() {
        return LazyChild(spiderSliderImg_, "Center/Spider/SpiderSlider");
    }
    engine::Text* PercentageText() {
        return LazyChild(percentageText_, "Center/Spider/Percentage");
    }
    engine::Image* VideoCoinHintThreeImg() {
        return LazyChild(videoCoinHintThreeImg_, "Down/VideoNext/VideoCoinHintThree");
    }

private:
    engine::Ref<engine::RectTransform> sKinCompleteShowRect_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::Image> spiderSliderImg_;
    engine::Ref<engine::Text> percentageText_;
    engine::Ref<engine::Image> videoCoinHintThreeImg_;
};
