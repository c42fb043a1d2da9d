// RewardAd: rewarded videos and their log lines; see RewardAd.h.
#include "ads/RewardAd.h"

#include "ads/VeltraSolution.h"
#include "ads/VideoManager.h"
#include "platform/foundation/Log.h"
#include "platform/services/AdMediation.h"

namespace {
// Pays for a rewarded video in two steps: the SDK's rewarded event only sets isReward, and the
// closed event runs Closed, which pays the remembered call if that flag is set. ShowReward
// prepares both, clearing the flag and storing the call before the SDK is told to show.
// Availability events go to the owner's hooks, and the remaining events are only logged.
void Say(const std::string& line) {
    engine::Log::Info(VeltraSolution::kTag, "zorva-script: I got " + line);
}
}  // namespace

RewardAd::RewardAd(VeltraSolution& owner) : owner_(&owner) {}

RewardAd::~RewardAd() {
    if (listener_) engine::AdMediation::RemoveListener(listener_);
}

RewardAd* RewardAd::Init() {
    engine::AdMediation::Listener l;
    l.onRewarded = [this](const std::string&) {
        if (owner_.Get()) isReward = true;
    };
    l.onRewardedClosed = [this] {
        if (owner_.Get()) Closed();
    };
    l.onRewardedAvailabilityChanged = [this](bool available) {
        VeltraSolution* owner = owner_.Get();
        if (!owner) return;
        Say(std::string("RewardedVideoAvailabilityChangedEvent, value = ") +
            (available ? "True" : "False"));
        VeltraSolution::Raise(available ? owner->OnRewardAvailability
                                        : owner->OnRewardNonAvailability);
        // Comes after the hooks, so the SDK's current answer replaces whatever VideoManager's
        // availability listener has just set.
        VideoManager::KelInstance()->CheckAdAvailable();
    };
    l.onRewardedOpened = [] { Say("RewardedVideoAdOpenedEvent"); };
    l.onRewardedStarted = [] { Say("RewardedVideoAdStartedEvent"); };
    l.onRewardedEnded = [] { Say("RewardedVideoAdEndedEvent"); };
    l.onRewardedShowFailed = [](const engine::AdMediation::Error& e) {
        Say("RewardedVideoAdShowFailedEvent, code :  " + std::to_string(e.code) +
            ", description : " + e.description);
    };
    l.onRewardedClicked = [](const std::string& rewardName) {
        Say("RewardedVideoAdClickedEvent, name = " + rewardName);
    };
    listener_ = engine::AdMediation::AddListener(std::move(l));
    return this;
}

void RewardAd::ShowReward(const std::string& placementName, CallBack<> call) {
    // Cleared before the new video starts, so a mark left by an earlier one cannot pay for it.
    isReward = false;
    if (!engine::AdMediation::IsRewardedVideoAvailable()) return;
    RewardedCall = std::move(call);
    engine::AdMediation::ShowRewardedVideo(placementName);
}

void RewardAd::Closed() {
    // Forgotten before it runs: a second close (or a reward the call itself triggers) pays
    // nothing more.
    std::optional<CallBack<>> call = std::move(RewardedCall);
    // A moved-from optional still counts as holding a value; the reset makes it empty.
    RewardedCall.reset();
    // A video closed without its reward leaves isReward false: the call is dropped unpaid, while
    // the log line and the flag refresh still follow.
    if (isReward && call) (*call)();
    Say("RewardedVideoAdClosedEvent");
    VideoManager::KelInstance()->CheckAdAvailable();
}
