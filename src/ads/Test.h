// Test: the ad test screen, for a developer to try the three kinds of ads by hand (desktop
// builds open and close it with the A key). Buttons by child path: "btn_Banner" shows the
// banner, "btn_HideBanner" hides it, "btn_Inter" shows an interstitial (no pacing), and
// "btn_Reward" does nothing. All four start disabled; the facade's hooks turn them on and off as
// the ads load and fail: reward available → the reward button, banner loaded → both banner
// buttons, interstitial loaded → the interstitial button (off again after each show).
//
// Depends on: UIPanel, UIManager, VeltraSolution, engine Button.
#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

class TestComponents : public UIPanel {
public:
    engine::Button* btn_Banner = nullptr;
    engine::Button* btn_HideBanner = nullptr;
    engine::Button* btn_Inter = nullptr;
    engine::Button* btn_Reward = nullptr;

    void Awake() override;
};

class Test : public TestComponents, public PanelStatics<Test> {
public:
    /// Binds the buttons, turns them off and joins the facade's hooks.
    void Start() override;

private:
    /// Turns a button on (enabled and interactable) or off.
    static void Enable(engine::Button* button, bool on);
};
