// TimeManager: slow motion through the "TimeRecover" tween; see TimeManager.h.
#include "managers/TimeManager.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

SILK_COMPONENT(TimeManager);

namespace {

constexpr const char* kRecoverId = "TimeRecover";

}  // namespace

void TimeManager::Apply(float value) {
    engine::Time::SetTimeScale(value);
    const float step = value / 50.0f;
    if (step > 0.0f) engine::Time::SetFixedDeltaTime(step);
}

void TimeManager::TimePauseAndStart(float rate, float time, float delay) {
    if (lowSpeeding) return;
    // Completing a leftover recovery runs its OnComplete, which clears lowSpeeding: finish it
    // before marking this one.
    engine::TweenManager::Get().Kill(kRecoverId, true);
    lowSpeeding = true;
    engine::Tweens::Float(*this, engine::Time::timeScale() * rate, 1.0f, time, &TimeManager::Apply)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetId(kRecoverId)
        .OnComplete([this] { lowSpeeding = false; });
}

void TimeManager::SetTimeImmediate(float value) {
    lowSpeeding = false;
    engine::TweenManager::Get().Kill(kRecoverId, false);
    Apply(value);
}
