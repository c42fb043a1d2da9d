// NewVictoryPanelComponents: the controls of the victory screen with the multiplier, found by
// path below the panel: those both victory screens share, and its own progress bar, the skin
// picture inside the slider, the award rows' icons and the pointer strip. The three buttons are
// found at creation, the rest on first use (and again once destroyed). NewVictoryPanel holds
// the behaviour.
//
// Depends on: VictoryScreenControls, Image, Text, RectTransform.
#pragma once

#include "economy/VictoryScreenControls.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/text/Text.h"

class NewVictoryPanelComponents : public VictoryScreenControls {
public:
    engine::RectTransform* NetShow3DRect() {
        return LazyChild(netShow3DRect_, "Center/Net/NetShow3D");
    }
    engine::Image* GetCoinIconImg() {
        return LazyChild(getCoinIconImg_, "Center/GetCoinHint/GetCoinIcon");
    }
    engine::Image* RateOfProgressBGImg() {
        return LazyChild(rateOfProgressBGImg_, "Center/Spider/RateOfProgressBG");
    }
    engine::Image* RateOfProgressImg() {
        return LazyChild(rateOfProgressImg_, "Center/Spider/RateOfProgressBG/RateOfProgress");
    }
    engine::Text* PercentageText() {
        return LazyChild(percentageText_, "Center/Spider/RateOfProgressBG/Percentage");
    }
    engine::Image* SpiderSliderImg() {
        return LazyChild(spiderSliderImg_, "Center/Spider/SpiderSliderBG/SpiderSlider");
    }
    engine::Image* BGDownImg() { return LazyChild(bgDownImg_, "Down/BGDown"); }
    engine::Text* EqualText() { return LazyChild(equalText_, "Down/Coin/Equal"); }
    engine::Image* KillEnemyIconImg() {
        return LazyChild(killEnemyIconImg_, "Down/KillEnemy/KillEnemyIcon");
    }
    engine::Image* ClickAreaImg() { return LazyChild(clickAreaImg_, "Down/Next/ClickArea"); }
    engine::Image* PointerBGImg() { return LazyChild(pointerBGImg_, "Down/PointerBG"); }
    engine::Image* PointerImg() { return LazyChild(pointerImg_, "Down/PointerBG/Pointer"); }
    /// The strip's labels, left to right: 0 "Double1" .. 6 "Double2".
    engine::Text* StripLabelText(int index);

private:
    engine::Ref<engine::RectTransform> netShow3DRect_;
    engine::Ref<engine::Image> getCoinIconImg_;
    engine::Ref<engine::Image> rateOfProgressBGImg_;
    engine::Ref<engine::Image> rateOfProgressImg_;
    engine::Ref<engine::Text> percentageText_;
    engine::Ref<engine::Image> spiderSliderImg_;
    engine::Ref<engine::Image> bgDownImg_;
    engine::Ref<engine::Text> equalText_;
    engine::Ref<engine::Image> killEnemyIconImg_;
    engine::Ref<engine::Image> clickAreaImg_;
    engine::Ref<engine::Image> pointerBGImg_;
    engine::Ref<engine::Image> pointerImg_;
    engine::Ref<engine::Text> stripLabels_[7];
};
