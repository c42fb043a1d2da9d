// Test: the ad test screen's buttons; see Test.h.
#include "ads/Test.h"

#include "ads/InterAd.h"
#include "ads/VeltraSolution.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/services/AdMediation.h"

// Connects the ad test screen to the facade. TestComponents::Awake finds the buttons; Start then
// attaches their clicks, turns them off, joins the load hooks and finally reads the current load
// state. The click handlers never touch a button themselves, since states change through the
// hooks. A null button is skipped throughout.
SILK_COMPONENT(Test);

void TestComponents::Awake() {
    UIPanel::Awake();
    // Raw pointers kept for the panel's life: the buttons are its own children.
    btn_Banner = FindChildComponent<engine::Button>("btn_Banner");
    btn_HideBanner = FindChildComponent<engine::Button>("btn_HideBanner");
    btn_Inter = FindChildComponent<engine::Button>("btn_Inter");
    btn_Reward = FindChildComponent<engine::Button>("btn_Reward");
}

void Test::Enable(engine::Button* button, bool on) {
    // Null is accepted because Start and the hook callbacks pass the buttons on without checking
    // them.
    if (!button) return;
    button->SetEnabled(on);
    button->SetInteractable(on);
}

void Test::Start() {
    if (btn_Banner) {
        btn_Banner->onClick.AddListener(*this,
                                        [] { VeltraSolution::Instance()->ShowBanner(true); });
    }
    if (btn_HideBanner) {
        btn_HideBanner->onClick.AddListener(*this,
                                            [] { VeltraSolution::Instance()->ShowBanner(false); });
    }
    if (btn_Inter)
        btn_Inter->onClick.AddListener(*this, [] { VeltraSolution::Instance()->ShowInter(); });
    if (btn_Reward) btn_Reward->onClick.AddListener(*this, [] {});
    for (engine::Button* b : {btn_Banner, btn_HideBanner, btn_Inter, btn_Reward}) Enable(b, false);

    VeltraSolution* facade = VeltraSolution::Instance();
    // Passing the screen as the owner of each CallBack keeps the captured this from being used
    // once the screen is gone.
    facade->OnRewardAvailability.push_back(CallBack<>(*this, [this] { Enable(btn_Reward, true); }));
    facade->OnRewardNonAvailability.push_back(
        CallBack<>(*this, [this] { Enable(btn_Reward, false); }));
    facade->OnBannerLoadSucc.push_back(CallBack<>(*this, [this] {
        Enable(btn_Banner, true);
        Enable(btn_HideBanner, true);
    }));
    facade->OnBannerLoadFail.push_back(CallBack<>(*this, [this] {
        Enable(btn_Banner, false);
        Enable(btn_HideBanner, false);
    }));
    facade->OnInterLoadSucc.push_back(CallBack<>(*this, [this] { Enable(btn_Inter, true); }));
    // ShowInter itself raises this hook, so a click turns the button off without the click handler
    // doing it.
    facade->OnInterLoadFail.push_back(CallBack<>(*this, [this] { Enable(btn_Inter, false); }));
    // Loads that finished before the screen first opened.
    Enable(btn_Banner, facade->IsLoadedBannerSucc());
    Enable(btn_HideBanner, facade->IsLoadedBannerSucc());
    // IsLoadedInterSucc stays true after the first load, even when that ad has been shown, so the
    // SDK is also asked whether one is ready now.
    Enable(btn_Inter, facade->IsLoadedInterSucc() && facade->_interAd != nullptr &&
                          engine::AdMediation::IsInterstitialReady());
    Enable(btn_Reward, facade->IsLoadedRewardSucc());
}
