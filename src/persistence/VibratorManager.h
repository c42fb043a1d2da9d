// VibratorManager: the game's vibrations, behind the player's switch ("VibratorEnable", saved
// as 1/0, absent: on) and two rate limits.
//
//   Trigger(level)                 vibrates with the level's effect (AndroidTaptic) when enabled
//   InTrigger(level)               the same, at most once per 0.3 s of frame time: `interval`
//                                  counts the frame times since the last one (up to 0.5)
//   UpdateTrigger(level, seconds)  the same, at most once per `seconds` of game time
//
// The levels: 0 button presses and arriving coins, 1 small hits and pick-ups, 2 props set off,
// 3 an entity hurt or killed, 4 a won level and heavy hits, 5 a lost level, 6 unused.
//
// The state is static, as callers vibrate without a manager at hand. The manager (one component
// on the game's persistent audio object) reads the saved switch when created and counts
// `interval` every frame; without one, the switch is read on first use and InTrigger's
// interval stays where it is.
//
// Depends on: AndroidTaptic, SaveKeys, CallBack, engine Time.
#pragma once

#include <vector>

#include "managers/CallBack.h"
#include "platform/scene/Component.h"

class VibratorManager : public engine::Component {
public:
    /// The InTrigger rate limit, seconds.
    static constexpr float kInTriggerSeconds = 0.3f;
    /// `interval` stops counting here.
    static constexpr float kIntervalCap = 0.5f;
    /// Rounding allowed on `interval`, seconds.
    static constexpr float kIntervalSlack = 1e-4f;

    /// Frame seconds since the last InTrigger vibration, counted up to kIntervalCap.
    static inline float interval = 0;

    /// Reads the saved switch; the rate limits start afresh.
    void Awake() override;
    /// Counts `interval`.
    void Update() override;

    static bool VibratorEnable();
    /// Stores and saves the switch, then calls the listeners with it.
    static void SetVibratorEnable(bool enable);
    /// Inverts the switch.
    static void Switch();
    /// Adds `listener` and calls it at once with the current switch.
    static void BindEvent(CallBack<bool> listener);

    static void Trigger(int level);
    static void InTrigger(int level);
    static void UpdateTrigger(int level, float interval);

private:
    static void LoadSwitch();

    static inline std::vector<CallBack<bool>> onSwitch_;
    static inline bool vibratorEnable_ = true;
    static inline bool loaded_ = false;
    /// Game time of the last UpdateTrigger vibration.
    static inline double lastTriggerTime_ = 0;
};
