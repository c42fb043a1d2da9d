// InterAd: load, retry and show of the interstitial; see InterAd.h.
#include "ads/InterAd.h"

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "managers/TimerExtensions.h"
#include "platform/services/AdMediation.h"

namespace {
// Keeps interstitials coming in a cycle: Init loads the first, a failed load is retried by timer,
// and a closed ad loads the next. ShowInter only starts the show; the reload waits for the SDK's
// closed event. The owner's hooks tell listeners when an ad has loaded or been used.
constexpr float kRetrySeconds = 3;
}

InterAd::InterAd(VeltraSolution& owner) : owner_(&owner) {}

InterAd::~InterAd() {
    if (listener_) engine::AdMediation::RemoveListener(listener_);
}

InterAd* InterAd::Init() {
    engine::AdMediation::Listener l;
    l.onInterstitialLoadFailed = [this](const engine::AdMediation::Error&) {
        VeltraSolution* owner = owner_.Get();
        if (!owner) return;
        TimerExtensions::AttachTimer(
            owner, kRetrySeconds, [this] { LoadInter(); }, {}, false, true);
        VeltraSolution::Raise(owner->OnInterLoadFail);
    };
    l.onInterstitialReady = [this] {
        VeltraSolution* owner = owner_.Get();
        if (!owner) return;
        // Runs before the hook, so VideoManager's own OnInterLoadSucc listener, which sets its
        // interstitial flag to true, has the last word.
        VideoManager::KelInstance()->CheckAdAvailable();
        isLoadedSucc = true;
        VeltraSolution::Raise(owner->OnInterLoadSucc);
    };
    l.onInterstitialClosed = [this] {
        if (!owner_.Get()) return;
        LoadInter();
        VideoManager::KelInstance()->CheckAdAvailable();
    };
    // Show succeeded, show failed, clicked and opened change nothing here.
    listener_ = engine::AdMediation::AddListener(std::move(l));
    LoadInter();
    return this;
}

void InterAd::LoadInter() {
    engine::AdMediation::LoadInterstitial();
}

void InterAd::ShowInter() {
    VeltraSolution* owner = owner_.Get();
    // The flag tells only that some load has succeeded; whether one is ready now is what
    // CheckAdAvailable asks the SDK.
    if (!owner || !isLoadedSucc) return;
    engine::AdMediation::ShowInterstitial();
    // The loaded one is used up.
    VeltraSolution::Raise(owner->OnInterLoadFail);
}
