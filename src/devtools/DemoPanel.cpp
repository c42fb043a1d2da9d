// The overlay showcase screen; see DemoPanel.h.
#include "devtools/DemoPanel.h"

#include <cmath>

#include "platform/content/Resources.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

// Runs a small screen whose fill and ring follow one timer and whose button counts taps. Awake
// finds the button and binds its click, LShow resets the count, and Update drives the sweep.
// Controls are found by path and may be absent, so each use is guarded.
SILK_COMPONENT(DemoPanel);

void DemoPanel::Describe(engine::TypeBuilder<DemoPanel>& t) {
    t.Field("sfx", &DemoPanel::sfx).Field("tapSound", &DemoPanel::tapSound);
}

void DemoPanelComponents::Awake() {
    UIPanel::Awake();
    TapBtn = FindChildComponent<engine::Button>("Center/Tap");
    // Must follow the lookup above, because binding skips a null TapBtn.
    BindButtonEvent();
}

void DemoPanel::BindButtonEvent() {
    if (TapBtn) TapBtn->onClick.AddListener(*this, [this] { OnTapBtnClick(); });
}

void DemoPanel::LShow() {
    UIPanel::LShow();
    taps = 0;
    if (engine::Text* count = CountText()) count->SetText("TAP ME  点我");
}

void DemoPanel::Update() {
    // The fill sweeps round in 2 s, holds full for a moment, and starts again.
    sweep_ += engine::Time::deltaTime();
    if (sweep_ > 2.5f) sweep_ = 0;
    // At 1 s the fill is 0.5; from 2 s to 2.5 s fmin holds it at 1.
    if (engine::Image* fill = FillImg()) fill->SetFillAmount(std::fmin(sweep_ / 2.0f, 1.0f));
    if (CircleImage* ring = RingImg()) {
        ring->fillPercent = std::fmin(sweep_ / 2.0f, 1.0f);
    }
}

void DemoPanel::OnTapBtnClick() {
    ++taps;
    if (engine::AudioSource* source = sfx.Get(); source && tapSound) source->PlayOneShot(tapSound);
    if (engine::Text* count = CountText()) {
        count->SetText("<color='yellow'>" + std::to_string(taps) + "</color> TAPS  次");
    }
    if (TapBtn) {
        // A quick second tap would otherwise punch from a half-changed scale, so the old tween is
        // killed and the scale reset first.
        engine::TweenManager::Get().Kill("DemoTapPunch");
        TapBtn->transform().SetLocalScale(engine::Vector3::one());
        engine::Tweens::PunchScale(TapBtn->transform(), {0.2f, 0.2f, 0}, 0.3f)
            .SetId("DemoTapPunch");
    }
}
