// VibratorManager: the vibration switch and rate limits; see VibratorManager.h.
#include "persistence/VibratorManager.h"

#include <algorithm>

#include "persistence/AndroidTaptic.h"
#include "persistence/SaveKeys.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"

// Gates vibration requests behind a saved on/off switch and two independent time limits, all held
// in static state. InTrigger relies on frame time that Update adds up, while UpdateTrigger
// compares game-time stamps; both end in Trigger, which checks the switch. The switch is loaded in
// Awake or on first use, and a change is saved before the listeners hear of it.
SILK_COMPONENT(VibratorManager);

void VibratorManager::Awake() {
    interval = 0;
    lastTriggerTime_ = engine::Time::time();
    LoadSwitch();
}

void VibratorManager::Update() {
    // The cap is tested before adding, so the count may pass it by up to one frame.
    if (interval < kIntervalCap) interval += engine::Time::deltaTime();
}

void VibratorManager::LoadSwitch() {
    loaded_ = true;
    vibratorEnable_ = SaveKeys::VibratorEnable.Read();
}

bool VibratorManager::VibratorEnable() {
    if (!loaded_) LoadSwitch();
    return vibratorEnable_;
}

void VibratorManager::SetVibratorEnable(bool enable) {
    loaded_ = true;
    vibratorEnable_ = enable;
    SaveKeys::VibratorEnable.Write(enable);
    std::erase_if(onSwitch_, [](const CallBack<bool>& l) { return !l.IsAlive(); });
    // Calls go through a copy, because a listener that calls BindEvent would grow onSwitch_ and
    // invalidate the loop.
    const std::vector<CallBack<bool>> listeners = onSwitch_;
    for (const CallBack<bool>& listener : listeners) listener(enable);
}

void VibratorManager::Switch() {
    SetVibratorEnable(!VibratorEnable());
}

void VibratorManager::BindEvent(CallBack<bool> listener) {
    onSwitch_.push_back(listener);
    listener(VibratorEnable());
}

void VibratorManager::Trigger(int level) {
    if (!VibratorEnable()) return;
    AndroidTaptic::Haptic(level);
}

void VibratorManager::InTrigger(int level) {
    // Frame times summed in floats may fall just short of a whole 0.3 s (72 frames of 1/240 s
    // give 0.29999989), so the limit allows for that rounding.
    if (interval + kIntervalSlack < kInTriggerSeconds) return;
    // The count restarts below even when the switch is off and Trigger did nothing.
    Trigger(level);
    interval = 0;
}

void VibratorManager::UpdateTrigger(int level, float seconds) {
    const double now = engine::Time::time();
    if (now - lastTriggerTime_ + kIntervalSlack < seconds) return;
    Trigger(level);
    lastTriggerTime_ = now;
}
