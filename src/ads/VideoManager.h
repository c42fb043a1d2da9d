// VideoManager: how the game flow uses advertising. It keeps the two availability flags every
// video button reads, runs rewarded videos for the screens (the action runs only when the
// video paid), paces interstitials (at least `interval` seconds apart, none below
// `startAdLevel`, only when one is loaded), shows an extra interstitial when a menu is left
// untouched for the A/B group's idle time, and shows the banner once one has loaded. Gold
// mode turns all of it off and pays every rewarded video at once.
//
// Timing: nowInterval, checkTimer and noOperationTime count scaled game time, so the time
// spent inside an ad (time scale 0) or in the pause around a level notice does not count
// towards the gap: two interstitials are always at least `interval` real seconds apart.
//
// The group (Gameplay7) labels the analytics custom dimension 1 "A".."D". Setting a new group
// rebuilds the running level (the game scene is up and a level runs).
//
// Desktop builds: the A key opens and closes the ad test screen (Test).
//
// Depends on: VeltraSolution, AdMediation, Analytics, LevelManager, SaveKeys, Input, UIManager.
#pragma once

#include <string>

#include "managers/CallBack.h"
#include "managers/MonoSingleton.h"
#include "platform/math/Vector2.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class VideoManager : public VornFramework::MonoSingleton<VideoManager> {
public:
    /// A rewarded video can be shown now.
    bool isHaveRewardedAds = false;
    /// An interstitial is loaded.
    bool isHaveInterstitialAds = false;
    /// Seconds since the last interstitial or paid rewarded video; stops growing past interval.
    float nowInterval = 0;
    /// The least gap before an interstitial, seconds.
    float interval = 20;
    /// The first saved level number at which interstitials show.
    int startAdLevel = 4;
    /// Seconds since the flags were last refreshed.
    float checkTimer = 0;
    /// The A/B group, a copy of the facade's.
    int _Gameplay7 = 0;
    /// Open NewVictoryPanel rather than VictoryPannel after a win.
    bool isUseNewVictoryPanel = true;
    /// The remote configuration key that, when set to 0 or 1, overrides isUseNewVictoryPanel.
    static constexpr const char* kRemoteVictoryKey = "isUseNewVictoryPanel";
    /// Variant switch of the classic victory screen (3 selects its other variant).
    int ABCDEFG = 2;
    /// Seconds the screen has gone untouched.
    float noOperationTime = 0;
    /// The player is in active play (from the level's first accepted tap).
    bool isInGaming = false;

    /// Seconds between two refreshes of the flags.
    static constexpr float kCheckSeconds = 3;

    static void Describe(engine::TypeBuilder<VideoManager>& t);

    /// Joins the facade's hooks.
    void Awake() override;
    void Update() override;

    /// Shows a rewarded video; `action` runs only if it paid (at once in gold mode).
    void PlayRewardedAds(const std::string& placementName, CallBack<> action);
    /// Shows an interstitial when pacing allows.
    void PlayInterstitialAds();
    /// Shows or hides the banner (outside gold mode).
    void PlayBanner(bool isShow);
    /// Both flags from the mediation SDK; checkTimer back to 0.
    void CheckAdAvailable();

    /// The facade's group.
    int Gameplay7() const;
    /// Labels analytics dimension 1, stores the group and, when it differs from the stored one,
    /// rebuilds a running level.
    void SetGameplay7(int group);
    /// Idle seconds before the idle interstitial, by group: 0 none (never), 1 7 s, 2 10 s,
    /// 3 15 s; any other group 0 s.
    float noOperationTimeToShowAdsTime() const;
    /// The analytics label of a group ("A".."D"), or null for other values.
    static const char* GroupLabel(int group);

    /// A UI hit test at a screen position.
    bool IsPointerOverUiObject(engine::Vector2 screenPosition) const;

    /// Gold mode (GoldManager), counted only in the game scene (a level manager exists).
    static bool IsGoldOpen();

private:
    void IdleInterstitial(float dt);
};
