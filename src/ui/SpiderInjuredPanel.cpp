// SpiderInjuredPanel: the hurt flash; see SpiderInjuredPanel.h.
#include "ui/SpiderInjuredPanel.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UITweens.h"

// Flashes a vignette by raising its alpha and fading it out, then hides the panel.
SILK_COMPONENT(SpiderInjuredPanel);

void SpiderInjuredPanelComponents::Awake() {
    UIPanel::Awake();
    BindButtonEvent();
}

void SpiderInjuredPanel::ShowBlood() {
    Show();
    engine::Image* blood = BloodImg();
    if (!blood) return;
    // The end of an earlier flash disabled the image, so it has to be enabled again.
    blood->SetEnabled(true);
    engine::Color flash = blood->color();
    flash.a = kFlashAlpha;
    blood->SetColor(flash);
    // Left running, the old fade would pull alpha down too, and its completion would hide the
    // panel during the new flash.
    engine::TweenManager::Get().Kill(kFadeTweenId);
    engine::Ref<engine::Image> bloodRef(blood);
    engine::UITweens::Fade(*blood, 0.0f, kFadeSeconds)
        .SetId(kFadeTweenId)
        .OnComplete([this, bloodRef] {
            if (engine::Image* b = bloodRef.Get()) b->SetEnabled(false);
            Hide();
        });
}
