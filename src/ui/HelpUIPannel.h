// HelpUIPannel: a pulsing help bubble that scene content can show and hide.
//
// Child paths: "BG" (Image, the bubble) and "BG/Text" (Text). While shown the bubble pulses
// between scale 1 and 1.1 every 0.5 s.
//
// Depends on: UIPanel, engine Image, Text, tweens.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class HelpUIPannelComponents : public UIPanel {
public:
    engine::Image* BGImg() { return LazyChild(bgImg_, "BG"); }
    engine::Text* TextText() { return LazyChild(textText_, "BG/Text"); }

    void Awake() override;

private:
    engine::Ref<engine::Image> bgImg_;
    engine::Ref<engine::Text> textText_;
};

class HelpUIPannel : public HelpUIPannelComponents, public PanelStatics<HelpUIPannel> {
public:
    /// The bubble's pulse.
    engine::TweenHandle tweener;

protected:
    void LShow() override;
    void LHide() override;
};
