// RewardAd: rewarded videos. ShowReward remembers the caller's reward and shows a video when the
// SDK has one (otherwise nothing happens at all). The reward is paid only when the video closes
// after the SDK said it earned its reward, and at most once: the remembered call is forgotten at
// every close. Each SDK event writes its "zorva-script: I got ..." line to the log.
#pragma once

#include <optional>
#include <string>

#include "managers/CallBack.h"
#include "platform/scene/Ref.h"

class VeltraSolution;

class RewardAd {
public:
    explicit RewardAd(VeltraSolution& owner);
    ~RewardAd();
    RewardAd(const RewardAd&) = delete;
    RewardAd& operator=(const RewardAd&) = delete;

    /// The reward of the video being shown.
    std::optional<CallBack<>> RewardedCall;
    /// The SDK said the current video earned its reward (one flag for the whole class).
    static inline bool isReward = false;

    RewardAd* Init();
    void ShowReward(const std::string& placementName, CallBack<> call);

private:
    void Closed();
    engine::Ref<VeltraSolution> owner_;
    int listener_ = 0;
};
