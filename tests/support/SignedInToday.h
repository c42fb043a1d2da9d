// Today's daily sign-in already claimed, so the bot goes straight from a level's start screen
// to its first tap and what a level pays is its own award.
#pragma once

#include "persistence/SaveKeys.h"
#include "platform/time/WallClock.h"

namespace testsupport {

inline void SignedInToday() {
    SaveKeys::SignInNum.Write("01");
    SaveKeys::LastDateTime.Write(engine::WallClock::Now().ToInvariantText());
    SaveKeys::FirstDateTime.Write(engine::WallClock::Now().ToInvariantText());
}

}  // namespace testsupport
