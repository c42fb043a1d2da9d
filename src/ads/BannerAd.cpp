// BannerAd: load, retry and show of the banner; see BannerAd.h.
#include "ads/BannerAd.h"

#include "ads/VeltraSolution.h"
#include "managers/TimerExtensions.h"
#include "platform/services/AdMediation.h"

namespace {
// Events from the mediation SDK drive the banner: Init registers one listener and then starts the
// first load, each failure schedules another LoadBanner through a timer attached to the owner, and
// ShowBanner displays only after a success has set the flag.
constexpr float kRetrySeconds = 3;
}

BannerAd::BannerAd(VeltraSolution& owner) : owner_(&owner) {}

BannerAd::~BannerAd() {
    // 0 is the value before Init has subscribed. The callbacks capture this, so they must be
    // removed with the object.
    if (listener_) engine::AdMediation::RemoveListener(listener_);
}

BannerAd* BannerAd::Init() {
    engine::AdMediation::Listener l;
    l.onBannerLoadFailed = [this](const engine::AdMediation::Error&) {
        VeltraSolution* owner = owner_.Get();
        if (!owner) return;
        TimerExtensions::AttachTimer(
            owner, kRetrySeconds, [this] { LoadBanner(); }, {}, false, true);
        VeltraSolution::Raise(owner->OnBannerLoadFail);
    };
    l.onBannerLoaded = [this] {
        VeltraSolution* owner = owner_.Get();
        if (!owner) return;
        isLoadedSucc = true;
        VeltraSolution::Raise(owner->OnBannerLoadSucc);
    };
    listener_ = engine::AdMediation::AddListener(std::move(l));
    LoadBanner();
    return this;
}

void BannerAd::LoadBanner() {
    engine::AdMediation::LoadBanner();
}

void BannerAd::ShowBanner(bool isShow) {
    // Hiding skips the loaded check, so it reaches the SDK at any time.
    if (!isShow) {
        engine::AdMediation::HideBanner();
    } else if (isLoadedSucc) {
        engine::AdMediation::DisplayBanner();
    }
}
