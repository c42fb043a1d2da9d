// SpiderInjuredPanel: the red flash over the screen when the heroine is hurt.
//
// Child path: "Blood" (Image, a red vignette). ShowBlood shows the panel with the vignette at
// alpha 0.6 and fades it out over 0.6 s (tween id "BloodFadeTween"), then hides the panel. A
// new hurt during a flash starts it again from 0.6.
//
// Depends on: UIPanel, engine Image, UITweens.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class SpiderInjuredPanelComponents : public UIPanel {
public:
    engine::Image* BloodImg() { return LazyChild(bloodImg_, "Blood"); }

    void Awake() override;

private:
    engine::Ref<engine::Image> bloodImg_;
};

class SpiderInjuredPanel : public SpiderInjuredPanelComponents,
                           public PanelStatics<SpiderInjuredPanel> {
public:
    static constexpr const char* kFadeTweenId = "BloodFadeTween";
    static constexpr float kFlashAlpha = 0.6f;
    static constexpr float kFadeSeconds = 0.6f;

    /// Flashes the vignette (restarting a flash still running).
    void ShowBlood();
};
