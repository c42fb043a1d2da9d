// InterAd: the interstitial of the run. Init subscribes to the SDK's interstitial events and
// loads one. A failed load is tried again 3 s later (real seconds) and raises OnInterLoadFail;
// a ready one refreshes VideoManager's flags, sets isLoadedSucc (never cleared) and raises
// OnInterLoadSucc. ShowInter asks the SDK to show (only once one has loaded) and raises
// OnInterLoadFail, since the loaded one is used up; a closed one loads the next.
#pragma once

#include "platform/scene/Ref.h"

class VeltraSolution;

class InterAd {
public:
    explicit InterAd(VeltraSolution& owner);
    ~InterAd();
    InterAd(const InterAd&) = delete;
    InterAd& operator=(const InterAd&) = delete;

    /// An interstitial has been ready once.
    bool isLoadedSucc = false;

    InterAd* Init();
    void LoadInter();
    void ShowInter();

private:
    engine::Ref<VeltraSolution> owner_;
    int listener_ = 0;
};
