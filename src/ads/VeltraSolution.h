// VeltraSolution: the game's single door to advertising. One per run, kept across scene
// changes. It starts the publisher SDK; when that SDK is ready it reads VeltraSDKConfig, checks
// and starts the ad-mediation SDK with the app key, makes the banner, interstitial and
// rewarded-video objects, fixes the player's A/B group and raises isReady. VideoManager is the
// one caller in the game flow; the Test screen drives it by hand.
//
// A/B group: the saved key named by `test` ("NoTouchInterstitials"); while it is absent (-1)
// the remote value under the same name (default 0) is taken and saved, so the group never
// changes after the first run (except from a test menu). The log then says "<key>==><group>".
//
// Hooks (OnRewardAvailability, ...) are lists of CallBack<>: a listener whose owner is gone is
// skipped. Logic thread only, like the SDKs' events.
//
// Depends on: PublisherSdk, AdMediation, Prefs, VeltraSDKConfig, BannerAd, InterAd, RewardAd,
// VideoManager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "managers/CallBack.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BannerAd;
class InterAd;
class RewardAd;

namespace engine {
template <class T>
class TypeBuilder;
}

class VeltraSolution : public engine::Component {
public:
    static constexpr const char* kObjectName = "VeltraSolution";
    static constexpr const char* kTag = "VeltraSolution";

    VeltraSolution();
    ~VeltraSolution() override;
    static void Describe(engine::TypeBuilder<VeltraSolution>& t);

    /// The facade: the first one in the scene, else one added to the object named
    /// "VeltraSolution" (made when absent), kept across scene changes. Never null.
    static VeltraSolution* Instance();

    /// Values for tools; nothing in the game reads them.
    int ABcooldown = 0;
    int ABlevel = 0;
    /// The player's A/B group for the idle interstitial, 0..3.
    int Gameplay7 = 0;
    std::unique_ptr<BannerAd> _bannerAd;
    std::unique_ptr<InterAd> _interAd;
    std::unique_ptr<RewardAd> _rewardAd;
    std::vector<CallBack<>> OnRewardAvailability;
    std::vector<CallBack<>> OnRewardNonAvailability;
    std::vector<CallBack<>> OnInterLoadSucc;
    std::vector<CallBack<>> OnInterLoadFail;
    std::vector<CallBack<>> OnBannerLoadSucc;
    std::vector<CallBack<>> OnBannerLoadFail;
    /// The ad objects exist and the A/B group is fixed.
    bool isReady = false;
    /// Name of the remote-configuration key and of the saved key of the A/B group.
    std::string test = "NoTouchInterstitials";

    /// Waits for the publisher SDK's ready event.
    void Awake() override;
    /// Starts the publisher SDK (a no-op when the app already has).
    void Start() override;

    void ShowBanner(bool isShow);
    void ShowInter();
    void ShowReward(const std::string& placementName, CallBack<> call);
    bool IsLoadedBannerSucc() const;
    bool IsLoadedInterSucc() const;
    /// Asks the mediation SDK whether a rewarded video is available now.
    bool IsLoadedRewardSucc() const;

    /// Calls every listener of `hook` whose owner lives.
    static void Raise(const std::vector<CallBack<>>& hook);

private:
    void OnPublisherReady();
    void FixGroup();
    static inline engine::Ref<VeltraSolution> instance_;
};
