// TimeKel; see TimeKel.h.
#include "helpers/TimeKel.h"

#include "platform/time/Time.h"

// The scale in force before is not saved, so resuming needs it passed to StartTime.
void TimeKel::StopTime() {
    engine::Time::SetTimeScale(0.0f);
}

void TimeKel::StartTime(float scale) {
    engine::Time::SetTimeScale(scale);
}
