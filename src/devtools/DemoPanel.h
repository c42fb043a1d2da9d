// DemoPanel: the showcase screen of the overlay — a radial fill that sweeps round, a bilingual
// title, a ring (CircleImage) and a button that counts taps. It is built like every screen of
// the game (a Components layer finding controls by path, then the panel), so it doubles as the
// worked example of that pattern.
//
// Child paths: "Center/Fill" (Image, radial), "Center/Title" (Text), "Center/Ring"
// (CircleImage), "Center/Tap" (Button) with "Center/Tap/Count" (Text).
//
// Depends on: UIPanel, UIManager, engine Image / Text / Button, AudioSource, the tween library.
#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/text/Text.h"
#include "ui/CircleImage.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class DemoPanelComponents : public UIPanel {
public:
    engine::Button* TapBtn = nullptr;

    engine::Image* FillImg() { return LazyChild(fillImg_, "Center/Fill"); }
    engine::Text* TitleText() { return LazyChild(titleText_, "Center/Title"); }
    engine::Text* CountText() { return LazyChild(countText_, "Center/Tap/Count"); }
    CircleImage* RingImg() { return LazyChild(ringImg_, "Center/Ring"); }

    void Awake() override;

private:
    engine::Ref<engine::Image> fillImg_;
    engine::Ref<engine::Text> titleText_;
    engine::Ref<engine::Text> countText_;
    engine::Ref<CircleImage> ringImg_;
};

class DemoPanel : public DemoPanelComponents, public PanelStatics<DemoPanel> {
public:
    int taps = 0;
    /// Plays `tapSound` on each tap (authored; either may be missing).
    engine::Ref<engine::AudioSource> sfx;
    std::shared_ptr<const engine::AudioClip> tapSound;

    static void Describe(engine::TypeBuilder<DemoPanel>& t);

    void Update() override;
    void OnTapBtnClick();

protected:
    void BindButtonEvent() override;
    void LShow() override;

private:
    float sweep_ = 0;  // seconds into the fill's sweep
};
