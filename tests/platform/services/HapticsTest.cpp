// Haptics: what reaches the vibrator (amplitudes held to 0..255, mismatched patterns refused),
// and that a run which may not open a device stays silent while one that may says once what it
// found.
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "support/RecordingHaptics.h"

namespace engine {
namespace {

TEST(Haptics, AmplitudesAreHeldToTheVibratorsRangeAndMismatchedPatternsRefused) {
    testsupport::RecordingHaptics haptics;
    LogCapture log;
    Haptics::OneShot(20, 300);
    Haptics::OneShot(20, -5);
    Haptics::Waveform({0, 40}, {0, 999});
    Haptics::Waveform({0, 40, 20}, {0, 120});
    EXPECT_EQ(haptics.played,
              (std::vector<std::string>{"20 ms at 255", "20 ms at 0", "0,40 ms at 0,255"}));
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST(Haptics, ADeviceIsLookedForOnlyWhereAllowedAndReportedOnce) {
    LogCapture log;
    Haptics::SetDeviceAllowed(false);
    Haptics::OneShot(20, 40);
    Haptics::Waveform({0, 20}, {0, 40});
    EXPECT_TRUE(log.Entries().empty()) << "a headless run opens nothing and says nothing";

    // Whatever this machine has (usually no vibrator), the finding is told once.
    Haptics::SetDeviceAllowed(true);
    for (int i = 0; i < 3; ++i) {
        Haptics::OneShot(20, 40);
        Haptics::Update();
    }
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].tag, "Haptics");
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    Haptics::Shutdown();
    Haptics::SetDeviceAllowed(false);
}

}  // namespace
}  // namespace engine
