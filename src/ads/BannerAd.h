// BannerAd: the one banner of the run. Init subscribes to the SDK's banner events and loads a
// banner; a failed load is tried again 3 s later (real seconds, so a paused game still
// retries) and reported through VeltraSolution's OnBannerLoadFail; a loaded one sets
// isLoadedSucc (never cleared) and raises OnBannerLoadSucc.
#pragma once

#include "platform/scene/Ref.h"

class VeltraSolution;

class BannerAd {
public:
    explicit BannerAd(VeltraSolution& owner);
    ~BannerAd();
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    /// A banner has loaded.
    bool isLoadedSucc = false;

    BannerAd* Init();
    void LoadBanner();
    /// false hides the banner; true shows it once one has loaded, else does nothing.
    void ShowBanner(bool isShow);

private:
    engine::Ref<VeltraSolution> owner_;
    int listener_ = 0;
};
