// CollectSkinPanelComponents: the controls of the skin collection screen, found by path below
// the panel: those every end screen shares, and the skin picture, its halo and percent, the
// 3D frame and the lower backdrop. The two buttons are found at creation, the rest on first use
// (and again once destroyed). CollectSkinPanel holds the behaviour.
//
// Depends on: EndScreenControls, Image, Text, RectTransform.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"
#include "ui/EndScreenControls.h"

class CollectSkinPanelComponents : public EndScreenControls {
public:
    engine::Image* SpiderSliderImg() {
        return LazyChild(spiderSliderImg_, "Center/Spider/SpiderSlider");
    }
    engine::Image* SpiderBGImg() { return LazyChild(spiderBGImg_, "Center/Spider/SpiderBG"); }
    engine::Text* PercentageText() {
        return LazyChild(percentageText_, "Center/Spider/Percentage");
    }
    engine::RectTransform* SKinCompleteShowRect() {
        return LazyChild(sKinCompleteShowRect_, "Center/SKinCompleteShow");
    }
    engine::Image* BGDownImg() { return LazyChild(bgDownImg_, "Down/BGDown"); }

private:
    engine::Ref<engine::Image> spiderSliderImg_;
    engine::Ref<engine::Image> spiderBGImg_;
    engine::Ref<engine::Text> percentageText_;
    engine::Ref<engine::RectTransform> sKinCompleteShowRect_;
    engine::Ref<engine::Image> bgDownImg_;
};
